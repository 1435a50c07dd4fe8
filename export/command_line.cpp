/*
 * Turns the arguments of temprix-export into an ExportRequest or an error text, and holds the
 * usage and version texts. ParseExportArguments goes through the words once, splitting operands
 * from options and noting in two lists the options that not every command takes. Checked then
 * reads the first operand as the command and judges the formats, paper, operands and both lists
 * against it, so options may stand before or after the command. A format left empty is settled
 * separately, by EffectiveFormat.
 */
#include "export/command_line.h"

#include <cctype>

#include "platform/program_info.h"

namespace temprix {

namespace {

// Only the name's tail is lowered, so the extension must be passed in lower case: "A.PDF" then
// ends with ".pdf". A name shorter than the extension never matches.
bool EndsWith(const std::string& name, const std::string& extension) {
  if (name.size() < extension.size()) return false;
  std::string tail = name.substr(name.size() - extension.size());
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold for bytes above 127.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == extension;
}

bool EndsWithPdf(const std::string& name) {
  return EndsWith(name, ".pdf");
}

// Of report's options, the profile and the group overview take the paper alone.
std::optional<std::string> NotForDocuments(const std::vector<std::string>& reportOnly,
                                           const std::vector<std::string>& pagesOnly) {
  for (const std::string& option : reportOnly) {
    if (option != "--paper") return "option '" + option + "' is for report";
  }
  // The parser knows --title, but here it is answered like an option that does not exist.
  if (!pagesOnly.empty()) return "unrecognized option '" + pagesOnly.front() + "'";
  return std::nullopt;
}

// An error leaves the request unset, so a result holds either a request or an error text.
ParsedExport Refuse(std::string error) {
  return {std::nullopt, std::move(error)};
}

// The checks once every word is read: the command, its operands and its options.
ParsedExport Checked(ExportRequest r, const std::vector<std::string>& reportOnly,
                     const std::vector<std::string>& pagesOnly) {
  // Reached without arguments, and also when there are only options, as in "--format csv".
  if (r.operands.empty()) return Refuse("missing command (scores, report, profile or group)");
  std::string command = r.operands.front();
  // With the command taken off, operands holds just the files or folders, and the size checks
  // below count those alone.
  r.operands.erase(r.operands.begin());
  if (command == "scores") {
    r.action = ExportRequest::Action::Scores;
    if (!reportOnly.empty()) return Refuse("option '" + reportOnly.front() + "' is for report");
    if (!pagesOnly.empty()) return Refuse("unrecognized option '" + pagesOnly.front() + "'");
    // An empty format passes as "none given"; "--format=" ends up the same way and gets the
    // command's default.
    if (!r.format.empty() && r.format != "csv" && r.format != "json") {
      return Refuse("invalid format '" + r.format + "' for scores (csv or json)");
    }
    if (r.operands.empty()) return Refuse("missing test file or folder");
  } else if (command == "report") {
    r.action = ExportRequest::Action::Report;
    if (!pagesOnly.empty()) return Refuse("unrecognized option '" + pagesOnly.front() + "'");
    if (!r.format.empty() && r.format != "cp437" && r.format != "utf8" && r.format != "pdf") {
      return Refuse("invalid format '" + r.format + "' for report (cp437, utf8 or pdf)");
    }
    // The paper's name is checked whatever the format is, so "--paper a5" is refused for a cp437
    // report too.
    if (!r.paper.empty() && r.paper != "a4" && r.paper != "letter") {
      return Refuse("invalid paper '" + r.paper + "' (a4 or letter)");
    }
    if (r.operands.empty()) return Refuse("missing test file");
    if (r.operands.size() > 1) return Refuse("extra operand '" + r.operands[1] + "'");
  } else if (command == "profile" || command == "group") {
    bool profile = command == "profile";
    r.action = profile ? ExportRequest::Action::Profile : ExportRequest::Action::Group;
    if (auto refused = NotForDocuments(reportOnly, pagesOnly)) return Refuse(*refused);
    // The two commands share pdf and html and differ in the third format: "--format csv" passes
    // for group and is refused for profile, and svg the other way round.
    bool known = profile ? r.format == "pdf" || r.format == "html" || r.format == "svg"
                         : r.format == "pdf" || r.format == "html" || r.format == "csv";
    if (!r.format.empty() && !known) {
      return Refuse("invalid format '" + r.format + "' for " + command +
                    (profile ? " (pdf, html or svg)" : " (pdf, html or csv)"));
    }
    if (!r.paper.empty() && r.paper != "a4" && r.paper != "letter") {
      return Refuse("invalid paper '" + r.paper + "' (a4 or letter)");
    }
    if (r.operands.empty()) return Refuse(profile ? "missing test file" : "missing folder");
    // A profile is made from one test file, while a group may take several folders.
    if (profile && r.operands.size() > 1) return Refuse("extra operand '" + r.operands[1] + "'");
  } else if (command == "pages") {
    // This branch does not look at pagesOnly, which makes pages the one command that accepts
    // --title.
    r.action = ExportRequest::Action::Pages;
    for (const std::string& option : reportOnly) {
      if (option != "--paper") return Refuse("option '" + option + "' is for report");
    }
    if (!r.format.empty() && r.format != "pdf") {
      return Refuse("invalid format '" + r.format + "' for pages (pdf)");
    }
    if (!r.paper.empty() && r.paper != "a4" && r.paper != "letter") {
      return Refuse("invalid paper '" + r.paper + "' (a4 or letter)");
    }
    if (!r.operands.empty()) return Refuse("extra operand '" + r.operands[0] + "'");
  } else {
    return Refuse("unknown command '" + command + "' (scores, report, profile or group)");
  }
  return {std::move(r), {}};
}

}  // namespace

ParsedExport ParseExportArguments(const std::vector<std::string>& args) {
  ExportRequest r;
  std::vector<std::string> reportOnly;  // report's options, as given
  std::vector<std::string> pagesOnly;   // the renderer's, as given
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A lone "-" and an empty word are operands, not options. After "--" everything is, so "--
    // -x.tst" names the file "-x.tst".
    if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
      r.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    // An option's value: after "=", or the next word.
    auto value = [&](const std::string& name, std::string& into) -> bool {
      // "--format=csv" yields "csv" from the word itself. Otherwise the next word is taken and i
      // moves past it, so that the loop does not read it again as an operand. That word is taken
      // whatever it looks like: "-o --sheet" names an output called "--sheet".
      if (word.size() > name.size() && word[name.size()] == '=') {
        into = word.substr(name.size() + 1);
        return true;
      }
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    auto named = [&](const std::string& name) {
      // Requiring the "=" keeps a longer name such as "--formats" from passing for --format.
      // Searching with rfind from position 0 tests the start of the word alone.
      return word == name || word.rfind(name + "=", 0) == 0;
    };
    if (word == "--help") {
      // Returns without going through Checked, so help needs no command and later words are not
      // read. A bad option that stands before it is still refused first.
      r.action = ExportRequest::Action::Help;
      return {r, {}};
    }
    if (word == "--version") {
      r.action = ExportRequest::Action::Version;
      return {r, {}};
    }
    if (named("--format")) {
      if (!value("--format", r.format)) return Refuse("option '--format' requires an argument");
    } else if (named("--paper")) {
      if (!value("--paper", r.paper)) return Refuse("option '--paper' requires an argument");
      reportOnly.push_back("--paper");
    } else if (named("--title")) {
      if (!value("--title", r.title)) return Refuse("option '--title' requires an argument");
      pagesOnly.push_back("--title");
    } else if (named("--output") || word == "-o") {
      // Filled through a plain string because r.output has to stay unset when no output was named:
      // EffectiveFormat tells standard output by that.
      std::string out;
      if (!value(word == "-o" ? "-o" : "--output", out)) {
        return Refuse("option '" + word + "' requires an argument");
      }
      r.output = out;
    } else if (word.rfind("-o", 0) == 0 && word.rfind("--", 0) != 0) {
      // The rest of the word is the name as it stands: "-oa.csv" gives "a.csv", and "-o=a.csv"
      // gives "=a.csv", since "=" separates a value only for the long options.
      r.output = word.substr(2);
    } else if (word == "--sheet") {
      r.sheet = true;
      reportOnly.push_back(word);
    } else if (word == "--chart") {
      r.chart = true;
      reportOnly.push_back(word);
    } else if (word == "--all-profiles") {
      r.allProfiles = true;
      reportOnly.push_back(word);
    } else if (word.rfind("--", 0) == 0) {
      // Flags are compared as whole words, so "--sheet=1" ends up here as well.
      return Refuse("unrecognized option '" + word + "'");
    } else {
      // Names just the first letter after the dash: "-xy" is reported as 'x'. There is at least
      // one, because a lone "-" was taken as an operand above.
      return Refuse("invalid option -- '" + word.substr(1, 1) + "'");
    }
  }
  return Checked(std::move(r), reportOnly, pagesOnly);
}

// An explicit format wins; then the command decides, and for report, profile and group the
// output's extension as well.
std::string EffectiveFormat(const ExportRequest& r) {
  if (!r.format.empty()) return r.format;
  if (r.action == ExportRequest::Action::Scores) return "csv";
  if (r.action == ExportRequest::Action::Pages) return "pdf";
  if (r.action == ExportRequest::Action::Profile || r.action == ExportRequest::Action::Group) {
    if (!r.output) return "html";
    if (EndsWith(*r.output, ".pdf")) return "pdf";
    if (r.action == ExportRequest::Action::Profile && EndsWith(*r.output, ".svg")) return "svg";
    if (r.action == ExportRequest::Action::Group && EndsWith(*r.output, ".csv")) return "csv";
    // An extension the command has no format for falls back to html: a profile written to "a.csv"
    // is html, while a group written there is csv.
    return "html";
  }
  if (!r.output) return "utf8";
  // For a report, "a.PDF" gives pdf and "a.txt" gives cp437; without an output it is utf8.
  return EndsWithPdf(*r.output) ? "pdf" : "cp437";
}

std::string ExportUsage() {
  // A raw string, so its line breaks and indentation are printed exactly as they stand here. The
  // formats it lists are enforced in Checked and the defaults chosen in EffectiveFormat, so a
  // change there needs one here.
  return R"(Usage: temprix-export scores [--format csv|json] [-o OUT] PATH...
  or:  temprix-export report [--sheet] [--chart] [--all-profiles]
                             [--format cp437|utf8|pdf] [--paper a4|letter] [-o OUT] FILE.TST
  or:  temprix-export profile [--format pdf|html|svg] [--paper a4|letter] [-o OUT] FILE.TST
  or:  temprix-export group [--format pdf|html|csv] [--paper a4|letter] [-o OUT] FOLDER...
Scores and reports of TEMPRIX test files, without a screen.

scores: one CSV row or JSON object per test file, in the order given. A folder stands
for its *.TST files in name order; "-" reads one test from standard input.
  --format csv|json     CSV (the default; a header row, UTF-8, CR LF line ends) or a
                        JSON array
report: the score sheet and the strengths-and-weaknesses chart of a complete test, as
the print menu prints them (both when neither is named).
  --sheet               the score sheet
  --chart               the major temperament's chart
  --all-profiles        the charts of the next temperaments too, in rank order
  --format cp437|utf8|pdf
                        the bytes a FILE print port gets, the same text in UTF-8, or a
                        PDF page for each printed page (default: pdf when OUT ends in
                        .pdf, cp437 for another OUT, utf8 on standard output)
  --paper a4|letter     the PDF's paper (default: PAPERSIZE or /etc/papersize, else a4)
profile: one page to hand a taker of a complete test: the four totals as a chart, the
major temperament (or the tied ones) described, and its strengths' key phrases.
  --format pdf|html|svg (default: what OUT's extension names, else html)
group: a facilitator's overview of every test in the folders: a table of the takers,
complete tests first by name, then unfinished ones, and how many have each major
temperament. The scores are relative within one person: never compare or rank people.
  --format pdf|html|csv (default: what OUT's extension names, else html)
  -o, --output=OUT      write to OUT instead of standard output
      --help            show this help and exit
      --version         show the version and exit

PTL.DAT, PROFILE.DAT and the key-phrase files are read from the current directory when it holds
PTL.DAT, else, installed, from the user's program directory (temprix --where
prints it), else from the folder temprix-export is in.

Exit status: 0 when everything was exported, 1 when a file could not be read or is not a
test file (the others are still exported) or a report or profile was refused, 2 for a wrong command
line.
)";
}

std::string ExportVersion() {
  return VersionText("temprix-export");
}

}  // namespace temprix
