/*
 * Draws the configuration editor's screen from an EditorView and tells what a click on it means.
 * DrawEditorScreen paints in layers: the frame clears the screen, the panel, items box, buttons
 * and notes go over it, then the text rows at the bottom, and last the cursor. HitAt goes the
 * other way, from a cell to an item, a button or a choice, through the same constants and helpers
 * (ItemRow, ChoiceCells), so that a change of layout moves both. The functions keep no state of
 * their own between calls; the view brings it all.
 */
#include "setup/setup_screen.h"

#include <vector>

#include "setup/config_items.h"
#include "setup/setup_draw.h"
#include "ui/draw_box.h"

namespace temprix {

namespace {

// The frame: TEMPRIX's double border round rows 1 to 23, with a two-cell panel on rows 2
// and 3 (title and file on the left, where SETUP was started from on the right).
constexpr int kPanelSplit = 57;
// The items box and, to its right, the two buttons.
constexpr int kListLeft = 3, kListTop = 5, kListRight = 54, kListBottom = 17;
// Screen columns, counted from 1. The mark column lies just left of kValueColumn (28) and holds
// "!" for an unusable value or "[" while the item is edited.
constexpr int kKeyColumn = 5, kLabelColumn = 8, kMarkColumn = 27;
constexpr int kButtonLeft = 58, kButtonRight = 75;
constexpr int kSaveTop = 5, kLeaveTop = 9;
// Below the box: meaning, values, message, keys.
constexpr int kMeaningRow = 19, kValuesRow = 20, kMessageRow = 21, kKeysRow = 22;
// Columns 4 to 78, right up to the border at column 79. The longest line in KeysText fills exactly
// these 75 cells, so one more character there would be cut by Fit.
constexpr int kTextColumn = 4, kTextWidth = 75;

constexpr char kPointer = '\x10';

// Cuts as well as pads: the result has exactly the given width, so a text drawn with it can
// neither leave old cells behind nor run over the border.
std::string Fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// An odd spare cell goes to the right. "(S)ave & Leave" has 14 characters, so in 16 cells it gets
// one blank on each side; a text wider than the field starts at its left edge and loses its end.
std::string Centered(std::string_view text, std::size_t width) {
  std::size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
  return Fit(std::string(left, ' ') + std::string(text), width);
}

void DrawFrame(TextScreen& s, SetupPalette& palette) {
  palette.TextOnBack();
  s.Cls();
  // Builds one 79-cell row with its ends at columns 1 and 79 and the divider at column 57. Below
  // the panel the divider cell is passed as a blank or as plain border.
  auto line = [](char l, char mid, char r, char fill) {
    std::string row(79, fill);
    row.front() = l;
    row[kPanelSplit - 1] = mid;
    row.back() = r;
    return row;
  };
  PutText(s, 1, 1, line('\xC9', '\xCB', '\xBB', '\xCD'));
  PutText(s, 2, 1, line('\xBA', '\xBA', '\xBA', ' '));
  PutText(s, 3, 1, line('\xBA', '\xBA', '\xBA', ' '));
  PutText(s, 4, 1, line('\xCC', '\xCA', '\xB9', '\xCD'));
  for (int r = 5; r <= 22; ++r) PutText(s, r, 1, line('\xBA', ' ', '\xBA', ' '));
  PutText(s, 23, 1, line('\xC8', '\xCD', '\xBC', '\xCD'));
}

std::string_view SourceText(ConfigSource source) {
  switch (source) {
    case ConfigSource::File:
      return "Settings of TEMPRIX.CFG";
    case ConfigSource::Missing:
      return "No TEMPRIX.CFG yet: the default settings";
    case ConfigSource::Unreadable:
      return "TEMPRIX.CFG is incomplete: the default settings";
  }
  // Reached only by a value outside the three enumerators; Centered then turns the empty text into
  // a blank line.
  return {};
}

void DrawPanel(TextScreen& s, const EditorView& view) {
  // The cells between the borders: 55 on the left (columns 2 to 56) and 21 on the right (columns
  // 58 to 78).
  constexpr std::size_t kLeftWidth = kPanelSplit - 2, kRightWidth = 79 - kPanelSplit - 1;
  PutText(s, 2, 2, Centered("TEMPRIX SETUP  -  Configuration Editor", kLeftWidth));
  PutText(s, 3, 2, Centered(SourceText(view.source), kLeftWidth));
  PutText(s, 2, kPanelSplit + 1,
          Centered(view.fromTemprix ? "Started from TEMPRIX" : "Started on its own", kRightWidth));
  PutText(s, 3, kPanelSplit + 1,
          Centered(view.fromTemprix ? "and goes back to it" : "Leaving ends SETUP", kRightWidth));
}

// The list value of an item: what the file holds, "" for the program folder, and a long
// folder cut with "..." (the field shows it whole while it is edited).
std::string ListValue(const Configuration& values, ConfigItem item) {
  std::string text = ItemText(values, item);
  if (item == ConfigItem::DataPath && text.empty()) return "\"\" (the program folder)";
  // The dots count towards the width: a folder of 30 characters shows its first 22 and "...",
  // which makes 25.
  if (text.size() > static_cast<std::size_t>(kValueWidth))
    text = text.substr(0, kValueWidth - 3) + "...";
  return text;
}

void DrawItems(TextScreen& s, SetupPalette& palette, const EditorView& view) {
  DrawBoxWith(s, palette, kListLeft, kListTop, kListRight, kListBottom, 2);
  for (int i = 0; i < kConfigItemCount; ++i) {
    ConfigItem item = kConfigItems[i];
    const ItemDescription& d = Describe(item);
    bool marked = i == view.selected;
    // The marked item stands out in the screen's colours, and by its pointer without them.
    if (marked) {
      palette.TextOnBack();
    } else {
      palette.TextOnHighlight();
    }
    // The row is put together in memory and written in one piece, so the marked item's colours
    // cover all 50 cells between the borders, blanks included.
    std::string row(kListRight - kListLeft - 1, ' ');
    if (marked) row[0] = kPointer;
    // Turns a screen column into an index: column 4 is row[0], so the key at column 5 goes to
    // row[1]. A text running past column 53 would lengthen the row and overwrite the box's border.
    auto place = [&row](int col, std::string_view text) {
      row.replace(col - kListLeft - 1, text.size(), text);
    };
    place(kKeyColumn, std::string(1, d.key));
    place(kLabelColumn, d.label);
    // While the item is edited, the "[" below replaces this mark in the same cell.
    if (!HoldsUsableValue(view.values, item)) place(kMarkColumn, "!");
    if (marked && view.field) {
      place(kMarkColumn, "[");
      // Padding to the full 25 cells keeps the "]" in column 53, the last one inside the box,
      // however short the typed value is.
      place(kValueColumn, Fit(view.field->Visible(), kValueWidth));
      place(kValueColumn + kValueWidth, "]");
    } else {
      place(kValueColumn, ListValue(view.values, item));
    }
    PutText(s, ItemRow(i), kListLeft + 1, row);
  }
  palette.TextOnBack();
}

void DrawButton(TextScreen& s, SetupPalette& palette, int top, std::string_view label) {
  DrawBoxWith(s, palette, kButtonLeft, top, kButtonRight, top + 2, 1);
  palette.TextOnHighlight();
  // The 16 cells between the side borders; the label row is the middle one of the box's three.
  int inside = kButtonRight - kButtonLeft - 1;
  PutText(s, top + 1, kButtonLeft + 1, Centered(label, inside));
  palette.TextOnBack();
}

void DrawSideNotes(TextScreen& s, const EditorView& view) {
  const std::vector<std::string_view> notes =
      view.fromTemprix ? std::vector<std::string_view>{"TEMPRIX takes the", "saved settings as",
                                                       "soon as SETUP ends."}
                       : std::vector<std::string_view>{"TEMPRIX and DOCPAGE", "take the saved",
                                                       "settings at start."};
  int row = 13;
  for (std::string_view note : notes) PutText(s, row++, kButtonLeft, note);
  PutText(s, 17, kButtonLeft, "Right button: Enter");
  PutText(s, 18, kButtonLeft, "Both buttons: Esc");
}

// The choices of the item being edited, as " value " cells one blank apart, with the one in
// the field in brackets.
struct ChoiceCell {
  int col;
  int width;
};

// Used for drawing and for clicks alike, so both agree on the cells. Choices of three and two
// characters, for instance, take columns 4 to 8 and 10 to 13, with column 9 as the gap.
std::vector<ChoiceCell> ChoiceCells(ConfigItem item) {
  std::vector<ChoiceCell> cells;
  int col = kTextColumn;
  for (const std::string& choice : Choices(item)) {
    int width = static_cast<int>(choice.size()) + 2;
    cells.push_back({col, width});
    col += width + 1;
  }
  return cells;
}

// True only while a value is being edited and its item has a list of choices. The callers rely on
// this before they use view.field or the choice cells.
bool ChoosingFromList(const EditorView& view) {
  return view.field && !Choices(kConfigItems[view.selected]).empty();
}

void DrawChoices(TextScreen& s, SetupPalette& palette, const EditorView& view) {
  ConfigItem item = kConfigItems[view.selected];
  const std::vector<std::string>& choices = Choices(item);
  std::vector<ChoiceCell> cells = ChoiceCells(item);
  // The choices are compared with the checked value, not with the raw text of the field. While the
  // text is not accepted, no choice is in brackets.
  CheckedValue typed = CheckValue(item, view.field->Text());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    bool current = typed.accepted && typed.value == choices[i];
    if (current) {
      palette.TextOnHighlight();
    } else {
      palette.TextOnBack();
    }
    PutText(s, kValuesRow, cells[i].col,
            (current ? "[" : " ") + choices[i] + (current ? "]" : " "));
  }
  palette.TextOnBack();
}

std::string_view KeysText(const EditorView& view) {
  if (!view.field) {
    return "Letter, click or \x18\x19 and Enter: change an item   S: save   Esc: leave";
  }
  if (ChoosingFromList(view)) {
    return "Type, or choose with \x1B \x1A, the wheel or a click   Enter: take it   Esc: undo";
  }
  return "Type a new folder or edit it (\x1B \x1A Del)   Enter: take it   Esc: undo";
}

}  // namespace

