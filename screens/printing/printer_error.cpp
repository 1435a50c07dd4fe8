#include "screens/printing/printer_error.h"

#include <string>

#include "platform/cp437.h"

#include "program/print_output.h"
#include "program/program.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

// The box's free row between the fixed lines, one blank kept inside each side of the box.
constexpr int kCauseRow = 11;
constexpr int kCauseColumn = 14;
constexpr size_t kCauseWidth = 52;

// The cause as the screen can show it: code page 437, no control codes, cut to the box.
std::string CauseForScreen(const std::string& utf8) {
  std::string text = Utf8ToCp437(utf8);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  if (text.size() > kCauseWidth) text.resize(kCauseWidth);
  return text;
}

}  // namespace

Next ShowPrinterError(Program& p) {
  // Only a print queue tells why it refused; its line stays while the output is closed.
  std::string cause = p.print.output ? CauseForScreen(p.print.output->RefusalLine()) : "";
  AbandonPrintOutput(p);
  ClearWorkArea(p);
  PlayAttentionCue(p);
  DrawBox(p, 12, 7, 67, 13, 1);
  TextOnHighlight(p);
  WriteLineAt(p, 8, 27, "* * * * * ERROR * * * * *");
  WriteLineAt(p, 10, 14, "Make Sure The Printer Is Turned On and Paper Loaded");
  if (!cause.empty()) WriteLineAt(p, kCauseRow, kCauseColumn, cause);
  WriteLineAt(p, 12, 14, "           Then Press Any Key When Ready");
  TextOnBack(p);
  // Only the keyboard is read here, and the panel clock stands still.
  std::string key;
  while ((key = p.host.Keys().Poll()).empty()) p.host.Idle();
  if (key == "\x1b") {
    p.scope = ErrorScope::General;
    return {Screen::MainMenu};
  }
  return {Screen::StartPrinting};
}

}  // namespace temprix
