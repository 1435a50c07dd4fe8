/*
 * Builds the test's web pages as complete HTML strings. RenderTakePage picks a page function by
 * the page the Taker is on; that function reads the Taker's state, opens a form with FormStart,
 * adds its buttons and has Page wrap the result. A pressed button posts the form to /take/ with
 * its action under "do", together with the stamp's token and version. The Taker is only read here,
 * so changes to the test happen elsewhere. DocumentAsHtml stands apart: it turns a text-mode
 * document into sections, headings, paragraphs and charts.
 */
#include "web/take_html.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/document/document.h"
#include "core/document/html_text.h"
#include "core/document/text_mode_reader.h"
#include "core/scoring/phrase_files.h"
#include "core/scoring/score_summary.h"
#include "core/test/test_marks.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix::web {

namespace {

// The package's colours: the VGA blue with yellow and white on it in the dark scheme; in
// the light one yellow only as a fill behind dark text. Every pair keeps 4.5:1 or more.
constexpr std::string_view kStyle = R"(
:root{color-scheme:light dark;--bg:#fff;--fg:#111;--panel:#f2f2f8;--accent:#0000aa;
--fill:#ffff55;--on-fill:#111;--line:#0000aa;--bar:#0000aa}
@media (prefers-color-scheme:dark){:root{--bg:#0000aa;--fg:#fff;--panel:#00007a;
--accent:#ffff55;--fill:#ffff55;--on-fill:#000;--line:#ffff55;--bar:#ffff55}}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--fg);font:1.05rem/1.5 system-ui,sans-serif}
main{max-width:42rem;margin:0 auto;padding:1rem}
h1{font-size:1.4rem;color:var(--accent);margin:.5rem 0}
a{color:var(--accent)}
.who{margin:0 0 .5rem;font-size:.95rem}
.notice{min-height:1.5rem;margin:.5rem 0;font-weight:600}
.notice:not(:empty){background:var(--fill);color:var(--on-fill);padding:.5rem;border-left:.4rem solid var(--line)}
fieldset{border:2px solid var(--line);border-radius:.4rem;padding:.5rem 1rem;margin:0 0 1rem}
legend{font-weight:700;padding:0 .3rem}
.word{display:flex;flex-wrap:wrap;align-items:center;gap:.3rem 1rem;padding:.3rem 0;border-bottom:1px solid var(--panel)}
.word label{display:flex;align-items:center;gap:.6rem;min-height:44px;min-width:44px;font-size:1.15rem;flex:1 1 12rem}
.word input{width:1.6rem;height:1.6rem;margin:0}
details{flex:1 1 100%}summary{min-height:44px;padding:.6rem 0;cursor:pointer}
.buttons{display:flex;flex-wrap:wrap;gap:.5rem;margin:1rem 0}
button,.button{min-height:44px;min-width:44px;padding:.5rem 1rem;font:inherit;border-radius:.4rem;
border:2px solid var(--line);background:var(--panel);color:var(--fg);text-decoration:none;display:inline-flex;align-items:center}
button.main,.button.main{background:var(--fill);color:var(--on-fill)}
input[type=text]{font:inherit;min-height:44px;width:100%;max-width:24rem;padding:.4rem;border:2px solid var(--line);border-radius:.3rem}
table{border-collapse:collapse;width:100%}th,td{text-align:left;padding:.35rem .3rem;border-bottom:1px solid var(--line)}
.totals{overflow-x:auto}
@media (max-width:30rem){main{padding:.75rem}table{font-size:.8rem}}
td.n,th.n{text-align:right}
.bar{fill:var(--bar)}
svg{width:100%;height:auto;max-width:36rem}
.chart{overflow-x:auto;border:1px solid var(--line);padding:.5rem}
.chart pre{margin:0;font:.9rem/1.3 ui-monospace,monospace}
:focus-visible{outline:3px solid var(--accent);outline-offset:2px}
@media (prefers-reduced-motion:reduce){*{transition:none!important;animation:none!important}}
)";

// For text of the test and its data files, which is in code page 437: converted first, then
// escaped. Text that is UTF-8 already, such as a notice, goes through HtmlEscaped alone, or its
// bytes above 127 would be converted a second time.
std::string Utf8(std::string_view cp437) {
  return HtmlEscaped(Cp437TextToUtf8(cp437));
}

// Leaves html, body and main open for kTail to close; Page puts the two together.
std::string Head(std::string_view title) {
  std::string out = "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
  out += "<title>" + HtmlEscaped(title) + " - TEMPRIX</title><style>";
  out += kStyle;
  out += "</style></head><body><main>";
  return out;
}

constexpr std::string_view kTail = "</main></body></html>\n";

// A browser sends only the submit button that was pressed, so all of them can share the name "do".
// Action and label are not escaped: callers pass fixed text.
std::string Button(std::string_view action, std::string_view label, bool main = false) {
  return std::string("<button type=\"submit\" name=\"do\" value=\"") + std::string(action) + "\"" +
         (main ? " class=\"main\"" : "") + ">" + std::string(label) + "</button>";
}

// Leaves the form open; the caller adds its fields and buttons and closes it. The hidden "t" and
// "v" come back from ParseFormBody as token and version. The notice's div is written even when
// empty, and the style sheet colours it only when it holds text.
std::string FormStart(const FormStamp& stamp, std::string_view notice) {
  std::string out = "<form method=\"post\" action=\"/take/\">";
  out += "<input type=\"hidden\" name=\"t\" value=\"" + HtmlEscaped(stamp.token) + "\">";
  out += "<input type=\"hidden\" name=\"v\" value=\"" + std::to_string(stamp.version) + "\">";
  // Filled when the page comes back with a refusal, so a screen reader says it at once.
  out += "<div class=\"notice\" role=\"status\" aria-live=\"polite\" id=\"notice\">" +
         HtmlEscaped(notice) + "</div>";
  return out;
}

std::string Who(const Program& p) {
  if (p.test.takerName.empty()) return {};
  return "<p class=\"who\">" + Utf8(p.test.takerName) + ", test of " + Utf8(p.test.testDate) +
         "</p>";
}

// The title is plain text, escaped in Head. The body is finished markup and goes in as it is, so
// its parts must be escaped before.
std::string Page(std::string_view title, const std::string& body) {
  return Head(title) + body + std::string(kTail);
}

// The question must be UTF-8 and not yet escaped: the file name in the overwrite question is only
// converted by RenderTakePage, and the escape here covers it. The answers "yes" and "no" do not
// say which question was asked.
std::string Question(const Taker& t, const FormStamp& stamp, std::string_view title,
                     std::string_view question) {
  std::string body = "<h1>" + HtmlEscaped(title) + "</h1>" + Who(t.State());
  body += FormStart(stamp, t.Notice());
  body += "<p>" + HtmlEscaped(question) + "</p><div class=\"buttons\">" +
          Button("yes", "Yes", true) + Button("no", "No") + "</div></form>";
  return Page(title, body);
}

// title, label and value are escaped here; intro is markup and the button texts are fixed, so they
// are not. An empty cancelLabel leaves that button out. The go button stands first because Enter
// in a text field presses a form's first submit button.
std::string NameForm(const FormStamp& stamp, std::string_view notice, std::string_view title,
                     std::string_view label, std::string_view value, std::string_view go,
                     std::string_view goLabel, std::string_view cancelLabel,
                     std::string_view intro) {
  std::string body = "<h1>" + HtmlEscaped(title) + "</h1>" + std::string(intro);
  body += FormStart(stamp, notice);
  body += "<p><label for=\"text\">" + HtmlEscaped(label) +
          "</label><br><input type=\"text\" "
          "id=\"text\" name=\"text\" autocomplete=\"off\" value=\"" +
          HtmlEscaped(value) + "\"></p><div class=\"buttons\">" + Button(go, goLabel, true);
  if (!cancelLabel.empty()) body += Button("cancel", cancelLabel);
  body += "</div></form>";
  return Page(title, body);
}

// Lower-cases A to Z after the first letter: "ABC" becomes "Abc". Starting at 1 also lets an empty
// name through.
std::string NameOf(char code) {
  std::string name(TemperamentName(code));
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
  return name;
}

// Needs no Taker, so RenderFirstNamePage can show it without one. The typed name comes back as
// "text".
std::string NamePage(const FormStamp& stamp, std::string_view notice) {
  std::string body = "<h1>The temperament questionnaire</h1>";
  body += FormStart(stamp, notice);
  body +=
      "<p><label for=\"text\">Please enter your full name</label><br><input type=\"text\" "
      "id=\"text\" name=\"text\" autocomplete=\"name\" maxlength=\"37\" required></p>";
  body += "<div class=\"buttons\">" + Button("begin", "Begin the test", true) +
          Button("load", "Load a saved test") + "</div></form>";
  return Page("Your name", body);
}

std::string InstructionsPage(const Taker& t, const FormStamp& stamp) {
  std::string body = "<h1>Instructions</h1>" + Who(t.State()) + FormStart(stamp, t.Notice());
  body +=
      "<p>In each of the 40 groups of words select the one that most often applies to you. "
      "If there are two words that both clearly describe you, then mark them both, but select "
      "no more than two. If you reach a group of words that does not seem to apply to you at "
      "all, then skip that group.</p><p>Groups 1 to 20 are strengths, groups 21 to 40 "
      "weaknesses. Each word's definition is beside it.</p>";
  body +=
      "<div class=\"buttons\">" + Button("continue", "Continue to group 1", true) + "</div></form>";
  return Page("Instructions", body);
}

// The boxes share the name "w", and a browser sends one "w" for each ticked box: words 1 and 3
// arrive as w=1&w=3, which ParseFormBody gathers in a list. The markup itself does not stop a
// third tick.
std::string GroupPage(const Taker& t, const FormStamp& stamp) {
  const Program& p = t.State();
  const int g = t.GroupShown();
  const std::string legend = "Group " + std::to_string(g) + " of 40";
  std::string body = "<h1>" + legend + (g > 20 ? ": weaknesses" : ": strengths") + "</h1>" +
                     Who(p) + FormStart(stamp, t.Notice());
  body += "<input type=\"hidden\" name=\"g\" value=\"" + std::to_string(g) + "\">";
  body += "<fieldset><legend>" + legend + "</legend>";
  for (int w = 1; w <= kWordsPerGroup; ++w) {
    const std::string id = "w" + std::to_string(w);
    // The definitions start at index 2: word 1 has groupField[2], word 4 has groupField[5]. Stars
    // in them are shown as commas; the change is made in a copy, so the group's data stays as it
    // is.
    std::string definition = p.group.groupField[1 + w];
    std::replace(definition.begin(), definition.end(), '*', ',');
    body += "<div class=\"word\"><label for=\"" + id + "\"><input type=\"checkbox\" id=\"" + id +
            "\" name=\"w\" value=\"" + std::to_string(w) + "\"" +
            (IsMarked(p.test, p.test.currentGroup, w) ? " checked" : "") + ">" +
            Utf8(p.group.entryWord[w]) + "</label><details><summary>Definition of " +
            Utf8(p.group.entryWord[w]) + "</summary>" + Utf8(definition) + "</details></div>";
  }
  body += "</fieldset><p>Mark one word, or two at most.</p><div class=\"buttons\">" +
          Button("continue", "Continue", true) + Button("skip", "Skip") + Button("back", "Back") +
          Button("help", "Help") + "</div></form>";
  return Page(legend, body);
}

std::string GroupHelpPage(const Taker& t, const FormStamp& stamp) {
  std::string body = "<h1>Help</h1>" + Who(t.State()) + FormStart(stamp, t.Notice());
  body +=
      "<dl><dt>Continue</dt><dd>Go on with the words marked (one or two).</dd>"
      "<dt>Skip</dt><dd>Go on to the next group with no word marked; skipped groups can be "
      "visited again at the end.</dd><dt>Back</dt><dd>Move back to the previous group.</dd>"
      "<dt>Definition</dt><dd>Opens the meaning of a word.</dd></dl>";
  body += "<div class=\"buttons\">" + Button("back", "Back to the group", true) + "</div></form>";
  return Page("Help", body);
}

// The shapes are gathered in bars while the title is written, because the title has to be closed
// before they follow. It names each temperament with its total, so a screen reader gets the
// numbers without the picture.
std::string BarGraph(const ScoreSummary& s) {
  // One bar per temperament in the fixed order, as long as its share of the total.
  std::string svg =
      "<svg viewBox=\"0 0 360 170\" role=\"img\" aria-labelledby=\"graph-title\" "
      "xmlns=\"http://www.w3.org/2000/svg\"><title id=\"graph-title\">Score graph: ";
  std::string bars;
  for (int t = 1; t <= kTemperaments; ++t) {
    const char code = kTemperamentCode[t];
    const int total = s.tally[t].total;
    svg += NameOf(code) + " " + std::to_string(total) + (t < kTemperaments ? ", " : ".");
    // Each row takes 40 units: four rows start at 10, 50, 90 and 130, and the last bar ends at 130
    // + 4 + 24 = 158, within the viewBox height of 170. A further row would need a taller viewBox.
    const int y = 10 + (t - 1) * 40;
    // Eight units a step: a barLength of 10 gives a bar 80 wide, from 100 to 180, with its number
    // at 186. Bar and number have to fit the viewBox width of 360.
    const int width = s.barLength[t] * 8;
    bars += "<text x=\"0\" y=\"" + std::to_string(y + 20) +
            "\" fill=\"currentColor\" font-size=\"14\">" + NameOf(code) + "</text>";
    bars += "<rect x=\"100\" y=\"" + std::to_string(y + 4) + "\" width=\"" + std::to_string(width) +
            "\" height=\"24\" class=\"bar\"/>";
    bars += "<text x=\"" + std::to_string(106 + width) + "\" y=\"" + std::to_string(y + 21) +
            "\" fill=\"currentColor\" font-size=\"14\">" + std::to_string(total) + "</text>";
  }
  return svg + "</title>" + bars + "</svg>";
}

std::string ResultsPage(const Taker& t, const FormStamp& stamp) {
  const Program& p = t.State();
  const ScoreSummary& s = p.scores;
  std::string body = "<h1>Your results</h1>" + Who(p) + FormStart(stamp, t.Notice());
  body +=
      "<div class=\"totals\"><table><caption>The four totals</caption><thead><tr><th "
      "scope=\"col\">Tempera&shy;ment</th><th scope=\"col\" class=\"n\">Strengths</th><th "
      "scope=\"col\" class=\"n\">Weak&shy;nesses</th><th scope=\"col\" class=\"n\">Total</th><th "
      "scope=\"col\" "
      "class=\"n\">Rank</th></tr></thead><tbody>";
  // Rows keep the fixed order of the codes, with the rank as a column. These arrays are used from
  // index 1, and the name t is taken by the Taker.
  for (int t2 = 1; t2 <= kTemperaments; ++t2) {
    const TemperamentTally& tally = s.tally[t2];
    body += "<tr><th scope=\"row\">" + NameOf(kTemperamentCode[t2]) + "</th><td class=\"n\">" +
            std::to_string(tally.strengths) + "</td><td class=\"n\">" +
            std::to_string(tally.weaknesses) + "</td><td class=\"n\">" +
            std::to_string(tally.total) + "</td><td class=\"n\">" + std::to_string(s.rank[t2]) +
            "</td></tr>";
  }
  body += "</tbody></table></div>" + BarGraph(s);
  if (s.Tied()) {
    body += "<p><strong>Tie for first place.</strong></p>";
  } else {
    const Verdict v = VerdictOf(s);
    body += "<p><strong>" + Utf8(v.majorLine) + "</strong><br>" + Utf8(v.nicknameLine) + "</p>";
  }
  body += "<div class=\"buttons\">" + Button("phrases", "Key phrases", true) +
          Button("document", "Further information") + Button("save", "Save") +
          Button("new", "New test") + Button("load", "Load") + Button("finish", "Finish") +
          "</div></form>";
  return Page("Your results", body);
}

std::string PhrasesPage(const Taker& t, const FormStamp& stamp) {
  const Program& p = t.State();
  // Positions count from 1. The clamp keeps the index in range whatever rankPosition holds: 0 is
  // shown as 1.
  const int position = std::clamp(p.scores.rankPosition, 1, kTemperaments);
  const char code = p.scores.rankOrder[position];
  const std::string title = "Key phrases: " + NameOf(code);
  std::string body = "<h1>" + title + "</h1>" + Who(p) + FormStart(stamp, t.Notice());
  const auto files = PhraseFileNames(code);
  for (int list = 1; list <= kPhraseLists; ++list) {
    body += "<section><h2>" + HtmlEscaped(kPhraseList[list].screenHeading) + "</h2><ul>";
    // The files are read anew each time the page is built. A HostError on the way leaves this
    // function, and RenderTakePage shows the file error page instead.
    PhraseFile file(p.host.Files().ToHost(files[list]));
    while (std::optional<std::string> phrase = file.Next())
      body += "<li>" + Utf8(*phrase) + "</li>";
    body += "</ul></section>";
  }
  body += "<div class=\"buttons\">";
  if (position < kTemperaments) {
    body += "<p>Would you like to see your next highest profile?</p>";
    body += Button("next", "Yes, the next highest", true) + Button("document", "No");
  } else {
    body += Button("document", "Further information", true);
  }
  body += Button("results", "Back to the results") + "</div></form>";
  return Page(title, body);
}

// Writes no heading of its own, as DocumentAsHtml makes the first underlined title the h1. The
// text sits inside the form, so the notice comes above it and the buttons below.
std::string DocumentPage(const Taker& t, const FormStamp& stamp) {
  const Program& p = t.State();
  std::string doc = ReadWholeFile(p.host.Files().ToHost("ADDINFO.DOC"), 1 << 20);
  std::string body = FormStart(stamp, t.Notice()) + DocumentAsHtml(doc);
  body += "<div class=\"buttons\">" + Button("results", "Back to the results", true) +
          Button("finish", "Finish") + "</div></form>";
  return Page("Further information", body);
}

// Must not read files: RenderTakePage also calls it from its catch block, where a second HostError
// would no longer be caught.
std::string FileErrorPage(const Taker& t, const FormStamp& stamp) {
  std::string body = "<h1>FILE LOCATION ERROR</h1>" + FormStart(stamp, t.Notice());
  body += "<p role=\"alert\">A file could not be read or written in the data folder.</p>";
  body += "<div class=\"buttons\">" + Button("back", "Back", true) + "</div></form>";
  return Page("File location error", body);
}

// Serves both Closed and OpenElsewhere, so apart from the stamp only the notice can tell them
// apart.
std::string ClosedPage(const Taker& t, const FormStamp& stamp) {
  std::string body = "<h1>The test is closed</h1>" + FormStart(stamp, t.Notice());
  body += "<p>Thank you. You may close this page.</p><div class=\"buttons\">" +
          Button("new", "New test", true) + "</div></form><p><a href=\"/\">The start page</a></p>";
  return Page("Closed", body);
}

// rfind from position 0 tests the start of the line only. Both marks are needed, so that a line of
// text that just names the program is kept.
bool IsPageHeader(std::string_view line) {
  return line.rfind(" TEMPRIX - ", 0) == 0 && line.find(" Page ") != std::string_view::npos;
}

// Equals signs and spaces only, with at least one sign: "  ====" passes, a blank line and "== A
// ==" do not.
bool IsUnderline(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  return first != std::string_view::npos && line.find_first_not_of("= ", first) == line.npos;
}

// Strips spaces only, not tabs. The result is a view into the text given and lives no longer than
// that text.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A block whose lines keep their columns: a chart or a table drawn in characters.
bool IsFixedWidth(const std::vector<std::string_view>& block) {
  for (std::string_view line : block) {
    // Trimmed first, so that an indent does not count as a gap between columns. One matching line
    // settles the whole block, so prose with three dots in a row keeps its line breaks too.
    std::string_view inner = Trim(line);
    if (inner.find("   ") != std::string_view::npos ||
        inner.find("...") != std::string_view::npos) {
      return true;
    }
    // Where char is signed, bytes from 0x80 up are negative and would miss the range, hence
    // unsigned char. The test needs the raw bytes, before Utf8 turns them into longer sequences.
    for (unsigned char c : inner) {
      if (c >= 0xB0 && c <= 0xDF) return true;  // box and block characters
    }
  }
  return false;
}

// A line standing alone, at most 60 characters after trimming, with no a to z: "PART 2" is a
// heading, "Part 2" a paragraph.
bool IsHeading(const std::vector<std::string_view>& block) {
  if (block.size() != 1) return false;
  std::string_view text = Trim(block[0]);
  if (text.empty() || text.size() > 60) return false;
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// One pass over the lines: a blank line ends a block, and a line with an underline below it starts
// a section. lines and block hold views, so the document has to stay alive and unchanged until the
// last flush. Text before the first title stands outside any section.
std::string DocumentAsHtml(std::string_view bytes) {
  TextModeReader reader = TextModeReader::Of(bytes);
  Document document;
  document.Load(reader);
  std::vector<std::string_view> lines;
  for (size_t i = 0; i < document.LineCount(); ++i) {
    if (!IsPageHeader(document.Line(i))) lines.push_back(document.Line(i));
  }
  std::string out;
  bool inSection = false;
  bool chapterSeen = false;  // sub-headings rank below the chapters once there is one
  int charts = 0;
  std::vector<std::string_view> block;
  // Writes the gathered block and empties it. An empty block writes nothing, so several blank
  // lines in a row leave no empty paragraphs. The heading test comes first: a single line in
  // capitals with wide gaps becomes a heading, not a chart.
  auto flush = [&] {
    if (block.empty()) return;
    if (IsHeading(block)) {
      // The closing bracket is part of level, so that it serves both the opening and the closing
      // tag.
      const char* level = chapterSeen ? "h3>" : "h2>";
      out += std::string("<") + level + Utf8(Trim(block[0])) + "</" + level;
    } else if (IsFixedWidth(block)) {
      // tabindex lets the keyboard reach a wide chart and scroll it. The lines go in untrimmed, as
      // their indent is part of the columns.
      out += "<div class=\"chart\" tabindex=\"0\" role=\"region\" aria-label=\"Chart " +
             std::to_string(++charts) + "\"><pre>";
      for (std::string_view line : block) out += Utf8(line) + "\n";
      out += "</pre></div>";
    } else {
      out += "<p>";
      for (size_t i = 0; i < block.size(); ++i) out += (i ? " " : "") + Utf8(Trim(block[i]));
      out += "</p>";
    }
    block.clear();
  };
  bool first = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A title is known only by the line after it, so the test looks one ahead and must stop short
    // of the end. The flush ends a paragraph that runs up to the title without a blank line.
    if (i + 1 < lines.size() && IsUnderline(lines[i + 1]) && !Trim(lines[i]).empty()) {
      flush();
      if (inSection) out += "</section>";
      out += "<section>";
      out +=
          first ? "<h1>" + Utf8(Trim(lines[i])) + "</h1>" : "<h2>" + Utf8(Trim(lines[i])) + "</h2>";
      // The first title becomes the h1 and leaves this false, so sub-headings up to the next title
      // are h2. The second title is an h2 and sets it, and sub-headings are h3 from then on.
      chapterSeen = !first;
      first = false;
      inSection = true;
      // Steps over the underline, which would otherwise start the next block as text.
      ++i;
      continue;
    }
    if (Trim(lines[i]).empty()) {
      flush();
    } else {
      block.push_back(lines[i]);
    }
  }
  // Text that does not end in a blank line is still waiting in the block.
  flush();
  if (inSection) out += "</section>";
  return out;
}

std::string RenderFirstNamePage(const FormStamp& stamp) {
  return NamePage(stamp, {});
}

// The page functions return finished strings, so an exception midway leaves no half page: the
// error page takes its place. The switch has no default, so a compiler can warn when TakePage
// gains a value without a case; such a value would give an empty string.
std::string RenderTakePage(const Taker& t, const FormStamp& stamp) {
  try {
    switch (t.Page()) {
      case TakePage::Name:
        return NamePage(stamp, t.Notice());
      case TakePage::Instructions:
        return InstructionsPage(t, stamp);
      case TakePage::Group:
        return GroupPage(t, stamp);
      case TakePage::GroupHelp:
        return GroupHelpPage(t, stamp);
      case TakePage::Revisit:
        return Question(t, stamp, "Skipped groups",
                        "Would you like to re-visit the word groups that you skipped?");
      case TakePage::Results:
        return ResultsPage(t, stamp);
      case TakePage::Phrases:
        return PhrasesPage(t, stamp);
      case TakePage::Document:
        return DocumentPage(t, stamp);
      case TakePage::SaveFirst:
        return Question(t, stamp, "Not saved", "You have not saved your test file. Do so now?");
      case TakePage::SaveName:
        return NameForm(stamp, t.Notice(), "Save the test", "File name (8 or fewer characters)",
                        Cp437TextToUtf8(t.State().fileBaseName), "save", "Save", "Cancel",
                        "<p>Leave the name as it is to use the current name.</p>");
      case TakePage::Overwrite:
        return Question(
            t, stamp, "The file exists",
            "That file name (" + Cp437TextToUtf8(t.PendingName()) + ") exists. Overwrite it?");
      case TakePage::LoadName:
        return NameForm(stamp, t.Notice(), "Load a saved test", "File name of the saved test",
                        Cp437TextToUtf8(t.State().fileBaseName), "load", "Load", "Cancel", {});
      case TakePage::FileError:
        return FileErrorPage(t, stamp);
      case TakePage::Closed:
      case TakePage::OpenElsewhere:
        return ClosedPage(t, stamp);
    }
  } catch (const HostError&) {
    return FileErrorPage(t, stamp);
  }
  return {};
}

// When full is set, newTest is not looked at and no way into a test is offered. Otherwise a null
// newTest only leaves out the "New test" form, which posts the same action as the button on the
// closed page.
std::string RenderStartPage(bool full, const FormStamp* newTest) {
  std::string body = "<h1>TEMPRIX, the temperament questionnaire</h1>";
  if (full) {
    body +=
        "<p role=\"alert\">The server is full: too many tests are under way. Please try "
        "again later.</p>";
  } else {
    body += "<p>Forty groups of four words: mark the one or two that describe you best.</p>";
    body +=
        "<div class=\"buttons\"><a class=\"button main\" href=\"/take/\">Take the test</a>"
        "<a class=\"button\" href=\"/screens\">The original screens</a></div>";
    if (newTest) {
      body += FormStart(*newTest, {}) +
              "<p>A test of this browser is under way: the page takes it up where it stands, "
              "or begins a new one.</p><div class=\"buttons\">" +
              Button("new", "New test") + "</div></form>";
    }
    body +=
        "<p>The test page reads well on a phone and with a screen reader; the original "
        "screens are the program as it looks in a terminal.</p>";
  }
  return Page("Start", body);
}

}  // namespace temprix::web
