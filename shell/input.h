#pragma once

namespace temprix {

struct Program;

// Waits for a key, or a click the current screen's click map turns into a key. Leaves the
// upper-cased key in inputKey and its digit value in inputKeyValue.
void WaitForInput(Program& p);
// Waits for any key or mouse button; inputKey holds the key as typed, or empty text.
void WaitAnyKeyOrButton(Program& p);
void MapMouseClick(Program& p);

}  // namespace temprix
