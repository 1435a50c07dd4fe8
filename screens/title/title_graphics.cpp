#include "screens/title/title_graphics.h"

#include "platform/graphics.h"
#include "program/program.h"
#include "screens/title/title_logo.h"

namespace temprix {

namespace {

constexpr int kBlue = 1;
constexpr int kSecondPalette = 1;

}  // namespace

bool ShowTitleGraphics(Program& p) {
  Console& display = p.host.Display();
  Graphics g;
  g.SetColors(kBlue, kSecondPalette);
  if (!display.ShowGraphics(g)) return false;
  // Each pass is shown as it is drawn, so the logo builds up on the screen.
  for (Graphics::Point corner : LogoCorners()) {
    DrawLogoPass(g, corner);
    display.ShowGraphics(g);
  }
  g.Locate(21, 9);
  g.Print("TEMPRIX  -  Version 1.50S");
  display.ShowGraphics(g);
  return true;
}

void EndTitleGraphics(Program& p) {
  p.host.Display().EndGraphics();
}

}  // namespace temprix
