/*
 * Splits a command line into words and an output redirection in one left-to-right pass.
 * ParseCommandLine and NextWord share one position: NextWord stops at a ">" without consuming it,
 * and the caller then takes the sign and its target.
 */
#include "platform/command_line.h"

#include "platform/dos_names.h"
#include "platform/host_error.h"

namespace temprix {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Reads one word from `pos`: up to a blank or ">" outside double quotes. Returns nothing
// when only blanks are left.
std::optional<std::string> NextWord(std::string_view line, size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  // A ">" also gives nothing, so the caller must look at `pos` to tell it from the end of the
  // line.
  if (pos >= line.size() || line[pos] == '>') return std::nullopt;
  std::string word;
  bool quoted = false;
  for (; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      // Quotes may open in mid-word: a"b c"d gives the one word ab cd. An unclosed quote runs to
      // the end of the line.
      quoted = !quoted;
    } else if (!quoted && (IsBlank(c) || c == '>')) {
      break;
    } else {
      word += c;
    }
  }
  return word;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view line) {
  CommandLine result;
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    if (auto word = NextWord(line, pos)) {
      words.push_back(std::move(*word));
      continue;
    }
    if (pos >= line.size()) break;
    // line[pos] is '>'.
    OutputRedirection redirection;
    ++pos;
    if (pos < line.size() && line[pos] == '>') {
      redirection.append = true;
      ++pos;
    }
    auto target = NextWord(line, pos);
    // A target of "" comes back as an empty word, not as nothing, so both are tested.
    if (!target || target->empty()) {
      throw HostError("no file name after > in: " + std::string(line));
    }
    redirection.target = std::move(*target);
    // Scanning goes on after the target: "A >X B" still passes B as an argument.
    result.output = std::move(redirection);
  }
  if (!words.empty()) {
    result.word = std::move(words.front());
    result.args.assign(std::make_move_iterator(words.begin() + 1),
                       std::make_move_iterator(words.end()));
  }
  return result;
}

bool IsNullDevice(std::string_view name) {
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  return EqualsIgnoringCase(name, "NUL") || EqualsIgnoringCase(name, "NULL");
}

}  // namespace temprix
