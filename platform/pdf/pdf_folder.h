#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pdf/paper.h"
#include "platform/print_devices.h"

namespace temprix {

// The program that sets printed text as PDF pages ("temprix-export pages"), under the name
// it has beside the programs that print and when installed.
inline constexpr const char* kPdfRendererName = "temprix-export";

// The renderer: the one in the folder of the running program, else the first on PATH (the
// value given); nothing when there is none.
std::optional<std::filesystem::path> FindPdfRenderer(std::string_view path);

// The print output of a "pdf:FOLDER" setting: the bytes of each report are gathered and, when
// the report ends, set as a PDF by the renderer program and written whole into the folder
// under a name of its own. A report left unfinished by a failure makes no file. Throws
// HostError when the folder is not a folder the program can write into, or there is no
// renderer; a renderer that fails makes EndReport throw.
std::unique_ptr<PrintOutput> OpenPdfFolderOutput(const std::filesystem::path& folder,
                                                 const Paper& paper,
                                                 std::optional<std::filesystem::path> renderer);

// The "pdf:" output for PrintDevices, on the paper the system is set to (see SystemPaper),
// through the renderer FindPdfRenderer finds on the files' PATH.
PrintDevices::OpenPdfFolder PdfFolderOpener(const DosFiles& files);

// The file name of a job before ".pdf": "SMITH-SHEET", "SMITH-CHART-CHOLERIC", "FORM". The
// base is turned into UTF-8 and kept to what makes one plain file name.
std::string PdfFileStem(const ReportJob& job);
// The base alone, as the file name holds it.
std::string PdfBaseName(std::string_view cp437Base);

// Writes bytes as folder/stem.pdf, or stem-2.pdf, stem-3.pdf, ... when that name is taken,
// never replacing a file: through a temporary file, flushed to disk, then renamed. Returns
// the name it got. Throws HostError.
std::filesystem::path WriteNewPdfFile(const std::filesystem::path& folder, std::string_view stem,
                                      std::string_view bytes);

}  // namespace temprix
