/*
 * Fills the configuration from its file or, failing that, from the defaults.
 */
#include "program/read_configuration.h"

#include "core/config/configuration.h"
#include "platform/color_refused.h"
#include "program/program.h"

namespace temprix {

bool ReadConfiguration(Program& p) {
  if (std::optional<Configuration> read = ReadConfigurationFile(p.host.Files())) {
    p.config = *read;
    return true;
  }
  p.config = DefaultConfiguration();
  try {
    p.host.Screen().SetColor(14, 1, 1);
  } catch (const ColorRefused&) {
    // A refused colour does not stop the start-up; it is recorded in the configuration instead.
    p.config.textColor = kColorDisabled;
  }
  return false;
}

}  // namespace temprix
