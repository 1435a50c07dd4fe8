#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace temprix {

// Where a command's standard output goes: "> FILE" or ">> FILE" (append).
struct OutputRedirection {
  std::string target;
  bool append = false;
};

// One command line taken apart the way the DOS command interpreter did it: words are
// separated by blanks or tabs, a double-quoted stretch keeps its blanks (the quotes are
// dropped), and ">" anywhere outside quotes starts the redirection of standard output
// (the last one counts). Nothing else is special: | < $ ; & and the wildcards reach the
// command as typed. Switches stay where they were typed ("C:\X\*.*/E" is one word).
struct CommandLine {
  std::string word;               // the command or program name
  std::vector<std::string> args;  // the words after it
  std::optional<OutputRedirection> output;
};

// Throws HostError for a ">" without a file name after it.
CommandLine ParseCommandLine(std::string_view line);

// NUL and NULL (any case, with or without a colon) swallow output instead of naming a file.
bool IsNullDevice(std::string_view name);

}  // namespace temprix
