#pragma once
#include "plain/plain_dialogue.h"
#include "platform/console.h"

namespace temprix {

// The console under plain mode: nothing is drawn, no key or click ever comes (answers are
// lines, read by the dialogue), and the bell is the bell character among the lines.
class PlainConsole final : public Console {
 public:
  explicit PlainConsole(PlainDialogue& dialogue) : dialogue_(dialogue) {}
  DisplayCaps Caps() const override { return {false, false, true, false}; }
  void Present(const TextScreen&, const MouseDriver&) override {}
  std::vector<InputEvent> Wait(Millis) override { return {}; }
  // A child program writes to the same output: what is said so far goes out first.
  void Release() override { dialogue_.Flush(); }
  void Reclaim() override {}
  void Bell() override { dialogue_.Bell(); }

 private:
  PlainDialogue& dialogue_;
};

}  // namespace temprix
