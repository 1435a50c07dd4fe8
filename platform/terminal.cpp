#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/graphics_output.h"
#include "platform/terminal_signals.h"
#include "platform/terminfo.h"

namespace temprix {

namespace {

// How long the start-up query waits for the terminal's answers.
constexpr Millis kQueryTimeout{100};

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// Motion without a button is reported only while the mouse cursor is shown, where the
// cursor has to follow the hand; otherwise it would only wake the program for nothing.
constexpr std::string_view kMotionOn = "\x1b[?1003h";
constexpr std::string_view kMotionOff = "\x1b[?1003l\x1b[?1002h";

// The screens leave their last row to the prompt, so a window of the usual 24 rows shows
// all that matters; the last row is then not shown.
constexpr int kLeastRows = TextScreen::kRows - 1;

// A terminal that keeps reporting input and then has none is gone; waiting on it further
// would spin.
constexpr int kEmptyReadsToHangUp = 100;

int PollMillis(Millis m) {
  return static_cast<int>(std::clamp<long long>(m.count(), 0, INT_MAX));
}

WriterStyle StyleOf(const TerminalProfile& p) {
  return {p.depth, p.unicode, p.cursorShapes, p.backColorErase};
}
InputDecoder::Settings DecoderSettingsOf(const TerminalProfile& p) {
  return {p.escDelay, p.utf8Input};
}

}  // namespace

TerminalConsole::TerminalConsole(const Clock& clock) : TerminalConsole(clock, TerminalOptions{}) {}

TerminalConsole::TerminalConsole(const Clock& clock, TerminalOptions options)
    : clock_(clock),
      device_(options.fd >= 0 ? TtyDevice::Borrow(options.fd) : TtyDevice::Open()),
      decoder_(InputDecoder::Settings{}),
      writer_(WriterStyle{}) {
  TerminalEnvironment env = options.environment.value_or(TerminalEnvironment::FromProcess());
  onSignal_ = options.onSignal;
  mode_ = std::make_unique<TtyMode>(device_.In());
  if (device_.Present() && !mode_->Valid()) device_ = TtyDevice::None();
  profile_ = ProfileFromEnvironment(env, device_.Present());
  if (!Headless() && profile_.depth != ColorDepth::None) {
    ApplyTerminfo(profile_, ReadTerminfo(env.term));
  }
  if (!Headless()) {
    if (options.handleSignals) {
      signals_ =
          std::make_unique<TerminalSignals>(device_.Out(), mode_->Found(), mode_->RawSettings());
    }
    mode_->EnterRaw();
    if (options.queryTerminal && env.term != "dumb" && !env.term.empty()) Query();
  }
  std::string early = std::move(earlyBytes_);
  writer_ = TerminalWriter(StyleOf(profile_));
  decoder_ = InputDecoder(DecoderSettingsOf(profile_));
  if (Headless()) return;
  if (querySent_ && !queryAnswered_) decoder_.IgnoreNextCursorReport();
  decoder_.Feed(early, clock_.Now(), early_);
  EnterModes();
  ReadSize();
  if (TooSmall()) AskForRoom();
  UpdateLeaveBytes();
}

void TerminalConsole::AskForRoom() {
  // The xterm window-size request; terminals that do not take it ignore it, and the notice
  // stays until the user makes the room.
  Write("\x1b[8;" + std::to_string(std::max(rows_, TextScreen::kRows)) + ";" +
        std::to_string(std::max(cols_, TextScreen::kCols)) + "t");
}

void TerminalConsole::ToScreen(MouseEvent& m) const {
  // The screen may stand in the middle of the window; a click around it counts at its edge.
  m.x = std::clamp(m.x - writer_.Left() * 8, 0, TextScreen::kCols * 8 - 1);
  m.y = std::clamp(m.y - writer_.Top() * 8, 0, TextScreen::kRows * 8 - 1);
}

TerminalConsole::~TerminalConsole() {
  if (!Headless() && !released_ && !lost_) GiveBack();
  signals_.reset();
}

void TerminalConsole::Query() {
  Write(std::string(TerminalQuery()));
  querySent_ = true;
  std::string got;
  Millis deadline = clock_.Now() + kQueryTimeout;
  for (;;) {
    Millis left = deadline - clock_.Now();
    if (left.count() <= 0) break;
    pollfd p{device_.In(), POLLIN, 0};
    int r = ::poll(&p, 1, PollMillis(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    char buf[256];
    ssize_t n = ::read(device_.In(), buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
    if (ParseQueryAnswers(got).finished) break;
  }
  QueryAnswers answers = ParseQueryAnswers(got);
  ApplyQueryAnswers(profile_, answers);
  queryAnswered_ = answers.probeWidth.has_value();
  earlyBytes_ = std::move(answers.rest);
}

void TerminalConsole::EnterModes() {
  if (!profile_.mouse) return;
  Write(std::string(kMouseOn));
  motionReports_ = false;
}

std::string TerminalConsole::LeaveBytes(Leaving how) const {
  std::string out;
  bool drawn = frame_ && !noticeShown_ && !graphicsShown_;
  bool clear = how == Leaving::BySignal && onSignal_ == SignalEnd::Cleared;
  if (clear) {
    out += "\x1b[0m\x1b[H\x1b[2J";
  } else if (how != Leaving::Normally && drawn && pointer_) {
    // The pointer is the program's, not the screen's: it goes with the program.
    out += writer_.CellBytes(pointer_->row, pointer_->col, pointer_->cell);
  }
  if (profile_.mouse) out += kMouseOff;
  out += "\x1b[0m";
  if (profile_.cursorShapes) out += "\x1b[0 q";
  out += "\x1b[?25h";
  switch (how) {
    case Leaving::Normally:
      // The shell's prompt follows where the program left its cursor.
      if (frame_) {
        auto [row, col] = writer_.ToWindow(frame_->cursorRow, frame_->cursorCol);
        TerminalWriter::AppendCursorTo(out, row, col);
      }
      break;
    case Leaving::BySignal:
      // Wherever the program was, the prompt comes below what the screen shows.
      if (clear) break;  // the clear left the cursor at the top
      if (drawn) {
        TerminalWriter::AppendCursorTo(out, writer_.ToWindow(RowBelowTheScreen(), 1).first, 1);
      } else if (noticeShown_) {
        TerminalWriter::AppendCursorTo(out, 3, 1);
      }
      break;
    case Leaving::Stopping:
      // The shell's "Stopped" goes on the last row; fg repaints the screen.
      TerminalWriter::AppendCursorTo(out, rows_ > 0 ? rows_ : TextScreen::kRows, 1);
      break;
  }
  return out;
}

int TerminalConsole::RowBelowTheScreen() const {
  int last = 0;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      std::uint8_t ch = frame_->At(row, col).ch;
      if (ch != ' ' && ch != 0 && ch != 255) {
        last = row;
        break;
      }
    }
  }
  return std::min(last + 1, TextScreen::kRows);
}

void TerminalConsole::UpdateLeaveBytes() {
  if (!signals_) return;
  std::string onEnd = LeaveBytes(Leaving::BySignal);
  std::string onStop = LeaveBytes(Leaving::Stopping);
  if (onEnd == leftOnEnd_ && onStop == leftOnStop_) return;
  signals_->SetLeaveBytes(onEnd, onStop);
  leftOnEnd_ = std::move(onEnd);
  leftOnStop_ = std::move(onStop);
}

void TerminalConsole::GiveBack() {
  // Modes off and cursor placed; then the line settings, which also drops typed input
  // (mouse reports in flight included) that nobody will read.
  Write(LeaveBytes(Leaving::Normally));
  mode_->Restore();
}

void TerminalConsole::ReadSize() {
  winsize ws{};
  if (::ioctl(device_.Out(), TIOCGWINSZ, &ws) == 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
    pixelWidth_ = ws.ws_xpixel;
    pixelHeight_ = ws.ws_ypixel;
  } else {
    rows_ = cols_ = pixelWidth_ = pixelHeight_ = 0;
  }
  writer_.SetWindow(rows_, cols_);
}

bool TerminalConsole::TooSmall() const {
  // A terminal that reports no size (0 x 0) is taken at its word of being large enough.
  return rows_ > 0 && cols_ > 0 && (rows_ < kLeastRows || cols_ < TextScreen::kCols);
}

void TerminalConsole::ServiceSignals() {
  if (!signals_) return;
  TerminalSignals::Report report = signals_->Take();
  if (!report.resized && !report.resumed) return;
  if (released_) return;  // Reclaim repaints everything anyway
  if (report.resumed) {
    mode_->EnterRaw();
    EnterModes();
    writer_.Invalidate();
    painter_.Forget();
    noticeShown_ = false;
  }
  int rows = rows_, cols = cols_;
  ReadSize();
  if (rows != rows_ || cols != cols_) {
    writer_.Invalidate();
    painter_.Forget();
    noticeShown_ = false;
  }
  Draw();
}

void TerminalConsole::Present(const TextScreen& screen, const MouseDriver& mouse) {
  if (Headless() || lost_) return;
  frame_ = TerminalFrame::Of(screen, mouse);
  pointer_.reset();
  if (mouse.CursorVisible()) {
    int row = std::clamp(mouse.CursorRow(), 1, TextScreen::kRows);
    int col = std::clamp(mouse.CursorColumn(), 1, TextScreen::kCols);
    pointer_ = PointerCell{row, col, screen.At(row, col)};
  }
  wantMotion_ = mouse.CursorVisible();
  if (released_) return;
  ServiceSignals();
  Draw();
}

void TerminalConsole::Draw() {
  if (!frame_ || released_ || lost_ || graphicsShown_) return;
  std::string out;
  if (profile_.mouse && motionReports_ != wantMotion_) {
    out += wantMotion_ ? kMotionOn : kMotionOff;
    motionReports_ = wantMotion_;
  }
  if (TooSmall()) {
    if (!noticeShown_) {
      out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
      out += "Please enlarge the window to at least 80 x " + std::to_string(kLeastRows) + ".";
      TerminalWriter::AppendCursorTo(out, 2, 1);
      out += "It is " + std::to_string(cols_) + " x " + std::to_string(rows_) + " now.";
      noticeShown_ = true;
      writer_.Invalidate();
    }
  } else {
    noticeShown_ = false;
    out += writer_.Render(*frame_);
  }
  Write(out);
  clearPending_ = false;  // every frame after an invalidation begins with a clear
  UpdateLeaveBytes();
}

std::vector<InputEvent> TerminalConsole::Wait(Millis timeout) {
  std::vector<InputEvent> events = std::move(early_);
  early_.clear();
  if (!events.empty()) {
    for (InputEvent& e : events) {
      if (auto* m = std::get_if<MouseEvent>(&e)) ToScreen(*m);
    }
    return events;
  }
  if (Headless() || lost_ || released_) {
    ::poll(nullptr, 0, PollMillis(timeout));
    return {};
  }
  Millis deadline = clock_.Now() + timeout;
  for (;;) {
    Millis now = clock_.Now();
    Millis until = deadline - now;
    if (auto held = decoder_.Deadline()) until = std::min(until, *held - now);
    pollfd fds[2] = {{device_.In(), POLLIN, 0}, {signals_ ? signals_->WakeFd() : -1, POLLIN, 0}};
    int r = ::poll(fds, 2, PollMillis(until));
    now = clock_.Now();
    if (r > 0 && fds[1].revents != 0) {
      const int shown = writer_.ShownRows();
      ServiceSignals();
      // A program that lays its screen out by the rows shown looks again at once.
      if (writer_.ShownRows() != shown) return events;
    }
    if (r > 0 && fds[0].revents != 0) {
      char buf[4096];
      ssize_t n = ::read(device_.In(), buf, sizeof buf);
      if (n > 0) {
        emptyReads_ = 0;
        decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), now, events);
      } else if ((n == 0 && ((fds[0].revents & POLLHUP) || ++emptyReads_ > kEmptyReadsToHangUp)) ||
                 (n < 0 && errno != EINTR && errno != EAGAIN)) {
        lost_ = true;  // the terminal hung up: from now on the program runs headless
      }
    }
    decoder_.Expire(now, events);
    if (TooSmall()) {
      // Positions mean nothing while the screen is not shown.
      std::erase_if(events,
                    [](const InputEvent& e) { return std::holds_alternative<MouseEvent>(e); });
    }
    for (InputEvent& e : events) {
      if (auto* m = std::get_if<MouseEvent>(&e)) ToScreen(*m);
    }
    if (!events.empty()) return events;
    if (lost_) {
      ::poll(nullptr, 0, PollMillis(deadline - now));
      return {};
    }
    if (now >= deadline) return {};
  }
}

