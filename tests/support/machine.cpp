/*
 * Builds the throwaway program folder and the headless machine that the screen tests run on. A
 * folder is created and made current, the package's files are copied into it, and the helpers then
 * read and write files there or turn screen rows into UTF-8. The current directory belongs to the
 * whole process, so machines alive together must be destroyed in reverse order.
 */
#include "tests/support/machine.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace temprix::testing {

namespace fs = std::filesystem;

TempDir::TempDir() : previous_(fs::current_path()) {
  // mkdtemp writes the final name over the X characters, so the template must be a writable
  // string.
  std::string tmpl = (fs::temp_directory_path() / "temprix-test-XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
  fs::current_path(path_);
}

TempDir::~TempDir() {
  // Errors go into a code because a destructor must not throw. The folder is left before it is
  // deleted.
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

fs::path DataDir() {
  return fs::path(TEMPRIX_SOURCE_DIR) / "data";
}
fs::path FixtureDir() {
  return fs::path(TEMPRIX_SOURCE_DIR) / "tests" / "fixtures";
}

TestMachine::TestMachine(DisplayCaps caps, bool withData) : console(clock, caps) {
  if (withData) {
    for (const auto& e : fs::directory_iterator(DataDir())) {
      std::string ext = e.path().extension().string();
      if (ext == ".DAT" || ext == ".DOC" || ext == ".CFG") {
        fs::copy_file(e.path(), dir.Path() / e.path().filename());
      }
    }
    fs::create_directory(dir.Path() / "DATA");
  }
}

void TestMachine::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(dir.Path() / name, std::ios::binary);
  out << bytes;
}

std::string TestMachine::ReadFile(const std::string& name) const {
  std::ifstream in(dir.Path() / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TestMachine::Row(int row, int fromCol, int toCol) const {
  return Cp437ToUtf8(const_cast<Host&>(host).Screen().RowText(row, fromCol, toCol));
}

std::string TestMachine::Picture(int top, int left, int bottom, int right) const {
  std::string out;
  for (int r = top; r <= bottom; ++r) out += Row(r, left, right) + "\n";
  return out;
}

}  // namespace temprix::testing
