#pragma once
#include <optional>
#include <string>
#include <vector>

namespace temprix {

// What temprix-export was asked to do.
struct ExportRequest {
  // Pages is the print devices' renderer, left out of the help: printed text on standard
  // input set as PDF pages.
  enum class Action { Scores, Report, Profile, Group, Pages, Help, Version };
  Action action = Action::Help;
  std::string format;                 // as given; empty when not named
  std::optional<std::string> output;  // -o; standard output when empty
  bool sheet = false;
  bool chart = false;
  bool allProfiles = false;
  std::string paper;  // as given; empty when not named
  std::string title;  // pages: the PDF's title
  std::vector<std::string> operands;
};

// The request, or the one-line reason it is no request (the usage error to report).
struct ParsedExport {
  std::optional<ExportRequest> request;
  std::string error;
};

// GNU conventions: options before, between or after the operands; "--name=value" or
// "--name value", "-o FILE" or "-oFILE"; "--" ends the options; "-" is an operand.
// args holds the words after the program's name.
ParsedExport ParseExportArguments(const std::vector<std::string>& args);

// The formats each command writes when --format names none: scores are CSV; a report is a
// PDF when -o names a .pdf file, code page 437 for another file, UTF-8 on standard output;
// a profile or a group overview is what -o's extension names (.pdf, .svg for a profile,
// .csv for a group), else HTML.
std::string EffectiveFormat(const ExportRequest& request);

std::string ExportUsage();
std::string ExportVersion();

}  // namespace temprix