void TerminalConsole::Release() {
  if (Headless() || released_ || lost_) return;
  // No picture is left under the child program.
  if (clearPending_) Write("\x1b[0m\x1b[H\x1b[2J");
  clearPending_ = false;
  GiveBack();
  if (signals_) signals_->SetReleased(true);
  released_ = true;
  decoder_.Reset();
}

void TerminalConsole::LentTo(int childPid) {
  if (signals_) signals_->SetChild(childPid);
}

void TerminalConsole::HoldEndWhile(const std::atomic<bool>* busy) {
  if (signals_) signals_->HoldEndWhile(busy);
}

void TerminalConsole::RemoveOnEnd(const std::string& path) {
  if (signals_) signals_->RemoveOnEnd(path);
}

void TerminalConsole::Reclaim() {
  if (Headless() || !released_ || lost_) return;
  mode_->EnterRaw();
  if (signals_) {
    signals_->Take();  // a resize while away is covered by the full repaint
    signals_->SetReleased(false);
  }
  released_ = false;
  EnterModes();
  // A button that came up while the child had the terminal was reported to the child.
  if (profile_.mouse) early_.push_back(MouseEvent{.handedBack = true});
  writer_.Invalidate();
  painter_.Forget();
  noticeShown_ = false;
  ReadSize();
}

