#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace temprix::testing {

// What a program run in a test said and how it ended.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program with an argument vector (args[0] its own name), never through a shell,
// with `input` on its standard input, and collects both output streams.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::string& input = {});

// A program of this build (build/bin).
std::filesystem::path BuiltProgram(const std::string& name);

// The pages of a PDF file by poppler's tools: how many pdfinfo counts, whether pdffonts
// lists every font as embedded, and the text pdftotext reads (with its layout kept).
int PdfPageCount(const std::filesystem::path& pdf);
bool PdfFontsEmbedded(const std::filesystem::path& pdf);
std::string PdfText(const std::filesystem::path& pdf);
// Text reduced to what pdftotext reads back the same from a page of columns: per page (a
// form feed ends one), its lines that hold anything, each with its runs of blanks made one
// blank and none at either end. pdftotext guesses the blanks from glyph positions, so the
// columns themselves are checked on a rendered page, not here.
std::string ComparableText(const std::string& text);

}  // namespace temprix::testing
