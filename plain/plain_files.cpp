#include <optional>
#include <string>
#include <vector>

#include "core/dialogue/questions.h"
#include "core/document/line_item.h"
#include "core/files/file_names.h"
#include "core/files/saved_tests.h"
#include "plain/plain_session.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_error.h"
#include "program/program.h"
#include "program/test_file_steps.h"

namespace temprix {

namespace {

// The saved tests as numbered lines, for `?` at a name question.
std::vector<SavedTest> SayNumberedTests(PlainSession& s) {
  std::vector<SavedTest> rows;
  try {
    SavedTestReader reader(s.p.host.Files().ToHost(s.p.config.dataPath));
    reader.ReadAll();
    rows = reader.Rows();
  } catch (const HostError&) {
    // a data path on no drive lists nothing
  }
  if (rows.empty()) {
    s.io.Say("No saved tests.");
    return rows;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SavedTest& t = rows[i];
    std::string line = std::to_string(i + 1) + ". " + t.baseName + ": ";
    if (t.isTest) line += t.takerName + "; " + t.testDate + "; ";
    s.io.Say(line + SavedTestProgress(t));
  }
  s.io.Say("Type a number to pick that test.");
  return rows;
}

// The row a typed number picks, or nothing when the entry is no number.
std::optional<std::size_t> RowNumber(std::string_view entry) {
  if (entry.empty() || entry.size() > 4 ||
      entry.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(std::stoi(std::string(entry)));
}

// The name question of the save and load dialogues: the entry upper-cased without its outer
// blanks; "EXIT" means the main menu. Where this run lists the saved tests, "?" lists them
// numbered and a number on the next answer picks one.
std::string AskFileName(PlainSession& s, std::string_view title) {
  const bool listed = SavedTestsShown(s.p.host.Files());
  s.io.Say("");
  s.io.Say(title);
  s.io.Say("Enter A File Name ( 8 Or Less Characters )");
  s.io.Say("Press [Enter] To Use Current Name");
  s.io.Say("Type (EXIT) To Return To Main Menu");
  if (listed) s.io.Say("Type ? To List The Saved Tests");
  std::vector<SavedTest> numbered;
  for (;;) {
    std::string item;
    const std::string prompt = s.p.fileBaseName.empty()
                                   ? std::string("File name ")
                                   : "File name, or Enter for " + s.p.fileBaseName + " ";
    if (!ParseInputLine(s.io.Ask(prompt), item)) {
      s.io.Say("Redo from start");
      continue;
    }
    std::string entry = ToUpperAscii(TrimBlanks(item));
    if (listed && entry == "?") {
      numbered = SayNumberedTests(s);
      continue;
    }
    std::optional<std::size_t> number = numbered.empty() ? std::nullopt : RowNumber(entry);
    if (!number) return entry;
    if (*number < 1 || *number > numbered.size()) {
      s.io.Say("No test has that number.");
    } else if (!numbered[*number - 1].isTest) {
      s.io.Say(numbered[*number - 1].baseName + " is not a test.");
    } else {
      return numbered[*number - 1].baseName;
    }
  }
}

}  // namespace

Next PlainAskToSaveFirst(PlainSession& s, Screen afterNo) {
  s.Play(Cue::Attention);
  s.io.Say("");
  if (s.AskQuestion(kSaveFirstLines)) return {Screen::SaveTestFile};
  s.p.testUnsaved = 0;
  return {afterNo};
}

Next PlainSave(PlainSession& s) {
  Program& p = s.p;
  SaveNameCheck check(p);
  if (!check.Available()) {
    s.io.Say("File Name Checking Is NOT Available !");
    s.io.Say("File With The Same Name WILL Be Overwritten!");
  }
  std::string entry = AskFileName(s, "FILE SAVING ROUTINE");
  if (entry == "EXIT") return {Screen::MainMenu};
  TakeSaveName(p, entry);
  auto confirmOverwrite = [&s] {
    s.Play(Cue::Attention);
    return s.AskQuestion(kOverwriteLines);
  };
  // Without a listing the save overwrites, as the notice says.
  bool seen = !check.Available();
  if (check.Exists(p.fileBaseName)) {
    if (!confirmOverwrite()) {
      check.Remove();
      return {Screen::MainMenu};
    }
    seen = true;
  }
  bool saved = WriteTestAfterCheck(p, seen, confirmOverwrite);
  check.Remove();
  if (saved) s.io.Say("Saved as " + p.fileBaseName + ".");
  return {Screen::MainMenu};
}

Next PlainLoad(PlainSession& s) {
  Program& p = s.p;
  // Loading would replace the test in memory, so this comes before any name is asked for.
  if (p.testUnsaved == 1) return PlainAskToSaveFirst(s, Screen::LoadTestFile);
  std::string entry = AskFileName(s, "FILE LOADING ROUTINE");
  if (entry == "EXIT") return {Screen::MainMenu};
  LoadTestNamed(p, entry);
  s.io.Say("Loaded " + p.fileBaseName + ": " + p.test.takerName + ", " +
           (p.test.testComplete == 1
                ? std::string("complete")
                : "group " + std::to_string(static_cast<int>(p.test.currentGroup)) + " of 40") +
           ".");
  return {Screen::MainMenu};
}

}  // namespace temprix