void TerminalConsole::Bell() {
  if (Headless() || released_ || lost_) return;
  Write("\a");
}

bool TerminalConsole::ShowGraphics(const Graphics& g) {
  // Below 80x25 the size notice stays up, and the caller shows its text-mode stand-in.
  if (Headless() || released_ || lost_ || TooSmall()) return false;
  GraphicsDisplay display;
  display.sixel = profile_.sixel;
  display.unicode = profile_.unicode;
  display.depth = profile_.depth;
  display.backColorErase = profile_.backColorErase;
  display.cols = cols_, display.rows = rows_;
  display.pixelWidth = pixelWidth_, display.pixelHeight = pixelHeight_;
  std::optional<std::string> bytes = painter_.Bytes(g, display);
  if (!bytes) return false;
  Write(*bytes);
  graphicsShown_ = true;
  return true;
}

void TerminalConsole::EndGraphics() {
  if (!graphicsShown_) return;
  graphicsShown_ = false;
  painter_.Forget();
  // The next Present clears (which takes a sixel image away too) in the screen's own blank
  // and writes every cell in the same write: a clear written now would show the terminal's
  // default black until then, a black frame between the title and the menu in a browser.
  writer_.Invalidate();
  clearPending_ = true;
}

DisplayCaps TerminalConsole::Caps() const {
  DisplayCaps caps;
  caps.color = profile_.depth != ColorDepth::None;
  caps.mouse = profile_.mouse && !Headless();
  caps.unicode = profile_.unicode;
  caps.sixel = profile_.sixel && !Headless();
  return caps;
}

void TerminalConsole::Write(const std::string& bytes) {
  if (bytes.empty() || lost_) return;
  if (!device_.Write(bytes)) lost_ = true;
}

}  // namespace temprix
