#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "core/dialogue/dialogue_line.h"
#include "ui/click_area.h"
#include "ui/screen_context.h"

namespace temprix {

// A question in a box: the box, its lines, and the click map its answers are clicked in.
// Drawn and registered as click areas from this one description, so the two cannot drift.
struct QuestionBox {
  ClickMap map;
  int left, top, right, bottom, style;
  std::span<const DialogueLine> lines;
};

// A notice in a box: the box and its lines, shown until any key or mouse button (the help
// texts, and the refusals that only inform). Its lines are in the order they are written.
struct NoticeBox {
  int left, top, right, bottom, style;
  std::span<const DialogueLine> lines;
};

// Draws the box and, in the highlight colour, its lines in their order, then `more` (texts
// that change from one showing to the next); the key wait that follows takes the question's
// click map. Afterwards the colour is text on back.
void DrawQuestion(ScreenContext ui, const QuestionBox& question,
                  std::span<const DialogueLine> more = {});

// The click areas of the question's answers: each "(K)word" of its answers line, from the
// opening bracket to the word's end, is key K.
void AddAnswerAreas(const QuestionBox& question, std::vector<ClickArea>& areas);

// Draws the notice as a question is drawn, then waits for any key or mouse button. Afterwards the
// colour is text on back.
void ShowNotice(ScreenContext ui, const NoticeBox& notice);

}  // namespace temprix
