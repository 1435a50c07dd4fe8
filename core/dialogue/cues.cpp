/*
 * Maps each cue to a fixed tone sequence.
 */
#include "core/dialogue/cues.h"

namespace temprix {

std::array<Tone, 3> CueTones(Cue cue) {
  switch (cue) {
    case Cue::Error:
      return {{{2000, 0.2}, {2200, 0.1}, {2000, 0.2}}};
    case Cue::Click:
      return {{{1500, 0.1}, {1700, 0.1}, {1900, 0.1}}};
    case Cue::Attention:
      return {{{100, 0.8}, {50, 0.8}, {100, 0.8}}};
  }
  // Reached only by a value outside the enumerators, as each cue returns above.
  return {};
}

}  // namespace temprix
