/*
 * Reads and scores the tests of a group, then writes them as CSV, HTML or drawn PDF pages.
 * ReadGroup turns each record into a small GroupMember, sorts the members and counts majors and
 * ties; the writers only read the finished GroupOverview. Text is UTF-8 from MemberOf on, and each
 * writer fits it to its own form: quoted for CSV, escaped for HTML, cut to the column width on the
 * pages. The drawing functions share the page's current font and colour, so these must be set
 * before text is measured or drawn.
 */
#include "core/pages/group_overview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "core/document/html_text.h"
#include "core/files/test_file.h"
#include "core/group/exported_test.h"
#include "core/group/scores_csv.h"
#include "core/group/test_sources.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

const char* const kGroupCaution =
    "The four scores are relative within one person: they show how that person's own answers "
    "divide among the temperaments. They do not measure one person against another, and "
    "people are not to be compared or ranked by them.";

namespace {

// Used only as a sort key, so that "adams" and "Adams" fall together; the name shown keeps its own
// case.
std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reduces a record to what the overview shows. The full ScoreSummary is dropped on return, which
// keeps a large group small in memory.
GroupMember MemberOf(const TestSource& source, const TestRecord& test) {
  ScoreSummary scores;
  ComputeScores(test, scores);
  GroupMember m;
  m.file = source.standardInput ? "-" : ValidUtf8(source.path.filename().string());
  m.name = Cp437ToUtf8(test.takerName);
  m.date = Cp437ToUtf8(test.testDate);
  for (int t = 1; t <= kTemperaments; ++t) m.total[t] = scores.tally[t].total;
  m.tied = scores.Tied();
  // On a tie, major holds all the tied titles joined by blanks, such as "Sanguine Melancholy".
  // Code that reads major has to look at tied first.
  if (m.tied) {
    for (const std::string& name : TiedTemperaments(scores)) {
      m.major += (m.major.empty() ? "" : " ") + name;
    }
  } else {
    m.major = TemperamentTitle(scores.rankOrder[1]);
  }
  m.complete = IsComplete(test);
  float group = test.currentGroup;
  // The stored group is a float and may hold anything. The negated test also sends NaN to 1, and
  // values from kGroups up are held there before the cast, since converting an out-of-range float
  // to int is undefined. So 0 gives 1 and 12.5 gives 12.
  m.group = !(group >= 1) ? 1 : group >= kGroups ? kGroups : static_cast<int>(std::floor(group));
  return m;
}

std::string MajorCell(const GroupMember& m) {
  return m.tied ? "tie: " + m.major : m.major;
}

// The columns must stay in the order in which CsvRowOf appends its fields.
constexpr const char* kCsvHeader =
    "file,name,date,sanguine_total,choleric_total,melancholy_total,phlegmatic_total,major,"
    "status\r\n";

std::string CsvRowOf(const GroupMember& m) {
  std::string out = CsvField(m.file) + "," + CsvField(m.name) + "," + CsvField(m.date);
  for (int t = 1; t <= kTemperaments; ++t) out += "," + std::to_string(m.total[t]);
  // The status goes in unquoted because it is made only of fixed words and a number, with no comma
  // or quote.
  return out + "," + CsvField(MajorCell(m)) + "," + MemberStatus(m) + "\r\n";
}

// The composition's rows: the four temperaments, then the ties.
struct Share {
  std::string label;
  int count;
};

// Every complete test falls in exactly one row, so the counts add up to g.complete. DrawOverview
// knows the last row by its label, so the text has to be changed in both places.
std::vector<Share> SharesOf(const GroupOverview& g) {
  std::vector<Share> shares;
  for (int t = 1; t <= kTemperaments; ++t) {
    shares.push_back({TemperamentTitle(kTemperamentCode[t]), g.majors[t]});
  }
  shares.push_back({"Tie for first", g.ties});
  return shares;
}

std::string CountLine(const GroupOverview& g) {
  // Cannot wrap below zero, because ReadGroup counts complete among these same members. Five
  // members with three complete read "5 tests: 3 complete, 2 unfinished."
  size_t unfinished = g.members.size() - static_cast<size_t>(g.complete);
  return std::to_string(g.members.size()) + (g.members.size() == 1 ? " test: " : " tests: ") +
         std::to_string(g.complete) + " complete, " + std::to_string(unfinished) +
         " unfinished. The composition counts the complete tests by their major temperament.";
}

void WriteHtml(const GroupOverview& g, const DocumentSink& sink) {
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Group overview</title>\n<style>\n"
      "body{font-family:'DejaVu Sans',Verdana,sans-serif;color:" +
      CssColor(kTextColor) +
      ";margin:2em;line-height:1.4}\n"
      ".caution{border-left:4px solid " +
      CssColor(kStrengthColor) +
      ";padding:.4em .8em;background:#f2f2f7;max-width:50em}\n"
      "table{border-collapse:collapse}\ntd,th{padding:.2em .6em;text-align:left}\n"
      "td.n,th.n{text-align:right}\ntbody tr:nth-child(even){background:#f4f4f6}\n"
      "th{border-bottom:1px solid " +
      CssColor(kRuleColor) +
      "}\n.bar{display:inline-block;height:.9em;background:" + CssColor(kStrengthColor) +
      "}\n</style>\n</head>\n<body>\n<h1>Group overview</h1>\n";
  h += "<p class=\"caution\">" + HtmlEscaped(kGroupCaution) + "</p>\n";
  h += "<h2>Composition</h2>\n<p>" + HtmlEscaped(CountLine(g)) +
       "</p>\n<table class=\"composition\">\n";
  // Starting at 1 keeps the division below from being by zero when no test is complete.
  int most = 1;
  for (const Share& s : SharesOf(g)) most = std::max(most, s.count);
  for (const Share& s : SharesOf(g)) {
    // The longest bar is 20em and the others are in proportion, rounded down: with counts of 6 and
    // 3 the bars are 20em and 10em.
    h += "<tr><td>" + s.label + "</td><td class=\"n\">" + std::to_string(s.count) +
         "</td><td><span class=\"bar\" style=\"width:" + std::to_string(s.count * 20 / most) +
         "em\"></span></td></tr>\n";
  }
  h += "</table>\n<h2>Takers</h2>\n<table class=\"takers\">\n<thead><tr><th>File</th>"
       "<th>Name</th><th>Date</th><th class=\"n\">Sanguine</th><th class=\"n\">Choleric</th>"
       "<th class=\"n\">Melancholy</th><th class=\"n\">Phlegmatic</th><th>Major</th>"
       "<th>Status</th></tr></thead>\n<tbody>\n";
  for (const GroupMember& m : g.members) {
    h += "<tr><td>" + HtmlEscaped(m.file) + "</td><td>" + HtmlEscaped(m.name) + "</td><td>" +
         HtmlEscaped(m.date) + "</td>";
    for (int t = 1; t <= kTemperaments; ++t) {
      h += "<td class=\"n\">" + std::to_string(m.total[t]) + "</td>";
    }
    h += "<td>" + HtmlEscaped(MajorCell(m)) + "</td><td>" + MemberStatus(m) + "</td></tr>\n";
    // Handed on after each taker so that the page is never held whole. The first call also carries
    // the head and the composition; with no members, the final call carries everything.
    sink(h);
    h.clear();
  }
  h += "</tbody>\n</table>\n</body>\n</html>\n";
  sink(h);
}

// A tie in the table's narrow column: the temperaments as its headings shorten them.
std::string ShortMajorCell(const GroupMember& m) {
  if (!m.tied) return m.major;
  static constexpr std::string_view kShort[] = {"San.", "Chol.", "Mel.", "Phl."};
  std::string cell = "tie:";
  for (int t = 1; t <= kTemperaments; ++t) {
    // Finds each tied title within the joined text, so "Sanguine Melancholy" becomes "tie: San.
    // Mel.". kShort counts from 0 and t from 1, and kShort must follow the order of
    // kTemperamentCode.
    if (m.major.find(TemperamentTitle(kTemperamentCode[t])) != std::string::npos) {
      cell += " " + std::string(kShort[t - 1]);
    }
  }
  return cell;
}

// Text cut to fit a width, with an ellipsis where it is cut.
std::string Fitted(DrawnPages& page, const std::string& text, double width) {
  // Measured in the page's current font, so the caller has to set the font the text will be drawn
  // in first.
  if (page.TextWidth(text) <= width) return text;
  std::string cut = text;
  while (!cut.empty() && page.TextWidth(cut + "\u2026") > width) {
    cut.pop_back();
    // In UTF-8 the bytes 80 to BF continue a character and those from C0 up begin one. Both are
    // removed from the end here, so the cut never leaves part of a character before the ellipsis.
    // If nothing fits, the ellipsis stands alone.
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
      cut.pop_back();
    }
    if (!cut.empty() && static_cast<unsigned char>(cut.back()) >= 0xC0) cut.pop_back();
  }
  return cut + "\u2026";
}

