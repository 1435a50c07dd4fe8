/*
 * Turns a configuration into the text of TEMPRIX.CFG and reads it back, where a missing, short or
 * unreadable file yields the defaults together with the reason.
 */
#include "setup/config_file.h"

#include "platform/host_error.h"
#include "setup/config_items.h"

namespace temprix {

std::string FormatConfiguration(const Configuration& config) {
  std::string bytes;
  for (ConfigItem item : kConfigItems) {
    std::string text = ItemText(config, item);
    if (item == ConfigItem::DataPath && text.empty()) text = "\"\"";
    bytes += text + "\r\n";
  }
  return bytes;
}

LoadedConfiguration LoadConfiguration(const DosFiles& files) {
  if (!files.Exists(kConfigFileName)) return {DefaultConfiguration(), ConfigSource::Missing};
  // Returned only when the parse succeeds, so values taken from a file that ends early are dropped
  // and never mixed with defaults.
  Configuration read;
  try {
    if (ParseConfiguration(ReadWholeFile(files.ToHost(kConfigFileName), kConfigFileLimit), read)) {
      return {read, ConfigSource::File};
    }
  } catch (const HostError&) {
    // An unreadable file is taken as TEMPRIX takes it: all defaults.
  }
  return {DefaultConfiguration(), ConfigSource::Unreadable};
}

void SaveConfiguration(const DosFiles& files, const Configuration& config) {
  WriteFileAtomically(files.ToHost(kConfigFileName), FormatConfiguration(config));
}

}  // namespace temprix
