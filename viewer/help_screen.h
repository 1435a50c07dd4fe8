#pragma once
#include "platform/host.h"

namespace temprix {

// Shows the viewer's keys over rows 2 to 24, in the colours already set, and waits for any
// keyboard key. The caller draws the page again.
void ShowHelpScreen(Host& host);

}  // namespace temprix
