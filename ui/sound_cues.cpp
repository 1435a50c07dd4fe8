/*
 * Plays the named cues through PlayCue, the one place where the sound switch is checked before
 * tones reach the host.
 */
#include "ui/sound_cues.h"

#include "core/dialogue/cues.h"

namespace temprix {

void PlayCue(ScreenContext ui, Cue cue) {
  if (ui.soundSetting != SoundSwitch::On) return;
  ui.host.PlayTones(CueTones(cue));
}

void PlayErrorCue(ScreenContext ui) {
  PlayCue(ui, Cue::Error);
}
void PlayClickCue(ScreenContext ui) {
  PlayCue(ui, Cue::Click);
}
void PlayAttentionCue(ScreenContext ui) {
  PlayCue(ui, Cue::Attention);
}

}  // namespace temprix
