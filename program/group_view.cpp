#include "program/group_view.h"

namespace temprix {

GroupView ViewBefore(Next next) {
  switch (next.screen) {
    case Screen::WordGroupLoop:
      return next.entry == kNextGroup ? GroupView::Elsewhere : GroupView::OnScreen;
    case Screen::GroupHelp:
    case Screen::Definitions:
    case Screen::TestInstructions:
    case Screen::FinishTest:  // its revisit question is asked again after a crash
      return GroupView::OnScreen;
    default:
      return GroupView::Elsewhere;
  }
}

}  // namespace temprix
