/*
 * Turns the form tool's arguments into a FormRequest or a one-line refusal, and supplies its help
 * text. ParseOptions splits the words, a loop copies the options into the request, and the checks
 * then run in turn, the first failure being the one reported. In an accepted print request, format
 * is filled in exactly when output is set.
 */
#include "form/form_command.h"

#include <cctype>

#include "platform/program_options.h"

namespace temprix {

namespace {

// Having no request is what marks the result as refused.
ParsedForm Refuse(std::string error) {
  return {std::nullopt, std::move(error)};
}

bool EndsWithPdf(const std::string& name) {
  if (name.size() < 4) return false;
  // Compares a lower-cased copy of the last four characters, so "FORM.PDF" counts as well.
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".pdf";
}

}  // namespace

ParsedForm ParseFormArguments(const std::vector<std::string>& args) {
  // The names here must match those compared in the loop below; an option added only to this table
  // would be accepted and then ignored.
  static constexpr OptionSpec kOptions[] = {
      {"help"},           {"version"},           {"definitions"}, {"format", 0, true},
      {"paper", 0, true}, {"output", 'o', true},
  };
  ParsedOptions parsed = ParseOptions(kOptions, OptionPlacement::Anywhere, args);
  if (parsed.Refused()) return Refuse(parsed.refusal);
  FormRequest r;
  for (const GivenOption& option : parsed.given) {
    // Returns at once, so the checks further down are skipped: "--paper a5 --help" shows the help.
    // What ParseOptions itself refuses has already been reported by then.
    if (option.name == "help" || option.name == "version") {
      r.action = option.name == "help" ? FormRequest::Action::Help : FormRequest::Action::Version;
      return {std::move(r), {}};
    }
    if (option.name == "definitions") {
      r.definitions = true;
    } else if (option.name == "format") {
      // A repeated option overwrites the earlier value, so the last one counts.
      r.format = option.value;
    } else if (option.name == "paper") {
      r.paper = option.value;
    } else if (option.name == "output") {
      r.output = option.value;
    }
  }
  if (!parsed.operands.empty()) return Refuse("extra operand '" + parsed.operands.front() + "'");
  // An empty format means none was named. The comparison is exact, so "PDF" is refused although a
  // file name may end in .PDF.
  if (!r.format.empty() && r.format != "cp437" && r.format != "utf8" && r.format != "pdf") {
    return Refuse("invalid format '" + r.format + "' (cp437, utf8 or pdf)");
  }
  if (!r.paper.empty() && r.paper != "a4" && r.paper != "letter") {
    return Refuse("invalid paper '" + r.paper + "' (a4 or letter)");
  }
  if (!r.output && !r.format.empty()) {
    return Refuse("option '--format' is for -o: the printer port prints as TEMPRIX does");
  }
  // An output that is set but empty would otherwise pass as a file with no name.
  if (r.output && r.output->empty()) return Refuse("option '-o' requires a file name");
  if (r.output && r.format.empty()) r.format = EndsWithPdf(*r.output) ? "pdf" : "cp437";
  return {std::move(r), {}};
}

std::string FormUsage(const std::string& name) {
  // The raw string is printed as it stands, line breaks and indentation included.
  return "Usage: " + name +
         R"( [--definitions] [-o FILE [--format cp437|utf8|pdf]] [--paper a4|letter]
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
