#include "screens/files/name_prompt.h"

#include <algorithm>
#include <optional>

#include "core/files/file_names.h"
#include "platform/dos_names.h"
#include "program/program.h"
#include "screens/files/saved_test_list.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/line_input.h"

namespace temprix {

std::string AskFileName(Program& p, std::string_view title, int titleColumn,
                        SavedTests savedTests) {
  WriteLineAt(p, 7, titleColumn, title);
  DrawBox(p, 17, 9, 62, 16, 1);
  TextOnHighlight(p);
  WriteLineAt(p, 10, 19, "Enter A File Name ( 8 Or Less Characters )");
  WriteLineAt(p, 11, 19, "   Press  [Enter]  To Use Current Name");
  WriteLineAt(p, 12, 19, "   Type  (EXIT) To Return To Main Menu");
  std::string prompt = "Enter File Name [" + p.fileBaseName + "]: ";
  TextScreen& s = p.host.Screen();
  s.Locate(15, 19);
  // The typed name stays inside the box (its right edge is column 62): a longer line would
  // run over the frame and stay there on every later screen.
  constexpr int kLastColumn = 61;
  int room = kLastColumn - (19 + static_cast<int>(prompt.size()) + 2) + 1;
  std::optional<SavedTestList> list =
      savedTests == SavedTests::Listed ? SavedTestListFor(p) : std::nullopt;
  std::string entry =
      ToUpperAscii(TrimBlanks(InputItem(p, prompt, std::max(room, 1), list ? &*list : nullptr)));
  // A question or the next screen comes over the rows the list stood on.
  if (list) list->Hide();
  TextOnBack(p);
  return entry;
}

}  // namespace temprix
