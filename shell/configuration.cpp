/*
 * Loads the settings from the configuration file into the program, or falls back to the defaults
 * when the file cannot be read or parsed.
 */
#include "shell/configuration.h"

#include "platform/color_refused.h"
#include "platform/dos_files.h"
#include "platform/file_error.h"
#include "shell/program.h"
#include "testfiles/item_reader.h"

namespace temprix {

// The items have no names and are known by their order alone, so the reads must stay in this
// sequence. On false, c may already be partly filled.
bool ParseConfiguration(std::string bytes, Configuration& c) {
  try {
    ItemReader in(std::move(bytes));
    auto number = [&in](double& out) {
      auto v = in.ReadNumber();
      if (!v) return false;
      out = *v;
      return true;
    };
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
  } catch (const FileError&) {
    return false;
  }
}

bool ReadConfiguration(Program& p) {
  // Parsed into a local copy, so a file that breaks off halfway leaves no mixture of settings in
  // p.config.
  Configuration read;
  bool ok = false;
  try {
    ok = ParseConfiguration(ReadWholeFile(p.host.Files().ToHost(kConfigFileName)), read);
  } catch (const FileError&) {
    ok = false;
  }
  if (ok) {
    p.config = read;
    return true;
  }
  p.config = DefaultConfiguration();
  try {
    // Tries the colours at once; a display that refuses them runs on with colour disabled.
    p.host.Screen().SetColor(14, 1, 1);
  } catch (const ColorRefused&) {
    p.config.textColor = kColorDisabled;
  }
  return false;
}

}  // namespace temprix
