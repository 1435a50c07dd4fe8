#pragma once
#include <string>

namespace temprix {

class Host;
class PlainDialogue;

// TEMPRIX as a dialogue of lines over the host's files and clock, with the dialogue's
// input and output in place of the screen and keyboard. The end of input ends it at once,
// with nothing saved and the recovery file left for the next start. Returns the exit status,
// which is always 0.
int RunPlainTemprix(Host& host, PlainDialogue& io, const std::string& commandTail);

// The same on standard input and output, on the real machine: the cues are the bell
// character (none with TEMPRIX_SOUND=off; a wav: or fd: back end gets them as it would on
// the screens).
int RunPlainTemprixOnStandardStreams(const std::string& commandTail);

}  // namespace temprix
