#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/speaker.h"
#include "tests/support/scripted_console.h"

namespace temprix::testing {

// A fresh temporary folder, made the current directory while the object lives.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A headless machine for screen tests: a scripted console on a fake clock, recorded sound,
// and a program directory of its own holding the package's data files and a DATA folder.
struct TestMachine {
  explicit TestMachine(DisplayCaps caps = {true, true, true, false}, bool withData = true);

  TempDir dir;
  FakeClock clock;
  ScriptedConsole console;
  RecordingSound sound{clock};
  DosFiles files;
  CommandInterpreter commands{files, console};
  Host host{console, clock, sound, files, commands};

  // Writes a file into the program directory.
  void WriteFile(const std::string& name, const std::string& bytes);
  std::string ReadFile(const std::string& name) const;
  // Rows of the screen as UTF-8 text, for pictures in expectations.
  std::string Row(int row, int fromCol = 1, int toCol = 80) const;
  std::string Picture(int top, int left, int bottom, int right) const;
};

// The package's data folder in the source tree.
std::filesystem::path DataDir();
std::filesystem::path FixtureDir();

}  // namespace temprix::testing
