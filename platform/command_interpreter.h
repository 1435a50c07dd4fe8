#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace temprix {

// Runs one command line the way the DOS command interpreter would, without a host shell:
// DIR, DEL (ERASE), COPY, REN (RENAME), MD (MKDIR), CD (CHDIR) and a drive change ("C:")
// are built in and done natively (platform/builtin_commands.h); "> FILE" and ">> FILE"
// redirect standard output, and the names NUL and NULL swallow it. Anything else names a
// program, looked up the DOS way in the current directory and then along PATH, and started
// with an argument vector; the console is handed to the program while it runs.
class CommandInterpreter {
 public:
  CommandInterpreter(DosFiles& files, Console& console) : files_(files), console_(console) {}
  // Returns the program's exit status (128 + the signal for a program a signal ended); for
  // a built-in 0, or 1 when it reported trouble in its output ("File not found"). Throws
  // HostError when the command cannot be run at all: no such program or not executable, a
  // ">" without a file name, an output file that cannot be created or written.
  int Run(std::string_view commandLine);

  // The host file a program name stands for. A name with a folder is looked for there
  // only, else in the current directory and then in each folder of PATH. In each folder
  // NAME tries NAME.COM, NAME.EXE, NAME.BAT and then NAME itself, and NAME.EXT tries
  // NAME.EXT and then NAME (the host's programs have no extension: SETUP.EXE finds
  // "setup"), all in any case. Only an executable regular file counts. Throws HostError.
  std::filesystem::path FindProgram(std::string_view name) const;

  // Programs this machine will not start, by their base name in any case ("SETUP" refuses
  // SETUP.EXE and SETUP wherever they are): running one throws HostError, as a program that
  // is not there does. The web server refuses SETUP to its takers this way.
  void Refuse(std::vector<std::string> baseNames) { refused_ = std::move(baseNames); }
  // The list as TEMPRIX_REFUSE gives it: base names separated by commas.
  static std::vector<std::string> RefusedFromEnvironment(std::string_view value);

  // Programs of the package installed in `folder` under names of their own, so as not to
  // clash with the system's commands (SETUP as temprix-setup): a program name with no folder
  // whose base name matches one in any case is looked for there under that name, after the
  // current directory and before PATH.
  struct InstalledName {
    std::string baseName, hostName;
  };
  void InstalledIn(std::filesystem::path folder, std::vector<InstalledName> names) {
    installedFolder_ = std::move(folder);
    installedNames_ = std::move(names);
  }

 private:
  int RunBuiltin(const CommandLine& command);
  int RunProgram(const CommandLine& command);

  bool IsRefused(std::string_view name) const;
  std::optional<std::string> InstalledNameOf(const std::string& fileName) const;

  DosFiles& files_;
  Console& console_;
  std::vector<std::string> refused_;
  std::filesystem::path installedFolder_;
  std::vector<InstalledName> installedNames_;
};

}  // namespace temprix
