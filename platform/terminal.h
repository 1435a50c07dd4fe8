#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics_output.h"
#include "platform/terminal_input.h"
#include "platform/terminal_profile.h"
#include "platform/terminal_writer.h"
#include "platform/tty_device.h"
#include "platform/tty_mode.h"

namespace temprix {

class TerminalSignals;

// What an end by a signal leaves on the screen, besides the modes switched off: the
// screen with the mouse pointer taken away and the prompt on the row below what it shows
// (the frame), or a cleared screen, for a program that clears it when it ends.
enum class SignalEnd { BelowTheScreen, Cleared };

// How a TerminalConsole finds its terminal; the defaults are the user's.
struct TerminalOptions {
  int fd = -1;  // a terminal to use (not closed); -1: /dev/tty, else stdin/stdout
  std::optional<TerminalEnvironment> environment;  // default: the process's variables
  bool handleSignals = true;  // restore on SIGINT, SIGTERM, crashes; SIGTSTP, SIGWINCH
  bool queryTerminal = true;  // ask the terminal what it can do (at most ~100 ms)
  SignalEnd onSignal = SignalEnd::BelowTheScreen;
};

// The user's terminal as the program's display and input device.
//
// Draws on the normal screen, not the alternate one: what a program leaves on the screen
// when it ends stays there, with the shell's prompt at the text cursor. Raw mode and the
// mouse modes are switched off again on every way out: destruction (also while an
// exception unwinds), the end signals, crashes, and suspension (Ctrl-Z), after which the
// screen is repainted. In a larger window the 80x25 screen stands in the middle, in the
// border colour; in one of 24 rows its last row is left out; below that a notice asks for
// a larger window.
//
// Without any terminal the console runs headless: nothing is drawn, waits just wait.
class TerminalConsole final : public Console {
 public:
  explicit TerminalConsole(const Clock& clock);
  TerminalConsole(const Clock& clock, TerminalOptions options);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  DisplayCaps Caps() const override;
  void Present(const TextScreen& screen, const MouseDriver& mouse) override;
  std::vector<InputEvent> Wait(Millis timeout) override;
  void Release() override;
  void Reclaim() override;
  void LentTo(int childPid) override;
  void HoldEndWhile(const std::atomic<bool>* busy) override;
  void RemoveOnEnd(const std::string& path) override;
  void Bell() override;
  int ShownRows() const override { return writer_.ShownRows(); }
  bool ShowGraphics(const Graphics& g) override;
  void EndGraphics() override;

  bool Headless() const { return !device_.Present(); }
  const TerminalProfile& Profile() const { return profile_; }

 private:
  void Query();
  void EnterModes();
  enum class Leaving { Normally, BySignal, Stopping };
  std::string LeaveBytes(Leaving how) const;
  int RowBelowTheScreen() const;
  void UpdateLeaveBytes();
  void GiveBack();
  void ServiceSignals();
  void ReadSize();
  bool TooSmall() const;
  void AskForRoom();
  void ToScreen(MouseEvent& m) const;
  void Draw();
  void Write(const std::string& bytes);

  const Clock& clock_;
  TerminalProfile profile_;
  TtyDevice device_;
  std::unique_ptr<TtyMode> mode_;
  std::unique_ptr<TerminalSignals> signals_;
  InputDecoder decoder_;
  TerminalWriter writer_;
  std::vector<InputEvent> early_;       // keys typed while the start-up query was answered
  std::optional<TerminalFrame> frame_;  // the last frame presented
  int rows_ = 0, cols_ = 0;             // window size; 0 when the terminal does not say
  bool noticeShown_ = false;
  bool released_ = false;
  bool lost_ = false;                  // the terminal hung up
  std::optional<bool> motionReports_;  // any-motion mouse reports switched on
  bool wantMotion_ = false;
  std::string earlyBytes_;  // bytes read with the query's answers, for the decoder
  bool querySent_ = false;
  bool queryAnswered_ = false;
  int emptyReads_ = 0;
  SignalEnd onSignal_ = SignalEnd::BelowTheScreen;
  std::string leftOnEnd_, leftOnStop_;  // the leave bytes the signal handlers hold
  // The cell under the mouse pointer as the screen has it, while the pointer is shown.
  struct PointerCell {
    int row, col;
    Cell cell;
  };
  std::optional<PointerCell> pointer_;

  // The window in pixels (0 when the terminal does not say), for sizing pictures.
  int pixelWidth_ = 0, pixelHeight_ = 0;
  // A picture of the graphics mode is shown in place of the cells.
  bool graphicsShown_ = false;
  bool clearPending_ = false;  // the picture is over; the next frame clears it away
  // What the graphics mode last showed, so that each pass sends only what it changed.
  GraphicsPainter painter_;
};

}  // namespace temprix
