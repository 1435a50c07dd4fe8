#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "plain/plain_run.h"
#include "platform/program_directory.h"
#include "platform/program_info.h"
#include "platform/program_options.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "screens/temprix_main.h"

namespace {

// The options, only as the first word: every other command line is a tail, as it always was.
constexpr temprix::OptionSpec kOptions[] = {{"plain"}, {"where"}, {"help"}, {"version"}};

std::string HelpText(const std::string& name) {
  return "Usage: " + name +
         " [--plain] [WORD]...\n"
         "The TEMPRIX temperament questionnaire: take the test, see and print the results.\n"
         "\n"
         "The words after the name are TEMPRIX's command-line tail, as on DOS: a tail that\n"
         "ends in the letters QE switches quick entry on, for typing in a test taken on paper.\n"
         "Started in a folder that holds TEMPRIX.DAT, it works there; an installed TEMPRIX\n"
         "started elsewhere works in the user's own program directory, made on first start.\n"
         "\n"
         "      --plain    take the test as a dialogue of lines (for screen readers and\n"
         "                 scripts); chosen by itself when input or output is no terminal\n"
         "      --where    print the program directory TEMPRIX would use and exit\n"
         "      --help     show this help and exit\n"
         "      --version  show the version and exit\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = temprix::ProgramName(argv[0], "temprix");
  temprix::ParsedOptions parsed =
      temprix::ParseOptions(kOptions, temprix::OptionPlacement::FirstWord,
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
  if (parsed.Has("where")) {
    std::printf("%s\n", temprix::WhereProgramDirectory("TEMPRIX.DAT").c_str());
    return 0;
  }
  // TEMPRIX finds its files in the current directory, so it starts in its program directory.
  temprix::EnteredProgramDirectory folder = temprix::EnterProgramDirectory("TEMPRIX.DAT");
  if (!folder.trouble.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), folder.trouble.c_str());
  }
  bool plain = parsed.Has("plain");
  // The command-line tail, as DOS gave it: the arguments joined by single blanks.
  std::string tail;
  for (size_t i = 0; i < parsed.operands.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += parsed.operands[i];
  }
  // Input from a pipe or a file, or output into one, cannot be a screen: the dialogue of
  // lines takes over, so a script can run the test.
  if (plain || ::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) {
    return temprix::RunPlainTemprixOnStandardStreams(tail);
  }
  if (!temprix::TerminalAvailableOrSay(name)) return 1;
  temprix::RealMachine machine;
  // Installed, SETUP and DOCPAGE sit beside TEMPRIX under names of their own.
  machine.commands.InstalledIn(temprix::ProgramFolder(),
                               {{"SETUP", "temprix-setup"}, {"DOCPAGE", "docpage"}});
  return temprix::RunTemprix(machine.host, tail);
}
