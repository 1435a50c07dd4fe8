// What the terminal writer sends: bytes for one changed cell (the panel clock ticking) and
// for a full repaint (after a child program or a resize), in each colour depth.
#include <benchmark/benchmark.h>

#include "platform/terminal_writer.h"

namespace temprix {
namespace {

TerminalFrame FramedScreen() {
  TerminalFrame f;
  for (Cell& c : f.cells) c = Cell{' ', 15, 1};
  for (int col = 1; col <= 79; ++col) {
    f.At(1, col) = Cell{0xCD, 15, 1};
    f.At(23, col) = Cell{0xCD, 15, 1};
  }
  for (int row = 2; row <= 22; ++row) {
    f.At(row, 1) = Cell{0xBA, 15, 1};
    f.At(row, 79) = Cell{0xBA, 15, 1};
  }
  for (int col = 20; col < 60; ++col) f.At(10, col) = Cell{'A', 14, 1};
  f.cursorRow = 23, f.cursorCol = 2;
  return f;
}

void OneChangedCell(benchmark::State& state) {
  TerminalWriter writer({static_cast<ColorDepth>(state.range(0)), true, true});
  TerminalFrame f = FramedScreen();
  writer.Render(f);
  std::size_t bytes = 0;
  std::uint8_t digit = '0';
  for (auto _ : state) {
    digit = digit == '9' ? '0' : static_cast<std::uint8_t>(digit + 1);
    f.At(3, 77) = Cell{digit, 15, 1};
    std::string out = writer.Render(f);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void FullRedraw(benchmark::State& state) {
  TerminalWriter writer({static_cast<ColorDepth>(state.range(0)), true, true});
  TerminalFrame f = FramedScreen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    writer.Invalidate();
    std::string out = writer.Render(f);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// Arguments: ColorDepth (1 Ansi16, 2 Xterm256, 3 TrueColor).
BENCHMARK(OneChangedCell)->Arg(1)->Arg(2)->Arg(3);
BENCHMARK(FullRedraw)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
}  // namespace temprix
