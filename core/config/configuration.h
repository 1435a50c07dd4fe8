#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace temprix {

class DosFiles;

// The eleven items of TEMPRIX.CFG. Before the file is read they are empty and zero.
struct Configuration {
  std::string dataPath;
  double textColor = 0;
  double backColor = 0;
  double highlightColor = 0;
  std::string printerPort;
  std::string mouseSetting;
  std::string baudRate;
  std::string parity;
  std::string dataBits;
  std::string stopBits;
  std::string displayOption;
  bool operator==(const Configuration&) const = default;
};

// The items' defaults, taken when the file is missing, short or unreadable.
inline Configuration DefaultConfiguration() {
  return {"DATA\\", 14, 1, 3, "LPT1", "YES", "1200", "N", "8", "1", "NO"};
}

// textColor 100 switches every colour change off.
inline constexpr double kColorDisabled = 100;
inline constexpr const char* kConfigFileName = "TEMPRIX.CFG";
// Eleven short items, none longer than a line of text.
inline constexpr std::size_t kConfigFileLimit = 4096;

// Parses the file's bytes; false when an item is missing or a colour is no number.
bool ParseConfiguration(std::string bytes, Configuration& config);

// Reads TEMPRIX.CFG from the current directory; nothing when it is missing, unreadable or
// short of an item.
std::optional<Configuration> ReadConfigurationFile(const DosFiles& files);

}  // namespace temprix
