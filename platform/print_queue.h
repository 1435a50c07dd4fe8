#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_error.h"

namespace temprix {

struct ReportJob;

// lp ended with a failure; its own first error line (UTF-8, without its line end) says why.
class PrintJobRefused : public HostError {
 public:
  PrintJobRefused(const std::string& what, std::string lpLine)
      : HostError(what), lpLine_(std::move(lpLine)) {}
  const std::string& LpLine() const { return lpLine_; }

 private:
  std::string lpLine_;
};

// The system's print queue, reached through CUPS's lp command.

// The first executable regular file called `name` in the folders of a PATH value.
std::optional<std::filesystem::path> FindOnPath(std::string_view name, std::string_view path);

// lp's arguments for one job: no banner chatter on its output, the queue when one is named
// (else the default destination), the job's title, the job's text declared as UTF-8 so
// that box and block characters print as themselves, and the margins of TEMPRIX's own PDF
// pages (the queue's text filter would print almost to the paper's edge) with a pitch that
// keeps a printed page on one sheet inside them. The text comes on standard input.
std::vector<std::string> PrintQueueArguments(const std::optional<std::string>& queue,
                                             const std::string& title);

// A report's bytes as a queue's text filter should get them: the line end that follows the
// last form feed goes, since the filter would start a page for it and every job would end
// with a blank sheet. Anything else after the form feed stays.
std::string_view WithoutLineEndAfterLastPage(std::string_view report);

// A job's title, which a PDF queue names its file by, so that one report's file does not
// replace another's: "TEMPRIX SMITH score sheet", "TEMPRIX SMITH chart (Choleric)".
std::string PrintJobTitle(const ReportJob& report);

// The first line of lp's error output that holds anything, without its line end and the
// blanks around it; empty when there is none.
std::string FirstErrorLine(std::string_view output);

// Hands one job to the queue: runs lp with an argument vector, the text on its standard
// input and its own output kept from the screen (it must not write over it), and waits for
// it. Throws HostError when lp cannot be started, PrintJobRefused when it refuses the job.
void SubmitPrintJob(const std::filesystem::path& lp, const std::optional<std::string>& queue,
                    const std::string& title, std::string_view utf8Text);

}  // namespace temprix
