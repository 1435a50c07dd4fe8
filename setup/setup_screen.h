#pragma once
#include <string>

#include "platform/text_screen.h"
#include "setup/config_file.h"
#include "setup/line_field.h"
#include "setup/setup_palette.h"

namespace temprix {

// Everything the editor's screen shows.
struct EditorView {
  const Configuration& values;  // the values listed (with a chosen colour already in them)
  ConfigSource source = ConfigSource::File;
  bool fromTemprix = false;
  int selected = 0;                  // index of the marked item
  const LineField* field = nullptr;  // the value being typed for the marked item
  std::string message;               // a refusal, a question or a note; empty for none
};

// The field that edits an item's value in the list.
inline constexpr int kValueWidth = 25;

// Draws the whole screen: the frame with its panel, the items box, the two buttons, and
// below them the marked item's meaning and values, the message and the keys.
void DrawEditorScreen(TextScreen& screen, SetupPalette& palette, const EditorView& view);

// What a click on a cell of that screen means.
struct ScreenHit {
  enum class Target { None, Item, Save, Leave, Choice };
  Target target = Target::None;
  int index = 0;  // the item, or the choice of the item being edited
};
ScreenHit HitAt(const EditorView& view, int row, int col);

// Where the cursor stands while a value is typed.
int ItemRow(int index);
inline constexpr int kValueColumn = 28;

}  // namespace temprix
