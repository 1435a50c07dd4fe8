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
#include "platform/program_options.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "viewer/doc_page.h"

namespace {

constexpr temprix::OptionSpec kOptions[] = {{"help"}, {"version"}};

std::string HelpText(const std::string& name) {
  return "Usage: " + name +
         " FILE\n"
         "Shows a text document page by page (PgUp, PgDn, Home, End, the arrows and the\n"
         "mouse turn the pages; Esc or X leaves). FILE is looked for in the current folder\n"
         "first; the colours come from TEMPRIX.CFG in the program directory.\n"
         "\n"
         "      --help     show this help and exit\n"
         "      --version  show the version and exit\n"
         "\n"
         "Exit status: 0 after the document was shown, 1 when it could not be, 2 for a wrong\n"
         "command line (a FILE that starts with -- is named after --, or as ./--FILE).\n";
}

}  // namespace

// The messages go out through C's own streams: the C++ ones would set up their locales at
// start-up, which alone costs more than reading the first page.
int main(int argc, char** argv) {
  const std::string name = temprix::ProgramName(argv[0], "docpage");
  // Options only before the document's name, which may be anything after "--".
  temprix::ParsedOptions parsed =
      temprix::ParseOptions(kOptions, temprix::OptionPlacement::BeforeOperands,
                            std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.Refused()) return temprix::RefuseCommandLine(name, parsed.refusal);
  if (parsed.Has("help")) {
    std::fputs(HelpText(name).c_str(), stdout);
    return 0;
  }
  if (parsed.Has("version")) {
    std::fputs(temprix::VersionText(name).c_str(), stdout);
    return 0;
  }
  const std::vector<std::string>& args = parsed.operands;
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
  if (!folder.trouble.empty())
    std::fprintf(stderr, "%s: %s\n", name.c_str(), folder.trouble.c_str());
  std::string message;
  auto started = temprix::StartDocPage(files, args, message, openAs);
  if (const int* exitCode = std::get_if<int>(&started)) {
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fflush(stdout);
    return *exitCode;
  }
  if (!temprix::TerminalAvailableOrSay(name)) return 1;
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
    std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
    return 1;
  }
}
