/*
 * Draws boxed questions and notices from lists of dialogue lines, and scans a question's lines for
 * the answers that can be clicked. DrawQuestion returns without waiting, while ShowNotice holds
 * until a key or button.
 */
#include "ui/question_box.h"

#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

void DrawQuestion(ScreenContext ui, const QuestionBox& q, std::span<const DialogueLine> more) {
  DrawBox(ui, q.left, q.top, q.right, q.bottom, q.style);
  TextOnHighlight(ui);
  for (const DialogueLine& line : q.lines) WriteLineAt(ui, line.row, line.col, line.text);
  for (const DialogueLine& line : more) WriteLineAt(ui, line.row, line.col, line.text);
  TextOnBack(ui);
}

void ShowNotice(ScreenContext ui, const NoticeBox& n) {
  DrawBox(ui, n.left, n.top, n.right, n.bottom, n.style);
  TextOnHighlight(ui);
  for (const DialogueLine& line : n.lines) WriteLineAt(ui, line.row, line.col, line.text);
  TextOnBack(ui);
  WaitAnyKeyOrButton(ui);
}

void AddAnswerAreas(const QuestionBox& q, std::vector<ClickArea>& areas) {
  for (const DialogueLine& line : q.lines) {
    if (!line.answers) continue;
    std::string_view text = line.text;
    for (size_t open = text.find('('); open != std::string_view::npos;
         open = text.find('(', open + 1)) {
      // Only a bracket around exactly one character marks an answer; others are passed over.
      if (open + 2 >= text.size() || text[open + 2] != ')') continue;
      size_t end = text.find(' ', open);
      if (end == std::string_view::npos) end = text.size();
      // For "(Y)es (N)o" at column 30, the areas are columns 30 to 34 and 36 to 39.
      int from = line.col + static_cast<int>(open);
      int to = line.col + static_cast<int>(end) - 1;
      // The key is a view into the line's text, which must therefore outlive the areas.
      areas.push_back({q.map, line.row, line.row, from, to, text.substr(open + 1, 1)});
    }
  }
}

}  // namespace temprix
