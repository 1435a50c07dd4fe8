/*
 * Converts each setting between its field in Configuration and the text that the file and the
 * editor use, and decides which texts are allowed. Typed text passes through CheckValue, which
 * normalizes it and compares it with the item's choices, or with the folder rules; SetItem then
 * stores the accepted form and ItemText gives it back. HoldsUsableValue sends a stored value
 * through the same check. Descriptions and choices are found by the item's position, so both
 * tables must keep the order of ConfigItem.
 */
#include "setup/config_items.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace temprix {

namespace {

// The keys must run from A without gaps in row order, because the editor finds an item by
// subtracting 'A' from the typed letter.
const std::array<ItemDescription, kConfigItemCount> kDescriptions = {{
    {'A', "Test file folder", "Folder where TEMPRIX keeps test files and print files (.TST, .PNT).",
     "Empty (the program folder) or a folder ending in \\, at most 78 characters."},
    {'B', "Text color", "Color of all text, the frame and the box edges.",
     "0 to 15, or 100 to switch colors off and keep the screen's own."},
    {'C', "Background color", "Color of the screen behind the text and of the border.", "0 to 7."},
    {'D', "Box color", "Color inside boxes, menus and buttons.", "0 to 7."},
    {'E', "Printer port", "Where reports are printed: a printer port, a serial port or a file.",
     "LPT1 to LPT3, COM1 to COM4 (serial line: items G to J), or FILE."},
    {'F', "Mouse setting", "Kept for both programs, which use a mouse whenever one answers.",
     "YES or NO."},
    {'G', "Baud rate", "Speed of the serial line when the printer port is a COM port.",
     "300, 600, 1200, 1800, 2400, 4800 or 9600."},
    {'H', "Parity", "Parity of the serial line: None, Even, Odd, Mark or Space.",
     "N, E, O, M or S."},
    {'I', "Data bits", "Data bits of each character on the serial line.", "5, 6, 7 or 8."},
    {'J', "Stop bits", "Stop bits after each character on the serial line.", "1 or 2."},
    {'K', "Display option",
     "Start hint on TEMPRIX's first menu; YES also gives DOCPAGE its own colors.",
     "YES: a blinking \"Start Here!\" pointer. NO: the (I)nstructions label blinks."},
}};

// Both ends are included: Numbers(5, 8) gives "5", "6", "7" and "8".
std::vector<std::string> Numbers(int from, int to) {
  std::vector<std::string> out;
  for (int v = from; v <= to; ++v) out.push_back(std::to_string(v));
  return out;
}

// Built on first use and kept until the program ends, so references to the lists stay valid. The
// entries must be written upper-case and without leading zeros, since CheckValue compares them
// with text already brought into that form. The empty first list marks the folder as an item that
// is typed, not chosen.
const std::array<std::vector<std::string>, kConfigItemCount>& AllChoices() {
  static const std::array<std::vector<std::string>, kConfigItemCount> choices = [] {
    std::vector<std::string> text = Numbers(0, 15);
    text.push_back("100");
    const std::vector<std::string> yesNo = {"YES", "NO"};
    return std::array<std::vector<std::string>, kConfigItemCount>{
        std::vector<std::string>{},
        text,
        Numbers(0, 7),
        Numbers(0, 7),
        {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4", "FILE"},
        yesNo,
        {"300", "600", "1200", "1800", "2400", "4800", "9600"},
        {"N", "E", "O", "M", "S"},
        Numbers(5, 8),
        {"1", "2"},
        yesNo};
  }();
  return choices;
}

// Blanks inside the text stay, so a folder name may contain a space.
std::string Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Changes only the letters a to z, whatever the locale; other bytes pass through as they are.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// "08" is the choice "8": whole numbers are compared without their leading zeros.
std::string WithoutLeadingZeros(std::string text) {
  // The empty test is needed because all_of is true for an empty text, which would then come out
  // as "0" and turn a blank entry into a valid color.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return text;
  }
  // "0100" becomes "100"; "000" has no other digit to start from and becomes "0".
  std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? "0" : text.substr(first);
}

// The folder has no text here because CheckDataPath words its own refusals, one for each rule.
std::string_view RefusalOf(ConfigItem item) {
  switch (item) {
    case ConfigItem::TextColor:
      return "Text color must be a number from 0 to 15, or 100 for no colors.";
    case ConfigItem::BackColor:
      return "Background color must be a number from 0 to 7.";
    case ConfigItem::HighlightColor:
      return "Box color must be a number from 0 to 7.";
    case ConfigItem::PrinterPort:
      return "Printer port must be LPT1 to LPT3, COM1 to COM4, or FILE.";
    case ConfigItem::MouseSetting:
      return "Mouse setting must be YES or NO.";
    case ConfigItem::BaudRate:
      return "Baud rate must be 300, 600, 1200, 1800, 2400, 4800 or 9600.";
    case ConfigItem::Parity:
      return "Parity must be N, E, O, M or S.";
    case ConfigItem::DataBits:
      return "Data bits must be 5, 6, 7 or 8.";
    case ConfigItem::StopBits:
      return "Stop bits must be 1 or 2.";
    case ConfigItem::DisplayOption:
      return "Display option must be YES or NO.";
    case ConfigItem::DataPath:
      break;
  }
  return {};
}

// The folder is joined straight to file names and read back by two different readers, so
// it must end in a backslash and hold nothing either reader would take apart: TEMPRIX's item
// reader splits at a comma and unquotes at a double quote.
CheckedValue CheckDataPath(std::string path) {
  auto refuse = [](std::string message) { return CheckedValue{false, {}, std::move(message)}; };
  if (path.size() > kMaxDataPathLength) {
    return refuse("The folder may be at most 78 characters long.");
  }
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Taken as unsigned so that bytes above 127 do not turn negative and count as control
    // characters; isalpha also needs a value that is not negative.
    auto c = static_cast<unsigned char>(path[i]);
    // A colon passes only as the second character after a letter: "C:\TESTS\" is accepted, "CC:\"
    // is refused at its third character.
    bool driveColon = c == ':' && i == 1 && std::isalpha(static_cast<unsigned char>(path[0]));
    if (c < 32 || c == 127 || (c == ':' && !driveColon) ||
        std::string_view(",\"*?<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      return refuse("The folder may not hold , \" * ? < > | : or control characters.");
    }
  }
  // Without the backslash, "C:\TESTS" joined to "ANN.TST" would name the file "C:\TESTSANN.TST".
  if (!path.empty() && path.back() != '\\') {
    return refuse("The folder must end with \\ (or be empty for the program folder).");
  }
  return {true, std::move(path), {}};
}

}  // namespace

