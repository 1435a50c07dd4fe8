/*
 * Scores a finished test and lays it out as a one-page profile, either drawn with cairo or written
 * as HTML. WriteProfile has ContentOf do the scoring, pick the temperaments to feature and set the
 * chart's scale. DrawProfile or ProfileHtml then lays out that content with the words
 * ReadProfileWords loaded beforehand, so both show the same figures. In DrawProfile the blocks
 * follow one another down the page from a running y, while the foot is placed from the bottom
 * edge; nothing there begins a second page, so the spacing has to hold it all on one.
 */
#include "core/pages/profile_document.h"

#include <algorithm>

#include "core/document/html_text.h"
#include "core/files/item_reader.h"
#include "core/group/exported_test.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be private to this source. DrawProfile wraps the text both to reserve room and to
// draw it, so a longer text moves the foot's top upwards.
const char* const kProfileFootnote =
    "The four temperaments are a traditional typology, not a finding of present-day "
    "psychology: this profile is for reflection and conversation, not a diagnosis, and must "
    "never be used for hiring, selection or placement, nor to compare or rank people.";

namespace {

// The descriptions' file is a few short paragraphs; one far longer is not it.
constexpr size_t kProfileFileLimit = 16 * 1024;

// What every form of the page shows, worked out once.
struct ProfileContent {
  // UTF-8, converted from code page 437; empty when the record has no name, which PossessiveName
  // covers.
  std::string name;
  // UTF-8 as well; when it is empty both layouts leave out the "Test taken" line.
  std::string date;
  ScoreSummary scores;
  std::vector<int> featured;  // the major temperament, or the tied ones in the fixed order
  int scale = 10;             // the chart's full width, in marks
};

// Works on one-based temperament numbers throughout: tally is indexed by temperament, sortedTotals
// and rankOrder by place, so entry 1 of those two is the first place.
ProfileContent ContentOf(const TestRecord& test) {
  ProfileContent c;
  c.name = Cp437ToUtf8(test.takerName);
  c.date = Cp437ToUtf8(test.testDate);
  // ScoreTest is given a copy, so the caller's record stays as it was.
  TestRecord scored = test;
  ScoreTest(scored, c.scores);
  if (c.scores.Tied()) {
    for (int t = 1; t <= kTemperaments; ++t) {
      // Comparing with the highest total collects two, three or four tied temperaments, and
      // counting t upwards gives the fixed order whatever the ranking says.
      if (c.scores.tally[t].total == c.scores.sortedTotals[1]) c.featured.push_back(t);
    }
  } else {
    // rankOrder holds code letters, so the letter is turned back into the number that indexes the
    // tallies and words.
    c.featured.push_back(TemperamentIndex(c.scores.rankOrder[1]));
  }
  int most = c.scores.sortedTotals[1];
  // Rounds the highest total up to a multiple of five, with 10 as the least: 13 gives 17 / 5 * 5 =
  // 15, and 4 gives 5, raised to 10. The floor also keeps the divisions by scale away from zero.
  c.scale = std::max(10, (most + 4) / 5 * 5);
  // A hand-edited file may mark far more than one word a group.
  if (c.scale > 40) c.scale = (most + 49) / 50 * 50;
  return c;
}

// Takes a temperament number from 1 to kTemperaments; the code letter is looked up here.
std::string TitleOf(int t) {
  return TemperamentTitle(kTemperamentCode[t]);
}

std::string Heading(int t) {
  return TitleOf(t) + " \u2014 " + Nickname(kTemperamentCode[t]);
}

// Joins the names with commas and puts "and" before the last one: three names read "A, B and C",
// two read "A and B".
std::string TieLine(const ProfileContent& c) {
  std::string names;
  for (size_t k = 0; k < c.featured.size(); ++k) {
    if (k > 0) names += k + 1 == c.featured.size() ? " and " : ", ";
    names += TitleOf(c.featured[k]);
  }
  return "A tie for first place: " + names + " share the highest total, " +
         std::to_string(c.scores.sortedTotals[1]) +
         ". Neither comes first; read each description and ask which sounds more like you.";
}

// Returns the name unchanged, or a stand-by wording so that the heading and the document's title
// are not left blank.
std::string PossessiveName(const ProfileContent& c) {
  return c.name.empty() ? "(no name given)" : c.name;
}

// The page drawn with cairo, for PDF and SVG alike.
void DrawProfile(const ProfileContent& c, const ProfileWords& words, DrawnPages& page) {
  // Positions are in the page's own units with y growing downwards; text is placed by its
  // baseline, rectangles by their top edge.
  const double width = page.PaperSize().width;
  const double height = page.PaperSize().height;
  const double left = 56;
  const double right = width - 56;

  page.Color(kQuietColor);
  page.Font(9, true);
  page.Text(left, 64, "TEMPERAMENT PROFILE");
  page.Color(kTextColor);
  page.Font(22, true);
  page.Text(left, 94, PossessiveName(c));
  page.Color(kQuietColor);
  page.Font(10, false);
  if (!c.date.empty()) page.RightText(right, 94, "Test taken " + c.date);
  page.Line(left, 108, right, 108, kRuleColor, 0.8);

  // The chart: one row a temperament, strengths then weaknesses, the total at the end.
  page.Color(kTextColor);
  page.Font(12, true);
  page.Text(left, 136, "Your four temperaments");
  const double barLeft = left + 86;
  const double barRight = right - 44;
  // Width of one mark. On a page 595 wide the bars run from 142 to 495, so at a scale of 40 a mark
  // is 353 / 40, about 8.8 wide.
  const double unit = (barRight - barLeft) / c.scale;
  const double top = 150;
  const double rowHeight = 28;
  // Five marks a step, or a round step of more, so that no more than eight steps stand.
  int step = 5;
  // Moves to the next larger step while more than eight would stand. A scale of 40 keeps 5 (eight
  // steps); 150 passes 10 (fifteen steps) and settles on 20, whose last tick is 140, short of the
  // chart's right end.
  for (int s : {10, 20, 25, 50, 100, 250, 500, 1000}) {
    if (c.scale / step > 8) step = s;
  }
  for (int tick = 0; tick <= c.scale; tick += step) {
    double x = barLeft + tick * unit;
    page.Line(x, top - 2, x, top + 4 * rowHeight, kRuleColor, 0.5);
    page.Color(kQuietColor);
    page.Font(8, false);
    std::string n = std::to_string(tick);
    // The font is set before this, because TextWidth measures in the current font; half the width
    // to the left centres the number under its tick.
    page.Text(x - page.TextWidth(n) / 2, top + 4 * rowHeight + 11, n);
  }
  for (int t = 1; t <= kTemperaments; ++t) {
    const TemperamentTally& tally = c.scores.tally[t];
    double y = top + (t - 1) * rowHeight;
    // True for each of the tied temperaments too, so on a tie several names are bold.
    bool major = std::find(c.featured.begin(), c.featured.end(), t) != c.featured.end();
    page.Color(kTextColor);
    page.Font(11, major);
    page.Text(left, y + 17, TitleOf(t));
    double strengths = tally.strengths * unit;
    double weaknesses = tally.weaknesses * unit;
    page.Rectangle(barLeft, y + 5, strengths, 17, kStrengthColor);
    // Starts where the strengths' bar ends, so the two together show the row's marks on the common
    // scale.
    page.Rectangle(barLeft + strengths, y + 5, weaknesses, 17, kWeaknessColor);
    page.Font(8.5, true);
    // A bar narrower than 12 goes without its number, which would run over the ends. At 8.8 a
    // mark, one mark stays bare and two, 17.6 wide, are labelled.
    if (tally.strengths > 0 && strengths >= 12) {
      page.Color({1, 1, 1});
      std::string n = std::to_string(tally.strengths);
      page.Text(barLeft + strengths / 2 - page.TextWidth(n) / 2, y + 16.5, n);
    }
    if (tally.weaknesses > 0 && weaknesses >= 12) {
      page.Color({0, 0, 0});
      std::string n = std::to_string(tally.weaknesses);
      page.Text(barLeft + strengths + weaknesses / 2 - page.TextWidth(n) / 2, y + 16.5, n);
    }
    page.Color(kTextColor);
    page.Font(12, true);
    page.RightText(right, y + 18, std::to_string(tally.total));
  }
  double legend = top + 4 * rowHeight + 30;
  page.Font(8.5, false);
  page.Rectangle(barLeft, legend - 8, 10, 10, kStrengthColor);
  page.Color(kQuietColor);
  page.Text(barLeft + 14, legend, "strengths marked");
  // The second legend entry follows the measured width of the first, so it keeps its distance
  // whichever sans-serif font was found.
  double next = barLeft + 14 + page.TextWidth("strengths marked") + 18;
  page.Rectangle(next, legend - 8, 10, 10, kWeaknessColor);
  page.Color(kQuietColor);
  page.Text(next + 14, legend, "weaknesses marked");
  page.RightText(right, legend, "total");

  // The major temperament, or the tied ones.
  double y = legend + 40;
  const double textWidth = right - left;
  // Advances the shared y and leaves it one leading below the last line, where the next block adds
  // its own gap. The font is set before Wrap because the line breaks depend on it.
  auto paragraph = [&](const std::string& text, double size, double leading) {
    page.Font(size, false);
    page.Color(kTextColor);
    for (const std::string& line : page.Wrap(text, textWidth)) {
      page.Text(left, y, line);
      y += leading;
    }
  };
  if (c.featured.size() == 1) {
    int t = c.featured.front();
    page.Color(kQuietColor);
    page.Font(9, true);
    page.Text(left, y, "YOUR MAJOR TEMPERAMENT");
    y += 24;
    page.Color(kStrengthColor);
    page.Font(18, true);
    page.Text(left, y, Heading(t));
    y += 22;
    paragraph(words.description[t], 11, 15.5);
    y += 14;
    page.Color(kQuietColor);
    page.Font(9, true);
    page.Text(left, y, "STRENGTHS IN YOUR KEY PHRASES");
    y += 18;
    const double gap = 14;
    // Three equal columns with two gaps between them fill the text width exactly.
    const double column = (textWidth - 2 * gap) / 3;
    double lowest = y;
    for (int list = 1; list <= 3; ++list) {
      double x = left + (list - 1) * (column + gap);
      double yy = y;
      page.Color(kTextColor);
      page.Font(9.5, true);
      std::string heading = std::string(kPhraseList[list].screenHeading);
      // Keeps what follows the first "- " of the heading. The heading must contain one: npos + 2
      // wraps round to 1, which would cut off just the first character.
      page.Text(x, yy, heading.substr(heading.find("- ") + 2));
      yy += 14;
      page.Font(8.5, false);
      for (const std::string& phrase : words.strengths[t][list]) {
        // The 9 taken off the column is the indent of the text beside its bullet; the two must
        // change together or long lines run into the next column.
        std::vector<std::string> lines = page.Wrap(phrase, column - 9);
        for (size_t k = 0; k < lines.size(); ++k) {
          // The bullet goes on a phrase's first line, and wrapped lines hang under the text.
          if (k == 0) page.Text(x, yy, "\u2022");
          page.Text(x + 9, yy, lines[k]);
          yy += 11;
        }
        yy += 1.5;
      }
      lowest = std::max(lowest, yy);
    }
    y = lowest;
  } else {
    page.Color(kQuietColor);
    page.Font(9, true);
    page.Text(left, y, "TIE");
    y += 20;
    paragraph(TieLine(c), 11, 15);
    // Two descriptions fit one below the other at full width and normal size; more of them need
    // the columns below.
    if (c.featured.size() <= 2) {
      for (int t : c.featured) {
        y += 16;
        page.Color(kStrengthColor);
        page.Font(15, true);
        page.Text(left, y, Heading(t));
        y += 20;
        paragraph(words.description[t], 11, 15.5);
      }
    } else {
      // Three or four: two columns, so that the page still holds them all, in the largest
      // size that ends above the foot (letter paper is shorter than A4).
      const double gap = 20;
      const double column = (textWidth - gap) / 2;
      page.Font(8.5, false);
      // Works out the foot's top as the end of this function does, with the same 8.5 font, 48
      // margin and 11 leading. If one changes, the other must, or the descriptions are fitted to
      // the wrong limit.
      const double footTop = height - 48 - page.Wrap(kProfileFootnote, textWidth).size() * 11.0;
      double size = 9.5;
      // Tries 9.5, 9, 8.5 and 8 in turn and stops at the first that fits. When none does, the loop
      // ends with size at 7.5, which is used without being measured.
      for (; size > 7.5; size -= 0.5) {
        page.Font(size, false);
        double rows[2] = {0, 0};
        for (size_t k = 0; k < c.featured.size(); ++k) {
          double lines =
              static_cast<double>(page.Wrap(words.description[c.featured[k]], column).size());
          // Entries 0 and 1 make the first row, 2 and 3 the second, and the longer description
          // sets a row's height. The 31 is the 14 and 17 that the drawing loop puts above the
          // first text line; 20 lines at 9.5 come to 31 + 20 * 9.5 * 1.37, about 291.
          rows[k / 2] = std::max(rows[k / 2], 31 + lines * size * 1.37);
        }
        // The 12 and the 8 are the gaps before the first and the second row in the loop below. The
        // rule stands 12 above footTop, so 22 leaves 10 clear above it.
        if (y + 12 + rows[0] + 8 + rows[1] <= footTop - 22) break;
      }
      double rowTop = y + 12;
      double lowest = rowTop;
      for (size_t k = 0; k < c.featured.size(); ++k) {
        int t = c.featured[k];
        // The second row starts below the longer of the first two descriptions, so lowest must
        // already cover both.
        if (k == 2) rowTop = lowest + 8;
        double x = left + static_cast<double>(k % 2) * (column + gap);
        double yy = rowTop + 14;
        page.Color(kStrengthColor);
        page.Font(12.5, true);
        page.Text(x, yy, Heading(t));
        yy += 17;
        page.Color(kTextColor);
        page.Font(size, false);
        for (const std::string& line : page.Wrap(words.description[t], column)) {
          page.Text(x, yy, line);
          yy += size * 1.37;
        }
        lowest = std::max(lowest, yy);
      }
      y = lowest;
    }
  }

  // The foot.
  page.Font(8.5, false);
  std::vector<std::string> foot = page.Wrap(kProfileFootnote, textWidth);
  // Placed from the bottom edge: the last line's baseline is 48 + 11 = 59 above it, however many
  // lines there are.
  double footTop = height - 48 - foot.size() * 11.0;
  page.Line(left, footTop - 12, right, footTop - 12, kRuleColor, 0.8);
  page.Color(kQuietColor);
  for (size_t k = 0; k < foot.size(); ++k) page.Text(left, footTop + k * 11.0, foot[k]);
}

// Builds the whole page as one string with its styles inline. Names, dates, descriptions and
// phrases pass through HtmlEscaped, since they come from data and may hold characters that are
// markup in HTML.
std::string ProfileHtml(const ProfileContent& c, const ProfileWords& words) {
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      HtmlEscaped(PossessiveName(c)) + " \u2014 temperament profile</title>\n<style>\n";
  // The !important on the weaknesses' colour is needed: ".bar span" is more specific than ".w" and
  // would otherwise turn the black figures white on cyan.
  h += "body{font-family:'DejaVu Sans',Verdana,sans-serif;color:" + CssColor(kTextColor) +
       ";max-width:42em;margin:2em auto;padding:0 1em;line-height:1.45}\n"
       ".label{color:" +
       CssColor(kQuietColor) +
       ";font-size:.75em;font-weight:bold;letter-spacing:.05em;text-transform:uppercase}\n"
       "h1{margin:.1em 0 0;font-size:1.8em}\n.date{color:" +
       CssColor(kQuietColor) + "}\nheader{border-bottom:1px solid " + CssColor(kRuleColor) +
       ";padding-bottom:.5em}\n"
       "table.chart{width:100%;border-collapse:collapse}\n"
       "table.chart td{padding:.25em 0}\n.bar{display:flex;height:1.2em}\n"
       ".bar span{display:block;color:#fff;font-size:.75em;text-align:center;line-height:1.6em}\n"
       ".s{background:" +
       CssColor(kStrengthColor) + "}\n.w{background:" + CssColor(kWeaknessColor) +
       ";color:#000!important}\n"
       ".total{text-align:right;font-weight:bold;width:3em}\n.name{width:7em}\n"
       "h2{color:" +
       CssColor(kStrengthColor) +
       "}\n.phrases{display:flex;gap:1.5em}\n.phrases div{flex:1}\n"
       ".phrases ul{padding-left:1em;margin:.3em 0;font-size:.85em}\n"
       "footer{margin-top:2em;border-top:1px solid " +
       CssColor(kRuleColor) + ";padding-top:.5em;color:" + CssColor(kQuietColor) +
       ";font-size:.8em}\n</style>\n</head>\n<body>\n";
  h += "<header>\n<div class=\"label\">Temperament profile</div>\n<h1>" +
       HtmlEscaped(PossessiveName(c)) + "</h1>\n";
  if (!c.date.empty()) h += "<div class=\"date\">Test taken " + HtmlEscaped(c.date) + "</div>\n";
  h += "</header>\n<section>\n<h3>Your four temperaments</h3>\n<table class=\"chart\">\n";
  for (int t = 1; t <= kTemperaments; ++t) {
    const TemperamentTally& tally = c.scores.tally[t];
    // Share of the chart's full width, on the same scale as the drawn bars: 12 marks of 15 give
    // 80.000000. The 100.0 makes the division floating-point.
    auto percent = [&](int n) { return std::to_string(100.0 * n / c.scale); };
    h += "<tr><td class=\"name\">" + TitleOf(t) + "</td><td><div class=\"bar\">";
    // A count of zero leaves the span empty; other counts show their number whatever the bar's
    // width, unlike on the drawn page.
    h += "<span class=\"s\" style=\"width:" + percent(tally.strengths) + "%\" title=\"" +
         std::to_string(tally.strengths) + " strengths\">" +
         (tally.strengths ? std::to_string(tally.strengths) : "") + "</span>";
    h += "<span class=\"w\" style=\"width:" + percent(tally.weaknesses) + "%\" title=\"" +
         std::to_string(tally.weaknesses) + " weaknesses\">" +
         (tally.weaknesses ? std::to_string(tally.weaknesses) : "") + "</span>";
    h += "</div></td><td class=\"total\">" + std::to_string(tally.total) + "</td></tr>\n";
  }
  h += "</table>\n<p class=\"label\"><span style=\"color:" + CssColor(kStrengthColor) +
       "\">&#9632;</span> strengths marked &nbsp; <span style=\"color:" + CssColor(kWeaknessColor) +
       "\">&#9632;</span> weaknesses marked</p>\n</section>\n";
  if (c.featured.size() == 1) {
    int t = c.featured.front();
    h += "<section>\n<div class=\"label\">Your major temperament</div>\n<h2>" +
         HtmlEscaped(Heading(t)) + "</h2>\n<p>" + HtmlEscaped(words.description[t]) + "</p>\n";
    h += "<div class=\"label\">Strengths in your key phrases</div>\n<div class=\"phrases\">\n";
    for (int list = 1; list <= 3; ++list) {
      std::string heading = std::string(kPhraseList[list].screenHeading);
      h += "<div><strong>" + heading.substr(heading.find("- ") + 2) + "</strong>\n<ul>\n";
      for (const std::string& phrase : words.strengths[t][list]) {
        h += "<li>" + HtmlEscaped(phrase) + "</li>\n";
      }
      h += "</ul></div>\n";
    }
    h += "</div>\n</section>\n";
  } else {
    h += "<section>\n<div class=\"label\">Tie</div>\n<p>" + HtmlEscaped(TieLine(c)) + "</p>\n";
    // The page can grow as long as it needs, so two, three or four tied descriptions share one
    // layout here.
    for (int t : c.featured) {
      h += "<h2>" + HtmlEscaped(Heading(t)) + "</h2>\n<p>" + HtmlEscaped(words.description[t]) +
           "</p>\n";
    }
    h += "</section>\n";
  }
  h += "<footer>" + HtmlEscaped(kProfileFootnote) + "</footer>\n</body>\n</html>\n";
  return h;
}

}  // namespace