// Draws from the top down, with y as the running position. Text is placed by its baseline and
// rectangles by their top left corner, which is why a bar or stripe gets a different offset from
// the text beside it.
void DrawOverview(const GroupOverview& g, DrawnPages& page) {
  const double width = page.PaperSize().width;
  const double height = page.PaperSize().height;
  const double left = 40;
  const double right = width - 40;
  page.Color(kTextColor);
  page.Font(18, true);
  page.Text(left, 62, "Group overview");
  // The caution, boxed so that it is read first.
  page.Font(9.5, false);
  // Wrapped before the box is drawn, because the number of lines sets its height: three lines give
  // 12 + 3 * 13 = 51. The box also has to come first so that it does not cover the text.
  std::vector<std::string> caution = page.Wrap(kGroupCaution, right - left - 20);
  double boxHeight = 12 + caution.size() * 13.0;
  page.Rectangle(left, 76, right - left, boxHeight, {0.94, 0.94, 0.97});
  page.Rectangle(left, 76, 4, boxHeight, kStrengthColor);
  // Rectangle leaves its fill as the current colour, so the text colour is set again.
  page.Color(kTextColor);
  for (size_t k = 0; k < caution.size(); ++k) page.Text(left + 14, 92 + k * 13.0, caution[k]);
  double y = 76 + boxHeight + 28;

  page.Font(12, true);
  page.Text(left, y, "Composition");
  y += 16;
  page.Font(8.5, false);
  page.Color(kQuietColor);
  page.Text(left, y, CountLine(g));
  y += 10;
  int most = 1;
  for (const Share& s : SharesOf(g)) most = std::max(most, s.count);
  const double barLeft = left + 90;
  // Keeps 70 units free at the right for the count and its percentage.
  const double barWidth = right - 70 - barLeft;
  for (const Share& s : SharesOf(g)) {
    page.Color(kTextColor);
    page.Font(10, false);
    page.Text(left, y + 13, s.label);
    page.Rectangle(barLeft, y + 4, barWidth * s.count / most, 12,
                   s.label == "Tie for first" ? kWeaknessColor : kStrengthColor);
    page.Color(kTextColor);
    page.Font(10, true);
    std::string count = std::to_string(s.count);
    // Adding half the divisor rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. With
    // no complete test there is nothing to divide by, and the count stands alone.
    if (g.complete > 0)
      count += " (" + std::to_string((s.count * 100 + g.complete / 2) / g.complete) + "%)";
    page.RightText(right, y + 13, count);
    y += 18;
  }
  y += 24;

  // The table, running on over as many pages as it needs.
  // Text columns start at x and are cut to width; numbers end at x.
  struct Column {
    const char* title;
    double x;
    double width;  // 0: a number
  };
  const Column columns[] = {
      {"File", left, 66},
      {"Name", left + 70, 104},
      {"Date", left + 178, 52},
      {"San.", left + 258, 0},
      {"Chol.", left + 284, 0},
      {"Mel.", left + 310, 0},
      {"Phl.", left + 336, 0},
      {"Major", left + 348, 98},
      {"Status", left + 450, right - left - 450},
  };
  const double rowHeight = 12.5;
  // Draws the headings at y and moves y down to the first row. It leaves the bold heading font
  // set, so each row sets its own font again.
  auto header = [&] {
    page.Color(kTextColor);
    page.Font(8.5, true);
    for (const Column& c : columns) {
      if (c.width == 0) {
        page.RightText(c.x, y, c.title);
      } else {
        page.Text(c.x, y, c.title);
      }
    }
    page.Line(left, y + 4, right, y + 4, kRuleColor, 0.6);
    y += rowHeight + 2;
  };
  page.Font(12, true);
  page.Text(left, y, "Takers");
  y += 18;
  header();
  size_t row = 0;
  for (const GroupMember& m : g.members) {
    // Tested before a row is drawn, so a new page is started only when a taker is left to go on
    // it.
    if (y > height - 48) {
      page.NextPage();
      y = 54;
      header();
    }
    // The row count runs on across pages, so the striping does not start again at a page break.
    if (row++ % 2 == 1) {
      page.Rectangle(left - 2, y - rowHeight + 3.5, right - left + 4, rowHeight,
                     {0.955, 0.955, 0.965});
    }
    page.Color(kTextColor);
    page.Font(8, false);
    auto cell = [&](int k, const std::string& text) {
      page.Text(columns[k].x, y, Fitted(page, text, columns[k].width));
    };
    cell(0, m.file);
    cell(1, m.name);
    cell(2, m.date);
    for (int t = 1; t <= kTemperaments; ++t) {
      // The totals stand in columns 3 to 6, so temperament 1 goes under "San." and 4 under "Phl.".
      page.RightText(columns[2 + t].x, y, std::to_string(m.total[t]));
    }
    cell(7, ShortMajorCell(m));
    cell(8, MemberStatus(m));
    y += rowHeight;
  }
}

}  // namespace