const ItemDescription& Describe(ConfigItem item) {
  return kDescriptions[IndexOf(item)];
}

const std::vector<std::string>& Choices(ConfigItem item) {
  return AllChoices()[IndexOf(item)];
}

// Colors are held as numbers, so they are formatted here; the other items are returned as they are
// stored, valid or not, which lets the editor show a bad value from the file.
std::string ItemText(const Configuration& c, ConfigItem item) {
  auto number = [](double v) {
    // Whole values print without a decimal point, 7.0 as "7", to match the choice lists. The size
    // limit keeps the cast in range. Fractions, huge values and NaN go through %g, and 2.5 becomes
    // "2.5", which CheckValue then refuses.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9) {
      return std::to_string(static_cast<long long>(v));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  switch (item) {
    case ConfigItem::DataPath:
      return c.dataPath;
    case ConfigItem::TextColor:
      return number(c.textColor);
    case ConfigItem::BackColor:
      return number(c.backColor);
    case ConfigItem::HighlightColor:
      return number(c.highlightColor);
    case ConfigItem::PrinterPort:
      return c.printerPort;
    case ConfigItem::MouseSetting:
      return c.mouseSetting;
    case ConfigItem::BaudRate:
      return c.baudRate;
    case ConfigItem::Parity:
      return c.parity;
    case ConfigItem::DataBits:
      return c.dataBits;
    case ConfigItem::StopBits:
      return c.stopBits;
    case ConfigItem::DisplayOption:
      return c.displayOption;
  }
  return {};
}

void SetItem(Configuration& c, ConfigItem item, const std::string& text) {
  // Runs only for the colors. stod throws on text that does not start with a number, so the text
  // must have passed CheckValue first.
  auto number = [&text] { return text.empty() ? 0.0 : std::stod(text); };
  switch (item) {
    case ConfigItem::DataPath:
      c.dataPath = text;
      break;
    case ConfigItem::TextColor:
      c.textColor = number();
      break;
    case ConfigItem::BackColor:
      c.backColor = number();
      break;
    case ConfigItem::HighlightColor:
      c.highlightColor = number();
      break;
    case ConfigItem::PrinterPort:
      c.printerPort = text;
      break;
    case ConfigItem::MouseSetting:
      c.mouseSetting = text;
      break;
    case ConfigItem::BaudRate:
      c.baudRate = text;
      break;
    case ConfigItem::Parity:
      c.parity = text;
      break;
    case ConfigItem::DataBits:
      c.dataBits = text;
      break;
    case ConfigItem::StopBits:
      c.stopBits = text;
      break;
    case ConfigItem::DisplayOption:
      c.displayOption = text;
      break;
  }
}

CheckedValue CheckValue(ConfigItem item, std::string_view typed) {
  std::string value = Trimmed(typed);
  // The folder leaves before the steps below, so its letters keep their case and a name made of
  // digits keeps its zeros.
  if (item == ConfigItem::DataPath) return CheckDataPath(std::move(value));
  // " 08 " ends up as "8" and "lpt1" as "LPT1" before the list is searched.
  value = WithoutLeadingZeros(Upper(std::move(value)));
  const std::vector<std::string>& allowed = Choices(item);
  if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
    return {false, {}, std::string(RefusalOf(item))};
  }
  return {true, std::move(value), {}};
}

// Acceptance alone is not enough, since CheckValue also accepts text that it had to rewrite. A
// stored baud rate of "0300" is accepted as "300", but the two differ, so the item counts as
// unusable until it is stored in the rewritten form.
bool HoldsUsableValue(const Configuration& config, ConfigItem item) {
  std::string text = ItemText(config, item);
  CheckedValue checked = CheckValue(item, text);
  return checked.accepted && checked.value == text;
}

}  // namespace temprix
