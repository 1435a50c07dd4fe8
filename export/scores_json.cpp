/*
 * Builds the JSON text of test scores by hand, one object per test. Object gathers its fields
 * through a local helper that ends each with a comma, and the last comma is removed at the end.
 * The counter objects_ links the calls: it decides the separator before an object and how End
 * closes the array. JsonString does not convert encodings, so text is made UTF-8 before it gets
 * there.
 */
#include "export/scores_json.h"

#include <cmath>
#include <cstdio>

#include "core/files/test_file.h"
#include "core/group/test_date.h"
#include "platform/cp437.h"

namespace temprix {

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters where char
    // is signed.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(float value) {
  if (!std::isfinite(value)) return "null";
  std::string s = FormatFileNumber(value);
  if (s.rfind(".", 0) == 0) s.insert(0, "0");
  // The zero goes after the sign: "-.5" becomes "-0.5".
  if (s.rfind("-.", 0) == 0) s.insert(1, "0");
  return s;
}

std::string ScoresJson::Object(const ExportedTest& e) {
  const TestRecord& r = e.test;
  const ScoreSummary& s = e.scores;
  // Only the first object goes without a leading comma.
  std::string out = objects_++ == 0 ? "\n  {" : ",\n  {";
  auto field = [&out](std::string_view name, const std::string& value) {
    out += "\n    \"" + std::string(name) + "\": " + value + ",";
  };
  field("file", JsonString(ValidUtf8(e.file)));
  field("name", JsonString(Cp437ToUtf8(r.takerName)));
  field("date", JsonString(Cp437ToUtf8(r.testDate)));
  field("complete", IsComplete(r) ? "true" : "false");
  field("current_group", JsonNumber(r.currentGroup));
  field("skipped_count", JsonNumber(r.skippedCount));
  for (int t = 1; t <= kTemperaments; ++t) {
    std::string name = TemperamentTitle(kTemperamentCode[t]);
    // Lowers the first letter alone, 'C' to 'c', and relies on it being an ASCII capital.
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    field(name + "_strengths", std::to_string(s.tally[t].strengths));
    field(name + "_weaknesses", std::to_string(s.tally[t].weaknesses));
    field(name + "_total", std::to_string(s.tally[t].total));
    field(name + "_rank", std::to_string(s.rank[t]));
  }
  field("grand_total", std::to_string(s.grandTotal));
  field("major", JsonString(MajorOf(s)));
  std::string marks = "[";
  for (int g = 1; g <= kGroups; ++g) {
    marks += g == 1 ? "[" : ", [";
    for (int w = 1; w <= kWordsPerGroup; ++w) {
      marks += (w == 1 ? "" : ", ") + JsonNumber(r.selected[g][w]);
    }
    marks += "]";
  }
  field("marks", marks + "]");
  std::string skipped = "[";
  for (int k = 1; k <= SkippedInUse(r); ++k) {
    skipped += (k == 1 ? "" : ", ") + JsonNumber(r.skippedGroups[k]);
  }
  field("skipped", skipped + "]");
  std::string tied = "[";
  for (const std::string& name : TiedTemperaments(s)) {
    // A size above 1 means a name already follows the bracket.
    tied += (tied.size() > 1 ? ", " : "") + JsonString(name);
  }
  field("tied", tied + "]");
  std::optional<std::string> date = IsoDate(r.testDate);
  field("date_iso", date ? JsonString(*date) : "null");
  out.pop_back();  // the comma after the last field
  return out + "\n  }";
}

}  // namespace temprix
