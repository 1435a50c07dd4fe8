#pragma once
#include <functional>
#include <string_view>

namespace temprix {

class DosFiles;
class ReportWriter;

// The strengths-and-weaknesses chart of one temperament (code S, C, M or P): its six
// key-phrase lists on two pages under their paper headings. afterList(i) follows list i
// (1 to 6). Throws HostError when a key-phrase file is missing or its list has no end.
void WritePhraseChart(ReportWriter& out, const DosFiles& files, char code,
                      const std::function<void(int)>& afterList);

// Prints the phrases of one key-phrase file, each on its own line from column 30, then the
// two blank lines that end the list. Throws HostError when the file is missing or its list
// has no end.
void PrintPhraseFile(ReportWriter& out, const DosFiles& files, std::string_view fileName);

}  // namespace temprix
