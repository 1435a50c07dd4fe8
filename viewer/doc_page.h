#pragma once
#include <string>
#include <variant>
#include <vector>

#include "core/document/document.h"
#include "core/document/input_file.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "viewer/viewer_config.h"

namespace temprix {

// What the start-up checks hand to the display: the colours, the document's name as given
// and the open document with room for its lines.
struct OpenedDocument {
  ViewerColors colors;
  std::string name;
  InputFile file;
  Document document;
};

// The start-up checks, done before the screen is touched: reads TEMPRIX.CFG from the
// current folder, checks for exactly one argument (the document's path), opens the
// document and sets aside its line array. On failure the message is added to out (for the
// caller to print) and the exit code comes back. A non-empty `openAs` is the host path the
// document is opened from (it was found before DOCPAGE changed folders); the argument stays
// its name on the screen.
std::variant<OpenedDocument, int> StartDocPage(const DosFiles& files,
                                               const std::vector<std::string>& args,
                                               std::string& out, const std::string& openAs = {});

// Shows the loading screen and loads the opened document (its first page goes up as soon as
// its lines are in), pages through it until Esc, X or a right click, and leaves a cleared
// screen with an underline cursor. Returns the exit code.
int ShowDocPage(Host& host, OpenedDocument opened);

// The whole viewer on one host: args are the arguments after the program name.
int RunDocPage(Host& host, const std::vector<std::string>& args, std::string& out);

}  // namespace temprix