// Any letter other than S, C or M gets the last name, so a wrong code is not reported.
std::string Nickname(char code) {
  switch (code) {
    case 'S':
      return "The Talker";
    case 'C':
      return "The Worker";
    case 'M':
      return "The Thinker";
    default:
      return "The Watcher";
  }
}

// Expects, for each temperament in the fixed order, its code letter and then its description.
ProfileWords ReadProfileWords(const std::filesystem::path& folder) {
  ProfileWords words;
  std::filesystem::path file = folder / kProfileFileName;
  ItemReader items(ReadWholeFile(file, kProfileFileLimit));
  for (int t = 1; t <= kTemperaments; ++t) {
    std::string code = items.ReadText();
    // Checking the letter catches a file whose entries are out of order or out of step before a
    // description lands under the wrong temperament.
    if (code != std::string(1, kTemperamentCode[t])) {
      throw HostError(file.string() + ": entry " + std::to_string(t) + " is not for " + TitleOf(t));
    }
    words.description[t] = Cp437ToUtf8(items.ReadText());
    std::array<std::string, kPhraseLists + 1> names = PhraseFileNames(kTemperamentCode[t]);
    // Just lists 1 to 3 are loaded, the strengths; slot 0 of each array stays empty so that the
    // numbers match kPhraseList.
    for (int list = 1; list <= 3; ++list) {
      PhraseFile phrases(folder / names[list]);
      while (std::optional<std::string> phrase = phrases.Next()) {
        words.strengths[t][list].push_back(Cp437ToUtf8(*phrase));
      }
    }
  }
  return words;
}

// The completeness check comes before the sink is touched, so false means nothing was written.
// HTML goes to the sink in one piece.
bool WriteProfile(const TestRecord& test, const ProfileWords& words, DocumentFormat format,
                  const Paper& paper, const DocumentSink& sink) {
  if (!IsComplete(test)) return false;
  ProfileContent content = ContentOf(test);
  if (format == DocumentFormat::Html) {
    sink(ProfileHtml(content, words));
    return true;
  }
  DrawnPages page(format, paper, PossessiveName(content) + " \u2014 temperament profile", sink);
  DrawProfile(content, words, page);
  // The last bytes reach the sink only by the end of this call, so it has to come after all
  // drawing and before success is reported.
  page.Finish();
  return true;
}

}  // namespace temprix
