#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/saved_tests.h"
#include "ui/line_companion.h"
#include "ui/screen_context.h"

namespace temprix {

struct Program;

// The saved tests below the name box of the load and save screens: five rows at a time
// (rows 18 to 22), nothing highlighted at first. Down, Up, PgDn, PgUp, the wheel and a left
// click on a row move the highlight, which passes over files that are no test, and put the
// highlighted name into the prompt. The folder is read while the prompt waits for keys.
class SavedTestList : public LineCompanion {
 public:
  static constexpr int kTopRow = 18, kRows = 5;
  static constexpr int kLeftColumn = 8, kRightColumn = 75;

  SavedTestList(ScreenContext ui, std::filesystem::path folder, std::size_t most = kSavedTestsRead);

  void PromptShown(int row) override;
  bool Work() override;
  std::optional<std::string> Key(std::string_view key) override;
  std::optional<std::string> Wheel(int steps) override;
  std::optional<std::string> Click(int row, int column) override;

  // Takes the list off the screen, for what comes after the prompt.
  void Hide();

 private:
  std::optional<std::string> Move(int delta);
  // Reads until the row is read or no row is left: a key acts on the rows it reaches, in
  // the order it was typed.
  void ReadUpTo(std::size_t index);
  bool Selectable(std::size_t index);
  std::optional<std::string> Highlight(std::size_t index);
  void Draw();
  void ClearRow(int row, int fromColumn);

  ScreenContext ui_;
  SavedTestReader reader_;
  std::optional<std::size_t> highlighted_;
  std::size_t top_ = 0;
  bool shown_ = false;    // drawn on screen now
  bool covered_ = false;  // the prompt came down over the rows: not drawn again
};

// The list beside this program's name prompt, when this run shows one: the data folder's
// saved tests, for a TEMPRIX of one user or a browser session with a folder of its own.
std::optional<SavedTestList> SavedTestListFor(Program& p);

}  // namespace temprix
