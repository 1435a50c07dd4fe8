#pragma once
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/dos_files.h"

namespace temprix {

// Runs one command line the way the DOS command interpreter would, without a host shell:
// DIR, DEL (ERASE) and COPY are built in and done natively, "> FILE" redirects their
// output (the file NUL or NULL swallows it); anything else names a program, looked up the
// DOS way in the current directory and then along PATH, and started with an argument
// vector. The console is handed to the program while it runs.
class CommandInterpreter {
 public:
  CommandInterpreter(DosFiles& files, Console& console) : files_(files), console_(console) {}
  // Returns the program's exit status (0 for a built-in that worked). Throws FileError when
  // the command cannot be run at all (no such program, bad syntax, a built-in that fails).
  int Run(std::string_view commandLine);

 private:
  DosFiles& files_;
  Console& console_;
};

}  // namespace temprix
