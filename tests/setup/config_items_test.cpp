/*
 * Checks the rules for single configuration items: which typed values are accepted, the form they
 * are stored in, and whether their texts fit the screen. A table of cases runs through CheckValue,
 * one test per row. The plain tests then take a Configuration through SetItem, ItemText and
 * HoldsUsableValue, so that typing, storing and reading back are held to the same rules. No test
 * touches a file or shares a Configuration with another.
 */
#include "setup/config_items.h"

#include <gtest/gtest.h>

#include <string>

namespace temprix {
namespace {

// One row of the table: what is typed for an item and what must come of it. In a refused row the
// last field stays empty and is not compared.
struct ValueCase {
  ConfigItem item;
  std::string typed;
  bool accepted;
  std::string written;  // the stored form when accepted
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. Without it a failing row would be shown as raw bytes instead of its label and typed
// text.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << Describe(c.item).label << " \"" << c.typed << "\"";
}

class CheckValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CheckValueTest, AcceptsWhatBothProgramsReadAndRefusesTheRest) {
  const ValueCase& c = GetParam();
  CheckedValue checked = CheckValue(c.item, c.typed);
  EXPECT_EQ(checked.accepted, c.accepted);
  // The branch follows the expected result, not the actual one, so a wrongly accepted value also
  // fails for its missing message.
  if (c.accepted) {
    EXPECT_EQ(checked.value, c.written);
    EXPECT_TRUE(checked.message.empty());
  } else {
    EXPECT_FALSE(checked.message.empty()) << "a refusal says what the item takes";
  }
}

// 77 letters, so that with the closing backslash the path is exactly 78 characters, the longest
// accepted. One more X makes 79 and is refused.
const std::string k78(77, 'X');

INSTANTIATE_TEST_SUITE_P(
    EveryItem, CheckValueTest,
    ::testing::Values(
        // Colours: text 0-15 or 100; the two backgrounds 0-7. Blanks and leading zeros go.
        ValueCase{ConfigItem::TextColor, "0", true, "0"},
        ValueCase{ConfigItem::TextColor, " 15 ", true, "15"},
        ValueCase{ConfigItem::TextColor, "100", true, "100"},
        ValueCase{ConfigItem::TextColor, "07", true, "7"},
        ValueCase{ConfigItem::TextColor, "16", false, ""},
        ValueCase{ConfigItem::TextColor, "99", false, ""},
        ValueCase{ConfigItem::TextColor, "-1", false, ""},
        ValueCase{ConfigItem::TextColor, "1.5", false, ""},
        ValueCase{ConfigItem::TextColor, "", false, ""},
        ValueCase{ConfigItem::TextColor, "yellow", false, ""},
        ValueCase{ConfigItem::BackColor, "7", true, "7"},
        ValueCase{ConfigItem::BackColor, "8", false, ""},
        ValueCase{ConfigItem::BackColor, "100", false, ""},
        ValueCase{ConfigItem::HighlightColor, "0", true, "0"},
        ValueCase{ConfigItem::HighlightColor, "15", false, ""},
        // Ports, upper-cased as TEMPRIX compares them.
        ValueCase{ConfigItem::PrinterPort, "lpt3", true, "LPT3"},
        ValueCase{ConfigItem::PrinterPort, "COM4", true, "COM4"},
        ValueCase{ConfigItem::PrinterPort, "file", true, "FILE"},
        ValueCase{ConfigItem::PrinterPort, "LPT4", false, ""},
        ValueCase{ConfigItem::PrinterPort, "COM5", false, ""},
        ValueCase{ConfigItem::PrinterPort, "PRN", false, ""},
        // Serial line: the speeds both the port and the 4-character line of DOCPAGE take.
        ValueCase{ConfigItem::BaudRate, "300", true, "300"},
        ValueCase{ConfigItem::BaudRate, "9600", true, "9600"},
        ValueCase{ConfigItem::BaudRate, "1800", true, "1800"},
        ValueCase{ConfigItem::BaudRate, "19200", false, ""},
        ValueCase{ConfigItem::BaudRate, "110", false, ""},
        ValueCase{ConfigItem::BaudRate, "1000", false, ""},
        ValueCase{ConfigItem::Parity, "e", true, "E"},
        ValueCase{ConfigItem::Parity, "S", true, "S"},
        ValueCase{ConfigItem::Parity, "X", false, ""},
        ValueCase{ConfigItem::Parity, "NO", false, ""},
        ValueCase{ConfigItem::DataBits, "5", true, "5"},
        ValueCase{ConfigItem::DataBits, "4", false, ""},
        ValueCase{ConfigItem::DataBits, "9", false, ""},
        ValueCase{ConfigItem::StopBits, "2", true, "2"},
        ValueCase{ConfigItem::StopBits, "1.5", false, ""},
        ValueCase{ConfigItem::StopBits, "0", false, ""},
        ValueCase{ConfigItem::MouseSetting, "no", true, "NO"},
        ValueCase{ConfigItem::MouseSetting, "Y", false, ""},
        ValueCase{ConfigItem::DisplayOption, "yes", true, "YES"},
        ValueCase{ConfigItem::DisplayOption, "MAYBE", false, ""},
        // The folder: empty, or ending in a backslash, at most 78 characters, nothing either
        // reader would take apart.
        ValueCase{ConfigItem::DataPath, "", true, ""},
        ValueCase{ConfigItem::DataPath, "  DATA\\  ", true, "DATA\\"},
        ValueCase{ConfigItem::DataPath, "C:\\Tests\\Mine\\", true, "C:\\Tests\\Mine\\"},
        ValueCase{ConfigItem::DataPath, k78 + "\\", true, k78 + "\\"},
        ValueCase{ConfigItem::DataPath, k78 + "X\\", false, ""},
        ValueCase{ConfigItem::DataPath, "DATA", false, ""},
        ValueCase{ConfigItem::DataPath, "A,B\\", false, ""},
        ValueCase{ConfigItem::DataPath, "\"DATA\\\"", false, ""},
        ValueCase{ConfigItem::DataPath, "DA:TA\\", false, ""},
        ValueCase{ConfigItem::DataPath, "TAB\there\\", false, ""},
        ValueCase{ConfigItem::DataPath, "WILD*\\", false, ""}));

// Stricter than CheckValue: a typed "no" is accepted because it is stored as "NO", but a "no"
// already in the configuration is not usable. The spoiled values pile up in one Configuration,
// which does no harm because each check asks about a single item.
TEST(ConfigItems, ValuesReadFromAFileCountOnlyWhenUsableExactlyAsTheyStand) {
  Configuration c = DefaultConfiguration();
  for (ConfigItem item : kConfigItems) EXPECT_TRUE(HoldsUsableValue(c, item));
  // TEMPRIX takes only "NO" for NO: a lower-case "no" would show the other start hint.
  c.displayOption = "no";
  EXPECT_FALSE(HoldsUsableValue(c, ConfigItem::DisplayOption));
  // The colour field can hold a fraction, and ItemText must show it unrounded; rounding would make
  // an unusable value look like a good one.
  c.textColor = 14.5;
  EXPECT_EQ(ItemText(c, ConfigItem::TextColor), "14.5");
  EXPECT_FALSE(HoldsUsableValue(c, ConfigItem::TextColor));
  c.backColor = 9;
  EXPECT_FALSE(HoldsUsableValue(c, ConfigItem::BackColor));
  c.dataPath = "TESTS";
  EXPECT_FALSE(HoldsUsableValue(c, ConfigItem::DataPath));
}

TEST(ConfigItems, EveryChoiceIsAcceptedAndSetAndReadBackUnchanged) {
  for (ConfigItem item : kConfigItems) {
    // The comparison below is with the choice itself, so each choice must already be in its stored
    // form: a listed "yes" would come back as "YES" and fail.
    for (const std::string& choice : Choices(item)) {
      Configuration c = DefaultConfiguration();
      CheckedValue checked = CheckValue(item, choice);
      // Stops the test here on a refusal, since the value would then not be fit to pass to
      // SetItem.
      ASSERT_TRUE(checked.accepted) << choice;
      SetItem(c, item, checked.value);
      EXPECT_EQ(ItemText(c, item), choice);
    }
  }
}

TEST(ConfigItems, KeysAreTheLettersAToKAndEveryTextFitsItsScreenLine) {
  for (int i = 0; i < kConfigItemCount; ++i) {
    const ItemDescription& d = Describe(kConfigItems[i]);
    // Ties the key to the position in kConfigItems: index 0 is A and index 10 is K, so reordering
    // the items without changing their keys fails here.
    EXPECT_EQ(d.key, 'A' + i);
    EXPECT_LE(d.label.size(), 19u) << d.label;
    EXPECT_LE(d.meaning.size(), 75u) << d.meaning;
    EXPECT_LE(d.allowed.size(), 75u) << d.allowed;
  }
  for (ConfigItem item : kConfigItems) {
    for (const char* typed : {"", "?"}) {
      // An empty text is a valid folder, so that item gives no refusal to measure for it.
      CheckedValue checked = CheckValue(item, typed);
      // "Item X: " goes before a refusal when saving is refused.
      if (!checked.accepted) {
        // The prefix takes 8 characters, which leaves 67 of the 75 for the message.
        EXPECT_LE(checked.message.size() + 8, 75u) << checked.message;
      }
    }
  }
}

}  // namespace
}  // namespace temprix
