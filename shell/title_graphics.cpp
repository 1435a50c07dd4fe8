#include "shell/title_graphics.h"

namespace temprix {

// No graphics back end yet: the text-mode box stands in.
bool ShowTitleGraphics(Program&) { return false; }
void EndTitleGraphics(Program&) {}

}  // namespace temprix
