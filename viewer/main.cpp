// DOCPAGE: shows a plain-text document page by page.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/dos_files.h"
#include "platform/program_directory.h"
#include "platform/program_info.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "viewer/doc_page.h"

namespace {

constexpr const char* kHelp =
    "Usage: docpage FILE\n"
    "Shows a text document page by page (PgUp, PgDn, Home, End, the arrows and the\n"
    "mouse turn the pages; Esc or X leaves). FILE is looked for in the current folder\n"
    "first; the colours come from TEMPRIX.CFG in the program directory.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 after the document was shown, 1 when it could not be.\n";

}  // namespace

// The messages go out through C's own streams: the C++ ones would set up their locales at
// start-up, which alone costs more than reading the first page.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto option = temprix::StandardOptionOf(args)) {
    std::fputs(
        option == temprix::StandardOption::Help ? kHelp : temprix::VersionText("docpage").c_str(),
        stdout);
    return 0;
  }
  // The start-up checks run before the terminal is taken over, so their messages reach the
  // shell as plain lines, and a failed start never touches the screen.
  temprix::DosFiles files;
  // The document is found from the folder DOCPAGE was started in; the colours then come from
  // the program directory's TEMPRIX.CFG.
  std::string openAs;
  if (args.size() == 1 && files.Exists(args[0])) {
    std::error_code ec;
    std::filesystem::path document = std::filesystem::absolute(files.ToHost(args[0]), ec);
    if (!ec) openAs = document.string();
  }
  temprix::EnteredProgramDirectory folder = temprix::EnterProgramDirectory("TEMPRIX.DAT");
  if (!folder.trouble.empty()) std::fprintf(stderr, "docpage: %s\n", folder.trouble.c_str());
  std::string message;
  auto started = temprix::StartDocPage(files, args, message, openAs);
  if (const int* exitCode = std::get_if<int>(&started)) {
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fflush(stdout);
    return *exitCode;
  }
  if (!temprix::TerminalAvailableOrSay("docpage")) return 1;
  // DOCPAGE makes no sound: the sound device stays closed, which spares its start-up.
  ::setenv("TEMPRIX_SOUND", "off", 1);
  try {
    // DOCPAGE clears the screen when it ends, and so it does when a signal ends it.
    temprix::TerminalOptions terminal;
    terminal.onSignal = temprix::SignalEnd::Cleared;
    temprix::RealMachine machine(terminal);
    return temprix::ShowDocPage(machine.host,
                                std::move(std::get<temprix::OpenedDocument>(started)));
  } catch (const std::exception& e) {
    // The machine is gone by now, so the terminal is back in its own modes.
    std::fprintf(stderr, "docpage: %s\n", e.what());
    return 1;
  }
}
