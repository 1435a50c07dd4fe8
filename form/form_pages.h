#pragma once
#include <string>
#include <vector>

#include "form/form_groups.h"

namespace temprix {

// The lines a form page holds at most, its form-feed line included: as many as a page of
// the score sheet, so the form prints on any printer the reports print on.
inline constexpr int kFormPageLines = 60;

// The blank answer form in code page 437, printed as the reports are (CR LF line ends, a
// form-feed line ending each page): a heading, lines for the name and the date, the
// instructions for paper, then every group with its number and its four words, each with
// its number and a box to tick; groups 1 to 20 under "STRENGTHS", 21 to 40 under
// "WEAKNESSES", and a page never breaks inside a group. With definitions, pages with every
// word's entry follow ("*" shown as a comma). Nothing on it tells the answer key.
std::string FormText(const std::vector<FormGroup>& groups, bool definitions);

}  // namespace temprix
