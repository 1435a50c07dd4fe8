#include "export/command_line.h"

#include <cctype>

#include "platform/program_info.h"
#include "platform/program_options.h"

namespace temprix {

namespace {

bool EndsWith(const std::string& name, const std::string& extension) {
  if (name.size() < extension.size()) return false;
  std::string tail = name.substr(name.size() - extension.size());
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
  if (!pagesOnly.empty()) return "unrecognized option '" + pagesOnly.front() + "'";
  return std::nullopt;
}

constexpr std::string_view kExport = "temprix-export";

ParsedExport Refuse(std::string error) {
  return {std::nullopt, std::move(error)};
}

// The checks once every word is read: the command, its operands and its options.
ParsedExport Checked(ExportRequest r, const std::vector<std::string>& reportOnly,
                     const std::vector<std::string>& pagesOnly) {
  if (r.operands.empty()) return Refuse("missing command (scores, report, profile or group)");
  std::string command = r.operands.front();
  r.operands.erase(r.operands.begin());
  if (command == "scores") {
    r.action = ExportRequest::Action::Scores;
    if (!reportOnly.empty()) return Refuse("option '" + reportOnly.front() + "' is for report");
    if (!pagesOnly.empty()) return Refuse("unrecognized option '" + pagesOnly.front() + "'");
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
    if (!r.paper.empty() && r.paper != "a4" && r.paper != "letter") {
      return Refuse("invalid paper '" + r.paper + "' (a4 or letter)");
    }
    if (r.operands.empty()) return Refuse("missing test file");
    if (r.operands.size() > 1) return Refuse("extra operand '" + r.operands[1] + "'");
  } else if (command == "profile" || command == "group") {
    bool profile = command == "profile";
    r.action = profile ? ExportRequest::Action::Profile : ExportRequest::Action::Group;
    if (auto refused = NotForDocuments(reportOnly, pagesOnly)) return Refuse(*refused);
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
    if (profile && r.operands.size() > 1) return Refuse("extra operand '" + r.operands[1] + "'");
  } else if (command == "pages") {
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
  static constexpr OptionSpec kOptions[] = {
      {"help"},           {"version"},        {"format", 0, true},
      {"paper", 0, true}, {"title", 0, true}, {"output", 'o', true},
      {"sheet"},          {"chart"},          {"all-profiles"},
  };
  ParsedOptions parsed = ParseOptions(kOptions, OptionPlacement::Anywhere, args);
  if (parsed.Refused()) return Refuse(parsed.refusal);
  ExportRequest r;
  std::vector<std::string> reportOnly;  // report's options, as given
  std::vector<std::string> pagesOnly;   // the renderer's, as given
  for (const GivenOption& option : parsed.given) {
    const std::string dashed = "--" + std::string(option.name);
    if (option.name == "help" || option.name == "version") {
      r.action =
          option.name == "help" ? ExportRequest::Action::Help : ExportRequest::Action::Version;
      return {r, {}};
    }
    if (option.name == "format") {
      r.format = option.value;
    } else if (option.name == "paper") {
      r.paper = option.value;
      reportOnly.push_back(dashed);
    } else if (option.name == "title") {
      r.title = option.value;
      pagesOnly.push_back(dashed);
    } else if (option.name == "output") {
      r.output = option.value;
    } else {
      r.sheet = r.sheet || option.name == "sheet";
      r.chart = r.chart || option.name == "chart";
      r.allProfiles = r.allProfiles || option.name == "all-profiles";
      reportOnly.push_back(dashed);
    }
  }
  r.operands = std::move(parsed.operands);
  return Checked(std::move(r), reportOnly, pagesOnly);
}

std::string EffectiveFormat(const ExportRequest& r) {
  if (!r.format.empty()) return r.format;
  if (r.action == ExportRequest::Action::Scores) return "csv";
  if (r.action == ExportRequest::Action::Pages) return "pdf";
  if (r.action == ExportRequest::Action::Profile || r.action == ExportRequest::Action::Group) {
    if (!r.output) return "html";
    if (EndsWith(*r.output, ".pdf")) return "pdf";
    if (r.action == ExportRequest::Action::Profile && EndsWith(*r.output, ".svg")) return "svg";
    if (r.action == ExportRequest::Action::Group && EndsWith(*r.output, ".csv")) return "csv";
    return "html";
  }
  if (!r.output) return "utf8";
  return EndsWithPdf(*r.output) ? "pdf" : "cp437";
}

std::string ExportUsage(const std::string& program) {
  std::string text = R"(Usage: temprix-export scores [--format csv|json] [-o OUT] PATH...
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
  // The usage names the program as it was started, its later lines still under the
  // options of the command above them.
  const std::string under(29, ' ');
  std::string named;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start) + 1;
    std::string line = text.substr(start, end - start);
    start = end;
    if (line.starts_with(under + "[")) {
      line = std::string(under.size() + program.size() - kExport.size(), ' ') +
             line.substr(under.size());
    }
    for (size_t at = line.find(kExport); at != std::string::npos;
         at = line.find(kExport, at + program.size())) {
      line.replace(at, kExport.size(), program);
    }
    named += line;
  }
  return named;
}

std::string ExportVersion(const std::string& program) {
  return VersionText(program);
}

}  // namespace temprix
