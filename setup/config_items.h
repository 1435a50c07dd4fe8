#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/configuration.h"

namespace temprix {

// The eleven items of TEMPRIX.CFG, in the order of the file.
enum class ConfigItem {
  DataPath,
  TextColor,
  BackColor,
  HighlightColor,
  PrinterPort,
  MouseSetting,
  BaudRate,
  Parity,
  DataBits,
  StopBits,
  DisplayOption
};
inline constexpr int kConfigItemCount = 11;
inline constexpr std::array<ConfigItem, kConfigItemCount> kConfigItems = {
    ConfigItem::DataPath,       ConfigItem::TextColor,    ConfigItem::BackColor,
    ConfigItem::HighlightColor, ConfigItem::PrinterPort,  ConfigItem::MouseSetting,
    ConfigItem::BaudRate,       ConfigItem::Parity,       ConfigItem::DataBits,
    ConfigItem::StopBits,       ConfigItem::DisplayOption};

inline int IndexOf(ConfigItem item) {
  return static_cast<int>(item);
}

// What the editor shows about an item.
struct ItemDescription {
  char key;                  // the letter that picks it
  std::string_view label;    // its name in the list
  std::string_view meaning;  // what it does, one screen line
  std::string_view allowed;  // the values it takes, one screen line
};
const ItemDescription& Describe(ConfigItem item);

// The values offered for choosing, in order; empty for the folder, which is typed.
const std::vector<std::string>& Choices(ConfigItem item);

// The longest value of the folder: DOCPAGE reads the first line into 79 characters with its
// line end, and a longer one would shift every later item there.
inline constexpr std::size_t kMaxDataPathLength = 78;

// An item of a configuration as text, the way the file holds it (colours as whole numbers).
std::string ItemText(const Configuration& config, ConfigItem item);
// Sets an item from text that CheckValue accepted.
void SetItem(Configuration& config, ConfigItem item, const std::string& text);

// The verdict on a value typed for an item: accepted in the form it is written in (blanks
// around it dropped, letters upper-cased, numbers without leading zeros), or refused with a
// message that says what the item takes.
struct CheckedValue {
  bool accepted = false;
  std::string value;
  std::string message;
};
CheckedValue CheckValue(ConfigItem item, std::string_view typed);

// True when the item holds a value both programs read and use exactly as it stands (a
// lower-case "no" is refused: TEMPRIX would take it for "YES").
bool HoldsUsableValue(const Configuration& config, ConfigItem item);

}  // namespace temprix
