#pragma once
// A scripted run of the whole viewer in a scratch folder that is the current directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/speaker.h"
#include "tests/support/scripted_console.h"
#include "viewer/doc_page.h"

namespace temprix::testing {

inline constexpr const char* kStandardConfig =
    "DATA\\\r\n14\r\n1\r\n3\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n";

// "Line 1" to "Line n", each ended by CR LF.
inline std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

class ViewerTest : public ::testing::Test {
 protected:
  static constexpr int kScriptEnded = -1;

  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("docpage-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    WriteFile("TEMPRIX.CFG", kStandardConfig);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    WriteFileAtomically(folder_ / name, bytes);
  }

  // The keys and mouse reports the run will get.
  ScriptedConsole& Script() { return console_; }

  // Runs the viewer to its end, or to the point where it waits after the script: then
  // kScriptEnded comes back and the screen shows that wait.
  int Run(std::vector<std::string> args, bool colorDisplay = true, bool mouse = true) {
    host_ = std::make_unique<Host>(console_, clock_, sound_, files_, commands_);
    host_->Screen().SetColorCapable(colorDisplay);
    host_->Mouse().SetInstalled(mouse);
    try {
      return RunDocPage(*host_, args, out_);
    } catch (const ScriptEnded&) {
      return kScriptEnded;
    }
  }

  const TextScreen& Screen() { return host_->Screen(); }
  // A row without its trailing blanks.
  std::string Row(int row) {
    std::string text = host_->Screen().RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // The number of the top line, as the status line shows it.
  std::string StatusNumber() {
    std::string field = host_->Screen().RowText(1, 8, 16);
    return field.substr(0, field.find(' '));
  }
  std::string Output() const { return out_; }
  // The tones the run played.
  const std::vector<RecordingSound::Played>& Played() const { return sound_.played; }

 private:
  std::filesystem::path previous_, folder_;
  FakeClock clock_;
  RecordingSound sound_{clock_};
  DosFiles files_;
  ScriptedConsole console_{clock_};
  CommandInterpreter commands_{files_, console_};
  std::unique_ptr<Host> host_;
  std::string out_;
};

}  // namespace temprix::testing
