/*
 * Turns scored tests into CSV text, with the header and the rows built by separate functions. The
 * two agree only by position, so a column added or moved in one needs the same change in the
 * other. Text from the command line or the record goes through CsvField; numbers and temperament
 * titles are appended as they are.
 */
#include "core/group/scores_csv.h"

#include "core/files/test_file.h"
#include "core/group/test_date.h"
#include "platform/cp437.h"

namespace temprix {

std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string out = "\"";
  for (char c : utf8) {
    // The quote is doubled before it is copied: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvHeader() {
  return "file,name,date,complete,current_group,skipped_count,"
         "sanguine_strengths,sanguine_weaknesses,sanguine_total,sanguine_rank,"
         "choleric_strengths,choleric_weaknesses,choleric_total,choleric_rank,"
         "melancholy_strengths,melancholy_weaknesses,melancholy_total,melancholy_rank,"
         "phlegmatic_strengths,phlegmatic_weaknesses,phlegmatic_total,phlegmatic_rank,"
         "grand_total,major,tied,date_iso\r\n";
}

std::string CsvRow(const ExportedTest& e) {
  const TestRecord& r = e.test;
  std::string out = CsvField(ValidUtf8(e.file));
  out += "," + CsvField(Cp437ToUtf8(r.takerName));
  out += "," + CsvField(Cp437ToUtf8(r.testDate));
  out += IsComplete(r) ? ",1" : ",0";
  out += "," + FormatFileNumber(r.currentGroup);
  out += "," + FormatFileNumber(r.skippedCount);
  for (int t = 1; t <= kTemperaments; ++t) {
    const TemperamentTally& tally = e.scores.tally[t];
    // The same order as the four header columns of each temperament.
    for (int n : {tally.strengths, tally.weaknesses, tally.total, e.scores.rank[t]}) {
      out += "," + std::to_string(n);
    }
  }
  out += "," + std::to_string(e.scores.grandTotal);
  out += "," + MajorOf(e.scores);
  std::string tied;
  for (const std::string& name : TiedTemperaments(e.scores))
    tied += (tied.empty() ? "" : " ") + name;
  out += "," + tied;
  // A date that cannot be converted leaves this field empty, so the row keeps its 26 fields.
  out += "," + IsoDate(r.testDate).value_or("");
  return out + "\r\n";
}

}  // namespace temprix
