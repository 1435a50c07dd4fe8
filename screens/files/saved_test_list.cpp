/*
 * Keeps a five-row window on the saved tests below the name prompt and turns keys, wheel steps and
 * clicks into a name for that prompt. Work reads the folder in small batches, while Move and Click
 * read further at once when they need a row not read yet. Both end in Highlight, which scrolls the
 * window, redraws it and returns the name. Once the prompt has come down over the rows, covered_
 * stays set and stops drawing, reading and moving for good.
 */
#include "screens/files/saved_test_list.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/keyboard.h"
#include "program/program.h"
#include "ui/colors.h"

namespace temprix {

namespace {

// Small batches, so that Work returns soon and the wait for keys goes on between them.
constexpr std::size_t kReadAtOnce = 16;
constexpr char kMarker = '\x10';  // a right-pointing triangle before the highlighted row
constexpr char kMoreAbove = '\x18', kMoreBelow = '\x19';

// Cuts or pads to exactly width characters, which keeps the columns aligned and lets a new row
// fully overwrite the old one.
std::string Fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The marker's cell, a blank, then the name, the taker, the date and the progress.
std::string RowText(const SavedTest& t, bool highlighted, bool read) {
  std::string line = highlighted ? std::string(1, kMarker) + " " : "  ";
  line += Fit(t.baseName, 8) + "  ";
  if (t.isTest) {
    line += Fit(t.takerName, 26) + "  " + Fit(t.testDate, 10) + "  " + SavedTestProgress(t);
  } else if (read) {
    line += kNotATest;
  }
  // The row is 75 - 8 = 67 cells wide. Marker, name, taker and date with their gaps use 52, so 15
  // are left for the progress. Column 75 stays free for the scroll arrow.
  return Fit(line, SavedTestList::kRightColumn - SavedTestList::kLeftColumn);
}

}  // namespace

SavedTestList::SavedTestList(ScreenContext ui, std::filesystem::path folder, std::size_t most)
    : ui_(ui), reader_(std::move(folder), most) {}

void SavedTestList::PromptShown(int row) {
  if (row < kTopRow) {
    if (!covered_) Draw();
    return;
  }
  // "Redo from start" has brought the prompt down over the list: what stands of the list
  // beside the notice and under the new prompt goes, and it stays off.
  covered_ = true;
  // With the prompt now on row 19, row 18 is cleared from column 16 on, sparing the start of the
  // notice, and rows 19 to 22 are cleared whole.
  shown_ = false;
  for (int r = kTopRow; r < kTopRow + kRows; ++r) {
    if (r == row - 1) ClearRow(r, 16);
    if (r >= row) ClearRow(r, kLeftColumn);
  }
}

bool SavedTestList::Work() {
  if (covered_ || reader_.Done()) return false;
  reader_.ReadSome(kReadAtOnce);
  Draw();
  return !reader_.Done();
}

std::optional<std::string> SavedTestList::Key(std::string_view key) {
  // Only two-character keys that begin with a zero character are for the list; the rest return
  // nullopt, as do keys it doesn't know.
  if (covered_ || key.size() != 2 || key[0] != '\0') return std::nullopt;
  switch (key[1]) {
    case scan::kDown:
      return Move(1);
    case scan::kUp:
      return Move(-1);
    case scan::kPgDn:
      return Move(kRows);
    case scan::kPgUp:
      return Move(-kRows);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> SavedTestList::Wheel(int steps) {
  if (covered_) return std::nullopt;
  std::optional<std::string> name;
  for (int i = 0; i < std::abs(steps); ++i) {
    // A step that finds no test leaves the name from an earlier step standing.
    if (auto moved = Move(steps > 0 ? 1 : -1)) name = moved;
  }
  return name;
}

std::optional<std::string> SavedTestList::Click(int row, int column) {
  if (!shown_ || row < kTopRow || row >= kTopRow + kRows || column < kLeftColumn ||
      column > kRightColumn) {
    return std::nullopt;
  }
  // With top_ at 3, a click on row 20 means index 3 + (20 - 18) = 5.
  std::size_t index = top_ + static_cast<std::size_t>(row - kTopRow);
  if (!Selectable(index)) return std::nullopt;
  return Highlight(index);
}

void SavedTestList::Hide() {
  if (!shown_) return;
  for (int r = kTopRow; r < kTopRow + kRows; ++r) ClearRow(r, kLeftColumn);
  shown_ = false;
}

void SavedTestList::ReadUpTo(std::size_t index) {
  while (!reader_.Done() && (reader_.Rows().empty() || reader_.RowsRead() <= index)) {
    reader_.ReadSome(kReadAtOnce);
  }
}

bool SavedTestList::Selectable(std::size_t index) {
  // Reading comes first, because isTest counts only once the file has been read. An index past the
  // end gives false.
  ReadUpTo(index);
  return index < reader_.Rows().size() && reader_.Rows()[index].isTest;
}

std::optional<std::string> SavedTestList::Move(int delta) {
  ReadUpTo(0);
  const std::size_t count = reader_.Rows().size();
  if (count == 0) return std::nullopt;
  // With nothing highlighted, Down starts just above the newest and Up has nowhere to go.
  if (!highlighted_ && delta < 0) return std::nullopt;
  long from = highlighted_ ? static_cast<long>(*highlighted_) : -1;
  // From row 2 of 10, PgDn aims at 7. If 7 is no test, 8 and 9 are tried, then 6 down to 3. With
  // no highlight, from is -1, so Down aims at 0 and PgDn at 4.
  long target = std::clamp(from + delta, 0L, static_cast<long>(count) - 1);
  const long step = delta > 0 ? 1 : -1;
  // Past a file that is no test in the direction of the move, else back to the nearest
  // test short of where the move began.
  for (long i = target; i >= 0 && i < static_cast<long>(count); i += step) {
    if (Selectable(static_cast<std::size_t>(i))) return Highlight(static_cast<std::size_t>(i));
  }
  for (long i = target - step; i != from && i >= 0 && i < static_cast<long>(count); i -= step) {
    if (Selectable(static_cast<std::size_t>(i))) return Highlight(static_cast<std::size_t>(i));
  }
  return std::nullopt;
}

std::optional<std::string> SavedTestList::Highlight(std::size_t index) {
  highlighted_ = index;
  if (index < top_) top_ = index;
  // Scrolls just far enough: index 7 with top_ at 0 gives top_ = 3, so rows 3 to 7 show and the
  // highlight is at the bottom.
  if (index >= top_ + kRows) top_ = index + 1 - kRows;
  Draw();
  return reader_.Rows()[index].baseName;
}

void SavedTestList::Draw() {
  if (covered_ || !reader_.Listed()) return;
  TextScreen& s = ui_.host.Screen();
  // The user is typing in the prompt meanwhile, so cursor and colours are saved here and put back
  // at the end.
  const int row = s.CursorRow(), col = s.CursorCol();
  const int fg = s.Foreground(), bg = s.Background();
  const std::vector<SavedTest>& rows = reader_.Rows();
  for (int r = 0; r < kRows; ++r) {
    std::size_t index = top_ + static_cast<std::size_t>(r);
    // An empty highlighted_ equals no index, so no row is marked at first.
    bool highlighted = highlighted_ == index;
    if (highlighted) {
      TextOnHighlight(ui_);
    } else {
      TextOnBack(ui_);
    }
    std::string text;
    if (index < rows.size()) {
      text = RowText(rows[index], highlighted, index < reader_.RowsRead());
    } else if (index == 0 && reader_.Done()) {
      text = Fit("  (no saved tests)", kRightColumn - kLeftColumn);
    } else {
      text = std::string(kRightColumn - kLeftColumn, ' ');
    }
    s.Locate(kTopRow + r, kLeftColumn);
    s.Print(text);
    // The arrow's cell keeps the background colours even beside the highlighted row.
    TextOnBack(ui_);
    char more = ' ';
    if (r == 0 && top_ > 0) more = kMoreAbove;
    if (r == kRows - 1 && top_ + kRows < rows.size()) more = kMoreBelow;
    s.Print(std::string(1, more));
  }
  SetColors(ui_, fg, bg);
  s.Locate(row, col);
  shown_ = true;
}

void SavedTestList::ClearRow(int row, int fromColumn) {
  TextScreen& s = ui_.host.Screen();
  const int cursorRow = s.CursorRow(), cursorCol = s.CursorCol();
  const int fg = s.Foreground(), bg = s.Background();
  TextOnBack(ui_);
  s.Locate(row, fromColumn);
  // The +1 takes in the arrow's column: from column 8 that is 68 cells.
  s.Print(std::string(static_cast<std::size_t>(kRightColumn - fromColumn + 1), ' '));
  SetColors(ui_, fg, bg);
  s.Locate(cursorRow, cursorCol);
}

std::optional<SavedTestList> SavedTestListFor(Program& p) {
  if (!SavedTestsShown(p.host.Files())) return std::nullopt;
  try {
    return SavedTestList(p, p.host.Files().ToHost(p.config.dataPath));
  } catch (const HostError&) {
    return std::nullopt;  // a data path on no drive lists nothing
  }
}

}  // namespace temprix
