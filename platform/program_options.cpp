/*
 * Parses a command line by calling getopt_long step by step and looking at the next word before
 * each call, so that the placement and full-name rules can be applied around it. The declared
 * options become the library's tables, and each result goes into ParsedOptions as an option, an
 * operand or a refusal, the first refusal ending the parse. The library keeps its position in
 * global variables, so two parses must not run at the same time. ProgramName and RefuseCommandLine
 * serve the messages a program prints about the outcome.
 */
#include "platform/program_options.h"

#include <getopt.h>

#include <cstdio>

namespace temprix {

namespace {

// getopt_long gives a long option's index as its value above every char's.
constexpr int kLongBase = 256;

// For the name "file", "--file" and "--file=V" match; "--files" does not, since what follows the
// name must be nothing or "=".
bool TypedInFull(std::string_view word, std::string_view name) {
  if (!word.starts_with("--")) return false;
  word.remove_prefix(2);
  return word == name || (word.starts_with(name) && word.substr(name.size()).starts_with("="));
}

std::string LongOrLetter(const OptionSpec& declared) {
  return declared.name.empty() ? "-" + std::string(1, declared.letter)
                               : "--" + std::string(declared.name);
}

}  // namespace

// Compares with the recorded name, so an option declared with both forms is found by its long name
// only, even when its letter was typed.
bool ParsedOptions::Has(std::string_view name) const {
  for (const GivenOption& option : given) {
    if (option.name == name) return true;
  }
  return false;
}

ParsedOptions ParseOptions(std::span<const OptionSpec> specs, OptionPlacement placement,
                           const std::vector<std::string>& args) {
  // getopt_long wants writable, NUL-ended words and a program name in front.
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.emplace_back("options");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once words is complete; a later insertion could move the strings and
  // leave argv dangling.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(words.size());

  // '+' stops at the first operand; '-' hands each operand over in its place. ':' has a
  // missing value reported apart from an unknown option, and the messages are ours.
  std::string shortOptions = placement == OptionPlacement::Anywhere ? "-:" : "+:";
  std::vector<std::string> names;
  // longOptions keeps pointers into these strings. Without the reservation, growth could move
  // short names and invalidate pointers already stored.
  names.reserve(specs.size());
  std::vector<option> longOptions;
  bool anyLetter = false;
  for (size_t i = 0; i < specs.size(); ++i) {
    const OptionSpec& declared = specs[i];
    if (declared.letter != 0) {
      anyLetter = true;
      shortOptions += declared.letter;
      if (declared.takesValue) shortOptions += ':';
    }
    names.emplace_back(declared.name);
    if (!declared.name.empty()) {
      // The value encodes the index in specs, not in longOptions, which skips options without a
      // long name: the third spec gives 258.
      longOptions.push_back({names.back().c_str(),
                             declared.takesValue ? required_argument : no_argument, nullptr,
                             kLongBase + static_cast<int>(i)});
    }
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});
  auto letterSpec = [&](int c) -> const OptionSpec* {
    for (const OptionSpec& declared : specs) {
      if (declared.letter != 0 && declared.letter == c) return &declared;
    }
    return nullptr;
  };

  ParsedOptions parsed;
  // optind and opterr are the C library's own; 0 has glibc start afresh, so one parse
  // never sees what an earlier one left.
  optind = 0;
  opterr = 0;
  int rest = 1;  // where the operands that follow the options start
  bool optionSeen = false;
  while (true) {
    // optind is still 0 before the first call, when the next word is number 1.
    int at = optind == 0 ? 1 : optind;
    rest = at;
    if (at >= argc) break;
    std::string_view word = words[static_cast<size_t>(at)];
    if (placement == OptionPlacement::FirstWord && (optionSeen || !word.starts_with("--"))) break;
    // With no letters declared, getopt_long would call "-x" an invalid option. Stopping before the
    // call leaves rest at this word, so it becomes the first operand. "-" and "--" still go to the
    // library.
    if (placement == OptionPlacement::BeforeOperands && !anyLetter && word.size() > 1 &&
        word[0] == '-' && word[1] != '-') {
      break;
    }
    int c = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    // After "--" optind is already past it, so the marker does not end up among the operands.
    rest = optind;
    if (c == -1) break;
    // Under Anywhere the library returns 1 for a plain word, with the word itself in optarg.
    if (c == 1) {
      parsed.operands.emplace_back(optarg);
      continue;
    }
    if (c == '?' || c == ':') {
      // optopt tells the cases apart: a known long option leaves its value from 256 up, an unknown
      // one leaves less. The range test must come before specs is indexed. "--help=x" for an
      // option without a value reports that no argument is allowed, while a shortened name is
      // reported as unrecognized.
      int which = optopt;
      if (word.starts_with("--") &&
          (which < kLongBase || !TypedInFull(word, specs[which - kLongBase].name))) {
        parsed.refusal = "unrecognized option '" + std::string(word) + "'";
      } else if (which >= kLongBase) {
        std::string name = LongOrLetter(specs[which - kLongBase]);
        parsed.refusal = c == ':' ? "option '" + name + "' requires an argument"
                                  : "option '" + name + "' doesn't allow an argument";
      } else if (c == ':') {
        parsed.refusal =
            "option '-" + std::string(1, static_cast<char>(which)) + "' requires an argument";
      } else {
        parsed.refusal = "invalid option -- '" + std::string(1, static_cast<char>(which)) + "'";
      }
      return parsed;
    }
    const OptionSpec* declared = c >= kLongBase ? &specs[c - kLongBase] : letterSpec(c);
    if (declared == nullptr) {
      parsed.refusal = "invalid option -- '" + std::string(1, static_cast<char>(c)) + "'";
      return parsed;
    }
    // getopt_long takes any unique prefix of a long name; the package's programs take none.
    if (c >= kLongBase && !TypedInFull(word, declared->name)) {
      parsed.refusal = "unrecognized option '" + std::string(word) + "'";
      return parsed;
    }
    // For an option with only a letter, the name is a view of the letter inside specs, so specs
    // must outlive the result. An option without a value and one given as "--name=" both store an
    // empty string.
    parsed.given.push_back(
        {declared->name.empty() ? std::string_view(&declared->letter, 1) : declared->name,
         optarg != nullptr ? std::string(optarg) : std::string()});
    optionSeen = true;
  }
  for (int i = rest; i < argc; ++i) parsed.operands.push_back(words[static_cast<size_t>(i)]);
  return parsed;
}

std::string ProgramName(const char* argv0, std::string_view fallback) {
  std::string_view name = argv0 != nullptr ? argv0 : "";
  // "/usr/bin/tool" gives "tool"; a name that ends in a slash leaves nothing, and the fallback is
  // used.
  size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return std::string(name.empty() ? fallback : name);
}

int RefuseCommandLine(std::string_view program, std::string_view refusal) {
  std::string text = std::string(program) + ": " + std::string(refusal) + "\nTry '" +
                     std::string(program) + " --help' for more information.\n";
  std::fputs(text.c_str(), stderr);
  return 2;
}

}  // namespace temprix
