/*
 * Runs a program to its end with its standard streams on anonymous in-memory files, then reads
 * back what it wrote. The PDF helpers put poppler's tools through the same runner and pick their
 * answers out of the printed output. Because the streams are files and not pipes, a child with
 * much output never blocks waiting for a reader, so the parent can simply wait and read
 * afterwards.
 */
#include "tests/support/run_program.h"

#include <sys/mman.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "platform/child_process.h"

namespace temprix::testing {

namespace {

UniqueFd Memory(const char* name) {
  UniqueFd fd(::memfd_create(name, MFD_CLOEXEC));
  if (!fd.Valid()) throw std::runtime_error("memfd_create failed");
  return fd;
}

std::string ReadBack(const UniqueFd& fd) {
  std::string out;
  ::lseek(fd.Get(), 0, SEEK_SET);
  char buf[65536];
  // Reading starts from the rewound offset and ends at end of file; a read error also ends it,
  // with what was gathered so far.
  for (ssize_t n; (n = ::read(fd.Get(), buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<size_t>(n));
  return out;
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::string& input) {
  UniqueFd in = Memory("test-in"), out = Memory("test-out"), err = Memory("test-err");
  // A short write counts as a failure too. The write leaves the offset at the end, so without the
  // rewind below the program would find no input.
  if (::write(in.Get(), input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("cannot hold the input");
  }
  ::lseek(in.Get(), 0, SEEK_SET);
  ProgramRun run;
  {
    ChildProcess child(program, args, ChildProcess::Streams{in.Get(), out.Get(), err.Get()});
    run.status = child.Wait();
  }
  run.out = ReadBack(out);
  run.err = ReadBack(err);
  return run;
}

std::filesystem::path BuiltProgram(const std::string& name) {
  return std::filesystem::path(TEMPRIX_BIN_DIR) / name;
}

int PdfPageCount(const std::filesystem::path& pdf) {
  ProgramRun run = RunProgram("/usr/bin/pdfinfo", {"pdfinfo", pdf.string()});
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    // std::stoi skips the padding after the label, so "Pages:   12" gives 12. Without such a line
    // the result is -1.
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return -1;
}

bool PdfFontsEmbedded(const std::filesystem::path& pdf) {
  ProgramRun run = RunProgram("/usr/bin/pdffonts", {"pdffonts", pdf.string()});
  std::istringstream lines(run.out);
  std::string line;
  int fonts = 0;
  // Two heading lines, then one line per font whose "emb" column says yes or no.
  std::getline(lines, line);
  // The heading gives the column's position, which is then used to cut the same three characters
  // out of each font line.
  size_t emb = line.find("emb");
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    if (emb == std::string::npos || line.size() < emb + 3) return false;
    if (line.substr(emb, 3) != "yes") return false;
    ++fonts;
  }
  // A PDF that lists no fonts at all gives false, as does a failed pdffonts.
  return run.status == 0 && fonts > 0;
}

std::string PdfText(const std::filesystem::path& pdf) {
  return RunProgram("/usr/bin/pdftotext",
                    {"pdftotext", "-layout", "-enc", "UTF-8", pdf.string(), "-"})
      .out;
}

std::string ComparableText(const std::string& text) {
  std::string out, page, line;
  bool blank = false;  // a run of blanks waits to become one
  auto endLine = [&] {
    if (!line.empty()) page += line + "\n";
    line.clear();
    blank = false;
  };
  auto endPage = [&] {
    endLine();
    if (!page.empty()) out += page + "\f\n";
    page.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      endLine();
    } else if (c == '\f') {
      endPage();
    } else if (c == ' ' || c == '\r') {
      // Blanks before the first character of a line leave this false, and endLine drops a waiting
      // one, so "  a   b " becomes "a b".
      blank = !line.empty();
    } else {
      if (blank) line.push_back(' ');
      blank = false;
      line.push_back(c);
    }
  }
  endPage();
  return out;
}

}  // namespace temprix::testing
