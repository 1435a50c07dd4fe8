/*
 * Each cue hands its three tones to one helper, which checks the sound setting in a single place
 * before the host is asked to play them.
 */
#include "shell/sound_cues.h"

#include <array>

#include "shell/program.h"

namespace temprix {

namespace {
void Play(Program& p, const std::array<Tone, 3>& tones) {
  if (p.shell.soundSetting != "ON") return;
  p.host.PlayTones(tones);
}
}  // namespace

void PlayErrorCue(Program& p) {
  Play(p, {{{2000, 0.2}, {2200, 0.1}, {2000, 0.2}}});
}
void PlayClickCue(Program& p) {
  Play(p, {{{1500, 0.1}, {1700, 0.1}, {1900, 0.1}}});
}
void PlayAttentionCue(Program& p) {
  Play(p, {{{100, 0.8}, {50, 0.8}, {100, 0.8}}});
}

}  // namespace temprix
