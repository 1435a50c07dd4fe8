/*
 * Parses the command line into either a request or one usage error, and holds the help text. Words
 * are taken from left to right and the first bad one ends the parse. The checks that join format,
 * paper and output wait until after the loop, because the options may come in any order.
 */
#include "form/form_command.h"

#include <cctype>

namespace temprix {

namespace {

ParsedForm Refuse(std::string error) {
  return {std::nullopt, std::move(error)};
}

bool EndsWithPdf(const std::string& name) {
  // Without this test the subtraction below would wrap round for a shorter name and substr would
  // throw.
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".pdf";
}

}  // namespace

ParsedForm ParseFormArguments(const std::vector<std::string>& args) {
  FormRequest r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Takes the value after "=" or else the next word, which it uses up by moving i on:
    // "--paper=a4" is one word, "--paper a4" two. The next word is taken whatever it looks like,
    // even when it starts with a dash. It fails only when no word is left.
    auto value = [&](const std::string& name, std::string& into) -> bool {
      if (word.size() > name.size() && word[name.size()] == '=') {
        into = word.substr(name.size() + 1);
        return true;
      }
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    // Matches the whole name or the name with "=", so "--formats" is not taken for "--format" and
    // ends as unrecognized.
    auto named = [&](const std::string& name) {
      return word == name || word.rfind(name + "=", 0) == 0;
    };
    // Returns at once, so later words and the checks after the loop no longer count; an error in
    // an earlier word has already been returned.
    if (word == "--help" || word == "--version") {
      r.action = word == "--help" ? FormRequest::Action::Help : FormRequest::Action::Version;
      return {std::move(r), {}};
    }
    if (word == "--definitions") {
      r.definitions = true;
    } else if (named("--format")) {
      if (!value("--format", r.format)) return Refuse("option '--format' requires an argument");
    } else if (named("--paper")) {
      if (!value("--paper", r.paper)) return Refuse("option '--paper' requires an argument");
    } else if (named("--output") || word == "-o") {
      std::string out;
      if (!value(word == "-o" ? "-o" : "--output", out)) {
        return Refuse("option '" + word + "' requires an argument");
      }
      r.output = out;
    } else if (word.size() > 2 && word.rfind("-o", 0) == 0 && word[1] != '-') {
      // The joined form: "-oform.txt" names form.txt.
      r.output = word.substr(2);
    } else if (word.rfind("--", 0) == 0) {
      return Refuse("unrecognized option '" + word + "'");
    } else if (word.size() > 1 && word[0] == '-') {
      // Names just the first letter, so "-xyz" reports 'x'. A lone "-" fails the size test and is
      // refused as an extra operand.
      return Refuse("invalid option -- '" + word.substr(1, 1) + "'");
    } else {
      return Refuse("extra operand '" + word + "'");
    }
  }
  if (!r.format.empty() && r.format != "cp437" && r.format != "utf8" && r.format != "pdf") {
    return Refuse("invalid format '" + r.format + "' (cp437, utf8 or pdf)");
  }
  if (!r.paper.empty() && r.paper != "a4" && r.paper != "letter") {
    return Refuse("invalid paper '" + r.paper + "' (a4 or letter)");
  }
  if (!r.output && !r.format.empty()) {
    return Refuse("option '--format' is for -o: the printer port prints as TEMPRIX does");
  }
  if (r.output && r.output->empty()) return Refuse("option '-o' requires a file name");
  // Fills in the format only when none was given: "-o a.PDF" becomes pdf and "-o a.txt" cp437, but
  // an explicit utf8 stays even for a name in .pdf. From here on a request with an output has a
  // format.
  if (r.output && r.format.empty()) r.format = EndsWithPdf(*r.output) ? "pdf" : "cp437";
  return {std::move(r), {}};
}

std::string FormUsage() {
  return R"(Usage: form [--definitions] [-o FILE [--format cp437|utf8|pdf]] [--paper a4|letter]
Prints a blank TEMPRIX answer form for taking the test on paper, to be typed in with
quick entry afterwards: the 40 word groups, each word with its number and a box to tick.

Without -o the form goes to the printer port TEMPRIX.CFG names, as TEMPRIX prints
(LPTn, COMn, or FILE: the data folder's FORM.PNT; TEMPRIX_LPT<n> and TEMPRIX_COM<n>
apply, a pdf: folder gets FORM.pdf, then FORM-2.pdf, ...).
  --definitions         add pages with every word's definition
  -o, --output=FILE     print into FILE instead (text is added at its end, a PDF
                        replaces it)
  --format cp437|utf8|pdf
                        what -o writes (default: pdf when FILE ends in .pdf, else cp437)
  --paper a4|letter     a PDF's paper (default: PAPERSIZE or /etc/papersize, else a4)
      --help            show this help and exit
      --version         show the version and exit

TEMPRIX.DAT and TEMPRIX.CFG are read from the current directory when it holds
TEMPRIX.DAT, else, installed, from the user's program directory (temprix --where
prints it), else from the folder form is in.

Exit status: 0 when the form was printed, 1 when TEMPRIX.DAT is missing or malformed or
the form could not be printed, 2 for a wrong command line.
)";
}

}  // namespace temprix
