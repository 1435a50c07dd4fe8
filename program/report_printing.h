#pragma once
#include <functional>
#include <string_view>

namespace temprix {

struct Program;

// The reports sent to the open print output, without a screen: the print menus of the
// screens and of the plain dialogue show the progress their own way.

// Whether the test can be printed: only a finished test has reports.
bool ReportsPrintable(const Program& p);
// Scores the test afresh, as the results do, and prints the score sheet as one job:
// ready() once the test is scored and the sheet's words are read, progress(g) after each
// group line. Throws HostError.
void PrintSheetReport(Program& p, const std::function<void()>& ready,
                      const std::function<void(int)>& progress);
// Prints one temperament's strengths-and-weaknesses chart as one job; progress(i) follows
// list i. Throws HostError.
void PrintChartReport(Program& p, char code, const std::function<void(int)>& progress);

// The print file's name, asked when the output is a file and the test has none: a typed
// EXIT leaves printing (printNameExit), anything else becomes the base name.
void TakePrintFileName(Program& p, std::string_view typed);
// Whether printing asks for the print file's name first.
bool PrintFileNameNeeded(const Program& p);

}  // namespace temprix