std::string MemberStatus(const GroupMember& m) {
  return m.complete ? "Complete" : "Group " + std::to_string(m.group) + " of 40";
}

// A failure costs only the operand or file it concerns: it is added to problems and reading goes
// on. Only HostError is handled this way; other exceptions reach the caller.
GroupOverview ReadGroup(const std::vector<std::string>& operands,
                        const std::function<std::string()>& readStandardInput) {
  GroupOverview g;
  for (const std::string& operand : operands) {
    TestSourceList sources;
    try {
      sources = SourcesOf(operand);
    } catch (const HostError& e) {
      g.problems.push_back(e.what());
      continue;
    }
    for (const TestSource& source : sources) {
      // A new record for each source, so nothing carries over from the test before.
      TestRecord test;
      try {
        std::string bytes =
            source.standardInput ? readStandardInput() : ReadWholeFile(source.path, kTestFileLimit);
        // The inner try separates a file that was read but does not parse, which needs its name
        // put in front, from one that could not be read, whose message is used as it stands.
        try {
          ReadTestItems(std::move(bytes), test);
        } catch (const HostError& e) {
          g.problems.push_back(source.shown + ": not a test file (" + e.what() + ")");
          continue;
        }
      } catch (const HostError& e) {
        g.problems.push_back(e.what());
        continue;
      }
      g.members.push_back(MemberOf(source, test));
    }
  }
  // Unfinished tests go last. Tests with the same folded name and file name, as from two folders,
  // keep the order of the operands because the sort is stable.
  std::stable_sort(g.members.begin(), g.members.end(),
                   [](const GroupMember& a, const GroupMember& b) {
                     if (a.complete != b.complete) return a.complete;
                     std::string fa = Folded(a.name), fb = Folded(b.name);
                     if (fa != fb) return fa < fb;
                     return a.file < b.file;
                   });
  for (const GroupMember& m : g.members) {
    if (!m.complete) continue;
    ++g.complete;
    if (m.tied) {
      ++g.ties;
    } else {
      // The four titles begin with different letters, so the first letter of major serves as the
      // temperament's code. This holds only when the test is not tied, as major then has a single
      // title.
      ++g.majors[TemperamentIndex(std::toupper(static_cast<unsigned char>(m.major[0])))];
    }
  }
  return g;
}

void WriteGroupOverview(const GroupOverview& g, DocumentFormat format, const Paper& paper,
                        const DocumentSink& sink) {
  if (format == DocumentFormat::Csv) {
    // Row by row: a large group's text is never held whole.
    sink(kCsvHeader);
    for (const GroupMember& m : g.members) sink(CsvRowOf(m));
    return;
  }
  if (format == DocumentFormat::Html) {
    WriteHtml(g, sink);
    return;
  }
  // Any format other than CSV and HTML is drawn as PDF. Finish must follow the drawing, as it puts
  // out the last page and completes the document.
  DrawnPages page(DocumentFormat::Pdf, paper, "Group overview", sink);
  DrawOverview(g, page);
  page.Finish();
}

}  // namespace temprix