int ItemRow(int index) {
  // Item 0 stands on row 6, just below the top border. The bottom border on row 17 leaves rows 6
  // to 16, so the box has room for eleven items.
  return kListTop + 1 + index;
}

void DrawEditorScreen(TextScreen& s, SetupPalette& palette, const EditorView& view) {
  DrawFrame(s, palette);
  DrawPanel(s, view);
  DrawItems(s, palette, view);
  DrawButton(s, palette, kSaveTop, "(S)ave & Leave");
  DrawButton(s, palette, kLeaveTop, "Esc: No Saving");
  DrawSideNotes(s, view);

  const ItemDescription& d = Describe(kConfigItems[view.selected]);
  PutText(s, kMeaningRow, kTextColumn, Fit(std::string(d.meaning), kTextWidth));
  // DrawChoices reads view.field without a test of its own, so it may run only behind this check.
  if (ChoosingFromList(view)) {
    DrawChoices(s, palette, view);
  } else {
    PutText(s, kValuesRow, kTextColumn, Fit(std::string(d.allowed), kTextWidth));
  }
  PutText(s, kMessageRow, kTextColumn, Fit(view.message, kTextWidth));
  PutText(s, kKeysRow, kTextColumn, Fit(std::string(KeysText(view)), kTextWidth));

  if (view.field) {
    // Done after all the drawing, so that no later output moves the cursor away from the typing
    // position.
    s.Locate(ItemRow(view.selected), kValueColumn + view.field->CursorColumn());
    s.SetCursorShape(CursorShape::Underline);
  } else {
    s.SetCursorShape(CursorShape::Hidden);
  }
}

ScreenHit HitAt(const EditorView& view, int row, int col) {
  using Target = ScreenHit::Target;
  // The borders do not count as part of an item. A click on row 8 inside the box gives index 2.
  if (col > kListLeft && col < kListRight && row >= ItemRow(0) && row < ItemRow(kConfigItemCount)) {
    return {Target::Item, row - ItemRow(0)};
  }
  if (col > kButtonLeft && col < kButtonRight) {
    // Only the label row between the side borders answers, not the box's top and bottom lines.
    if (row == kSaveTop + 1) return {Target::Save, 0};
    if (row == kLeaveTop + 1) return {Target::Leave, 0};
  }
  if (row == kValuesRow && ChoosingFromList(view)) {
    std::vector<ChoiceCell> cells = ChoiceCells(kConfigItems[view.selected]);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // The right end is exclusive, so the blank between two choices hits neither and falls
      // through to Target::None.
      if (col >= cells[i].col && col < cells[i].col + cells[i].width) {
        return {Target::Choice, static_cast<int>(i)};
      }
    }
  }
  return {};
}

}  // namespace temprix
