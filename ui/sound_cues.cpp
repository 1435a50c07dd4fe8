#include "ui/sound_cues.h"

#include <array>

namespace temprix {

namespace {
void Play(ScreenContext ui, const std::array<Tone, 3>& tones) {
  if (ui.soundSetting != SoundSwitch::On) return;
  ui.host.PlayTones(tones);
}
}  // namespace

void PlayErrorCue(ScreenContext ui) {
  Play(ui, {{{2000, 0.2}, {2200, 0.1}, {2000, 0.2}}});
}
void PlayClickCue(ScreenContext ui) {
  Play(ui, {{{1500, 0.1}, {1700, 0.1}, {1900, 0.1}}});
}
void PlayAttentionCue(ScreenContext ui) {
  Play(ui, {{{100, 0.8}, {50, 0.8}, {100, 0.8}}});
}

}  // namespace temprix
