/*
 * Turns the configuration file into a complete Configuration or nothing, with host errors folded
 * into that same plain failure.
 */
#include "core/config/configuration.h"

#include "core/files/item_reader.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

bool ParseConfiguration(std::string bytes, Configuration& c) {
  try {
    ItemReader in(std::move(bytes));
    auto number = [&in](double& out) {
      auto v = in.ReadNumber();
      if (!v) return false;
      out = *v;
      return true;
    };
    // Items are told apart by position alone, so these reads must keep the file's order.
    c.dataPath = in.ReadText();
    if (!number(c.textColor) || !number(c.backColor) || !number(c.highlightColor)) return false;
    c.printerPort = in.ReadText();
    c.mouseSetting = in.ReadText();
    c.baudRate = in.ReadText();
    c.parity = in.ReadText();
    c.dataBits = in.ReadText();
    c.stopBits = in.ReadText();
    c.displayOption = in.ReadText();
    return true;
  } catch (const HostError&) {
    return false;
  }
}

std::optional<Configuration> ReadConfigurationFile(const DosFiles& files) {
  // A parse that fails midway leaves the earlier fields filled, so this local is handed out only
  // on success.
  Configuration read;
  try {
    if (ParseConfiguration(ReadWholeFile(files.ToHost(kConfigFileName), kConfigFileLimit), read)) {
      return read;
    }
  } catch (const HostError&) {
    // Unreadable is as good as missing: the caller takes the defaults.
  }
  return std::nullopt;
}

}  // namespace temprix
