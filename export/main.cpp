// temprix-export: scores and reports of TEMPRIX test files, without a screen.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/test_file.h"
#include "core/group/exported_test.h"
#include "core/pages/group_overview.h"
#include "core/pages/profile_document.h"
#include "core/reports/report_job.h"
#include "export/command_line.h"
#include "export/export_output.h"
#include "export/report_text.h"
#include "export/scores_command.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/package_folder.h"
#include "platform/pdf/paper.h"
#include "platform/pdf/pdf_folder.h"
#include "platform/pdf/text_pdf.h"
#include "platform/program_options.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

// Far beyond every report with all its charts: what is longer is no printed report.
constexpr size_t kPrintedTextLimit = size_t{64} << 20;

void Say(const std::string& program, const std::string& line) {
  std::string text = program + ": " + line + "\n";
  std::fputs(text.c_str(), stderr);
}

int Scores(const std::string& program, const ExportRequest& request) {
  bool json = EffectiveFormat(request) == "json";
  std::vector<std::string> problems;
  try {
    StreamedOutput out(request.output);
    problems = ExportScores(
        request.operands, json, [] { return ReadStandardInput(kTestFileLimit); },
        [&out](std::string_view bytes) { out.Write(bytes); });
    for (const std::string& problem : problems) Say(program, problem);
    out.Finish();
  } catch (const HostError& e) {
    for (const std::string& problem : problems) Say(program, problem);
    Say(program, e.what());
    return 1;
  }
  return problems.empty() ? 0 : 1;
}

// The one test a report or a profile is made of, from a file or standard input ("-"); false,
// with the reason said, when it cannot be read or is no test file.
bool ReadTestOperand(const std::string& program, const std::string& operand, TestRecord& test) {
  try {
    std::string bytes =
        operand == "-" ? ReadStandardInput(kTestFileLimit) : ReadWholeFile(operand, kTestFileLimit);
    try {
      ReadTestItems(std::move(bytes), test);
    } catch (const HostError& e) {
      Say(program, operand + ": not a test file (" + e.what() + ")");
      return false;
    }
  } catch (const HostError& e) {
    Say(program, e.what());
    return false;
  }
  return true;
}

int Report(const std::string& program, const ExportRequest& request) {
  const std::string& operand = request.operands.front();
  TestRecord test;
  if (!ReadTestOperand(program, operand, test)) return 1;
  if (test.testComplete != 1) {
    Say(program, operand + ": " + kNotCompleteMessage);
    return 1;
  }
  ReportChoice choice{request.sheet, request.chart, request.allProfiles};
  if (!choice.sheet && !choice.chart) choice.sheet = choice.chart = true;
  if (request.allProfiles) choice.chart = true;

  // The data files are read where the package is; the output goes where it was asked to.
  std::optional<std::string> output = request.output;
  std::error_code ec;
  if (output && *output != "-") output = fs::absolute(*output, ec).string();
  fs::current_path(PackageFolder("PTL.DAT"), ec);

  std::string base = operand == "-" ? "" : fs::path(operand).stem().string();
  std::string format = EffectiveFormat(request);
  try {
    DosFiles files;
    std::string text = ReportText(test, files, choice);
    std::string bytes;
    if (format == "cp437") {
      bytes = text;
    } else if (format == "utf8") {
      bytes = Cp437TextToUtf8(text);
    } else {
      Paper paper = request.paper.empty() ? SystemPaper(files.Environment("PAPERSIZE"))
                                          : *PaperNamed(request.paper);
      bytes = RenderTextPdf(text, paper, PdfBaseName(SheetJob(base, test.takerName).base));
    }
    WriteOutput(output, bytes);
  } catch (const HostError& e) {
    Say(program, e.what());
    return 1;
  }
  return 0;
}

// The paper of a PDF: as asked, else the system's.
Paper PaperOf(const ExportRequest& request) {
  return request.paper.empty() ? SystemPaper(DosFiles().Environment("PAPERSIZE"))
                               : *PaperNamed(request.paper);
}

int Profile(const std::string& program, const ExportRequest& request) {
  const std::string& operand = request.operands.front();
  TestRecord test;
  if (!ReadTestOperand(program, operand, test)) return 1;
  if (!IsComplete(test)) {
    Say(program, operand + ": " + kNotCompleteMessage);
    return 1;
  }
  try {
    ProfileWords words = ReadProfileWords(PackageFolder("PTL.DAT"));
    StreamedOutput out(request.output);
    WriteProfile(test, words, *DocumentFormatNamed(EffectiveFormat(request)), PaperOf(request),
                 [&out](std::string_view bytes) { out.Write(bytes); });
    out.Finish();
  } catch (const HostError& e) {
    Say(program, e.what());
    return 1;
  }
  return 0;
}

int Group(const std::string& program, const ExportRequest& request) {
  GroupOverview group =
      ReadGroup(request.operands, [] { return ReadStandardInput(kTestFileLimit); });
  for (const std::string& problem : group.problems) Say(program, problem);
  try {
    StreamedOutput out(request.output);
    WriteGroupOverview(group, *DocumentFormatNamed(EffectiveFormat(request)), PaperOf(request),
                       [&out](std::string_view bytes) { out.Write(bytes); });
    out.Finish();
  } catch (const HostError& e) {
    Say(program, e.what());
    return 1;
  }
  return group.problems.empty() ? 0 : 1;
}

// The print devices' renderer: printed text (code page 437, CR LF lines, form feeds) on
// standard input, its PDF pages to -o or standard output. TEMPRIX runs it for a "pdf:"
// port, so that the program a taker waits on does not load cairo at every start.
int Pages(const std::string& program, const ExportRequest& request) {
  try {
    std::string text = ReadStandardInput(kPrintedTextLimit);
    Paper paper = request.paper.empty() ? SystemPaper(DosFiles().Environment("PAPERSIZE"))
                                        : *PaperNamed(request.paper);
    WriteOutput(request.output, RenderTextPdf(text, paper, request.title));
  } catch (const HostError& e) {
    Say(program, e.what());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace temprix

int main(int argc, char** argv) {
  using namespace temprix;
  const std::string program = ProgramName(argv[0], "temprix-export");
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedExport parsed = ParseExportArguments(args);
  if (!parsed.request) return RefuseCommandLine(program, parsed.error);
  switch (parsed.request->action) {
    case ExportRequest::Action::Help:
      std::fputs(ExportUsage(program).c_str(), stdout);
      return 0;
    case ExportRequest::Action::Version:
      std::fputs(ExportVersion(program).c_str(), stdout);
      return 0;
    case ExportRequest::Action::Scores:
      return Scores(program, *parsed.request);
    case ExportRequest::Action::Report:
      return Report(program, *parsed.request);
    case ExportRequest::Action::Profile:
      return Profile(program, *parsed.request);
    case ExportRequest::Action::Group:
      return Group(program, *parsed.request);
    case ExportRequest::Action::Pages:
      return Pages(program, *parsed.request);
  }
  return 2;
}
