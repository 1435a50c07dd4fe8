/*
 * Names print jobs by a base name, a kind of report and, for charts, the temperament's name.
 */
#include "core/reports/report_job.h"

#include <string>

#include "core/scoring/score_summary.h"

namespace temprix {

namespace {

// The first usable name wins; a taker's name is returned with its blanks untrimmed, as the search
// only tells whether it has other characters.
std::string Base(std::string_view fileBaseName, std::string_view takerName) {
  if (!fileBaseName.empty()) return std::string(fileBaseName);
  // A name of blanks only names nobody.
  if (takerName.find_first_not_of(' ') != std::string_view::npos) return std::string(takerName);
  return "TEMPRIX";
}

}  // namespace

ReportJob SheetJob(std::string_view fileBaseName, std::string_view takerName) {
  return {Base(fileBaseName, takerName), "SHEET", ""};
}

ReportJob ChartJob(std::string_view fileBaseName, std::string_view takerName, char code) {
  return {Base(fileBaseName, takerName), "CHART", std::string(TemperamentName(code))};
}

ReportJob FormJob() {
  return {"TEMPRIX", "FORM", ""};
}

}  // namespace temprix
