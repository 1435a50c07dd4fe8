// The title screen on the headless machine: the logo in the graphics mode where the
// display has one, the text box where it has none, the 2-second hold and what follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/graphics.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/screen_table.h"
#include "screens/title/title_logo.h"
#include "screens/title/title_screen.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

using testing::ScriptEnded;
using testing::TestMachine;

// The scripted console with a graphics mode: it keeps every picture shown and when.
class PictureConsole final : public Console {
 public:
  PictureConsole(testing::ScriptedConsole& inner, const FakeClock& clock)
      : inner_(inner), clock_(clock) {}

  DisplayCaps Caps() const override { return inner_.Caps(); }
  void Present(const TextScreen& screen, const MouseDriver& mouse) override {
    inner_.Present(screen, mouse);
  }
  std::vector<InputEvent> Wait(Millis timeout) override { return inner_.Wait(timeout); }
  void Release() override { inner_.Release(); }
  void Reclaim() override { inner_.Reclaim(); }
  bool ShowGraphics(const Graphics& g) override {
    pictures.push_back(g);
    if (!shownAt) shownAt = clock_.Now();
    lastShownAt = clock_.Now();
    return true;
  }
  void EndGraphics() override {
    ++ends;
    endedAt = clock_.Now();
  }

  std::vector<Graphics> pictures;
  std::optional<Millis> shownAt, lastShownAt, endedAt;
  int ends = 0;

 private:
  testing::ScriptedConsole& inner_;
  const FakeClock& clock_;
};

// A test machine whose display has the graphics mode.
struct GraphicsMachine {
  TestMachine m;
  PictureConsole console{m.console, m.clock};
  Host host{console, m.clock, m.sound, m.files, m.commands};
};

bool Covers(const Graphics& later, const Graphics& earlier) {
  for (std::size_t i = 0; i < earlier.Pixels().size(); ++i) {
    if (earlier.Pixels()[i] != 0 && later.Pixels()[i] != earlier.Pixels()[i]) return false;
  }
  return true;
}

TEST(TitleScreen, LogoIsDrawnPassByPassAndHeldTwoSeconds) {
  GraphicsMachine g;
  Program p(g.host);
  // A key and a click meanwhile shorten nothing, and the key stays queued.
  g.m.console.After(Millis(300)).Key("x").After(Millis(300)).Click(5, 5);
  ShowTitleScreen(p);

  PictureConsole& c = g.console;
  // The cleared mode, each of the eleven passes, then the version line.
  ASSERT_EQ(c.pictures.size(), 1u + kLogoPasses + 1u);
  const Graphics& blank = c.pictures.front();
  EXPECT_EQ(blank.VgaColorOf(0), 1);
  EXPECT_EQ(blank.VgaColorOf(3), 15);
  EXPECT_TRUE(
      std::all_of(blank.Pixels().begin(), blank.Pixels().end(), [](auto v) { return v == 0; }));
  Graphics expected;
  expected.SetColors(1, 1);
  for (std::size_t k = 0; k < kLogoPasses; ++k) {
    DrawLogoPass(expected, LogoCorners()[k]);
    EXPECT_EQ(c.pictures[k + 1].Pixels(), expected.Pixels()) << "pass " << k + 1;
    EXPECT_TRUE(Covers(c.pictures[k + 1], c.pictures[k])) << "pass " << k + 1 << " erased";
  }
  const Graphics& last = c.pictures.back();
  std::string version;
  for (int col = 9; col <= 33; ++col) version += last.TextAt(21, col);
  EXPECT_EQ(version, "TEMPRIX  -  Version 1.50S");
  EXPECT_EQ(last.TextAt(21, 8), 0);
  EXPECT_EQ(last.TextAt(21, 34), 0);

  // No pause between the passes; then the 2-second hold, then back to text.
  EXPECT_EQ(*c.lastShownAt, *c.shownAt);
  ASSERT_TRUE(c.endedAt.has_value());
  EXPECT_GE(*c.endedAt - *c.shownAt, Millis(2000));
  EXPECT_LT(*c.endedAt - *c.shownAt, Millis(3000));
  EXPECT_EQ(c.ends, 1);

  // The text mode: blank (no fallback box) in yellow on blue.
  const TextScreen& s = g.host.Screen();
  EXPECT_EQ(s.RowText(11), std::string(80, ' '));
  EXPECT_EQ(s.Foreground(), 14);
  EXPECT_EQ(s.Background(), 1);
  EXPECT_EQ(s.Border(), 1);
  EXPECT_EQ(g.host.Keys().Poll(), "x");
}

TEST(TitleScreen, FallbackBoxWhenTheDisplayHasNoGraphicsMode) {
  TestMachine m;  // the scripted console refuses the graphics mode
  Program p(m.host);
  std::optional<std::string> box;
  std::optional<Millis> boxShownAt;
  m.console.onPresent = [&](const TextScreen& s, Millis now) {
    if (box) return;
    boxShownAt = now;
    box = "";
    for (int r = 9; r <= 13; ++r) *box += s.RowText(r, 7, 74) + "\n";
  };
  m.console.After(Millis(500)).Key("q");
  ShowTitleScreen(p);

  ASSERT_TRUE(box.has_value());
  const std::string line = "      TEMPRIX  -  Version 1.50S  -  The Temperament Profile     ";
  ASSERT_EQ(line.size(), 64u);
  EXPECT_EQ(*box, std::string(68, ' ') + "\n" +                        //
                      " \xDA" + std::string(64, '\xC4') + "\xBF \n" +  //
                      " \xB3" + line + "\xB3 \n" +                     //
                      " \xC0" + std::string(64, '\xC4') + "\xD9 \n" +  //
                      std::string(68, ' ') + "\n");
  EXPECT_GE(m.clock.Now() - *boxShownAt, Millis(2000));
  EXPECT_EQ(m.host.Screen().Foreground(), 14);
  EXPECT_EQ(m.host.Screen().Background(), 1);
  EXPECT_EQ(m.host.Keys().Poll(), "q");
}

TEST(TitleScreen, KeyTypedDuringTheLogoReachesTheMainMenu) {
  GraphicsMachine g;
  Program p(g.host);
  // "E" typed a second into the title ends the program at the main menu.
  g.m.console.After(Millis(1000)).Key("E");
  bool ended = false;
  try {
    RunScreens(p, {Screen::StartUp});
    ended = true;
  } catch (const ScriptEnded&) {
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(g.console.ends, 1);
  EXPECT_GE(g.m.clock.Now(), Millis(2000));
  // The main menu's frame was drawn after the title, in text mode.
  EXPECT_EQ(g.host.Screen().At(1, 1).ch, 0xC9);
}

}  // namespace
}  // namespace temprix
