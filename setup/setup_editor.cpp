/*
 * Runs SETUP as a loop of draw, wait and act on a working copy of the configuration. In the list,
 * an input moves the mark, opens an item, or asks for saving or leaving. An open item has its own
 * loop in Edit, which previews colours on a further copy. After loading, a value reaches edited_
 * only through Commit, and the file is written only from TrySave. Messages are left in message_
 * for the next Show and cleared once another input has come in.
 */
#include "setup/setup_editor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/keyboard.h"
#include "setup/config_file.h"
#include "setup/config_items.h"
#include "setup/line_field.h"
#include "setup/setup_input.h"
#include "setup/setup_palette.h"
#include "setup/setup_screen.h"

namespace temprix {

namespace {

// Typing may run past the folder's limit, so that an overlong folder is refused with a
// message instead of being cut without a word.
constexpr std::size_t kTypedFolderLimit = 120;
constexpr std::size_t kTypedChoiceLimit = 8;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The size test comes first, so key[1] is never read from a one-character key.
bool IsExtended(const std::string& key, char scanCode) {
  return key.size() == 2 && key[0] == '\0' && key[1] == scanCode;
}

bool IsColor(ConfigItem item) {
  return item == ConfigItem::TextColor || item == ConfigItem::BackColor ||
         item == ConfigItem::HighlightColor;
}

class SetupEditor {
 public:
  SetupEditor(Host& host, bool fromTemprix)
      : host_(host), palette_(host.Screen()), input_(host), fromTemprix_(fromTemprix) {}

  int Run();

 private:
  enum class Request { None, Save, Leave };
  // Acts on one input in the list: moves the mark, or edits an item (a click that ended the
  // editing is left in pending); asks for saving or leaving.
  Request Act(const SetupInput& in, std::optional<SetupInput>& pending);
  EditorView View(const LineField* field) const;
  void Show(const LineField* field);
  // Edits one item's value. Returns a click that ended the editing elsewhere on the screen,
  // for the list to act on.
  std::optional<SetupInput> Edit(int index);
  bool Commit(ConfigItem item, const std::string& typed);
  void Step(ConfigItem item, LineField& field, int steps);
  bool TrySave();
  bool ConfirmLeave();
  void Refuse(std::string message);
  int Finish(bool saved);

  Host& host_;
  // Built before the editor draws anything, because its constructor records the console colours
  // that Finish puts back.
  SetupPalette palette_;
  SetupInputReader input_;
  bool fromTemprix_;
  ConfigSource source_ = ConfigSource::File;
  Configuration saved_;   // what the file holds (or the defaults when it has none)
  Configuration edited_;  // what the user has made of it
  // Index into kConfigItems; every move of the mark by key or wheel is held between 0 and 10.
  int selected_ = 0;
  std::string message_;
};

int SetupEditor::Run() {
  LoadedConfiguration loaded = LoadConfiguration(host_.Files());
  source_ = loaded.source;
  saved_ = edited_ = loaded.config;
  // Unusable values are only announced here and stay as loaded; TrySave is what refuses to write
  // them.
  if (std::any_of(kConfigItems.begin(), kConfigItems.end(),
                  [this](ConfigItem item) { return !HoldsUsableValue(edited_, item); })) {
    message_ = "Items marked ! hold values the programs cannot use: change them.";
  }
  palette_.Use(edited_);

  std::optional<SetupInput> pending;
  for (;;) {
    Show(nullptr);
    // A click that closed an item is acted on here as if it had just arrived, so one click both
    // takes the value and does its own work. The reset keeps it from being replayed on the next
    // pass.
    SetupInput in = pending ? *pending : input_.Wait();
    pending.reset();
    message_.clear();
    switch (Act(in, pending)) {
      case Request::Save:
        if (TrySave()) return Finish(true);
        break;
      case Request::Leave:
        if (ConfirmLeave()) return Finish(false);
        break;
      case Request::None:
        break;
    }
  }
}

SetupEditor::Request SetupEditor::Act(const SetupInput& in, std::optional<SetupInput>& pending) {
  if (in.kind == SetupInput::Kind::Wheel) {
    // Several steps can come at once: from item 9, three steps down give 12, which is held at 10.
    selected_ = std::clamp(selected_ + in.steps, 0, kConfigItemCount - 1);
    return Request::None;
  }
  if (in.kind == SetupInput::Kind::Click) {
    ScreenHit hit = HitAt(View(nullptr), in.row, in.col);
    switch (hit.target) {
      case ScreenHit::Target::Item:
        selected_ = hit.index;
        pending = Edit(selected_);
        return Request::None;
      case ScreenHit::Target::Save:
        return Request::Save;
      case ScreenHit::Target::Leave:
        return Request::Leave;
      default:
        return Request::None;
    }
  }
  const std::string& key = in.key;
  // Extended keys are two characters long, so c is zero for them and they fall through to the scan
  // code tests.
  char c = key.size() == 1 ? Upper(key[0]) : '\0';
  // Letters A to K pick by position: C gives index 2, the back colour. S lies beyond that range
  // and is free for saving.
  if (c >= 'A' && c < 'A' + kConfigItemCount) {
    selected_ = c - 'A';
    pending = Edit(selected_);
  } else if (c == '\r') {
    pending = Edit(selected_);
  } else if (c == 'S') {
    return Request::Save;
  } else if (c == 27) {
    return Request::Leave;
  } else if (IsExtended(key, scan::kUp)) {
    selected_ = std::max(selected_ - 1, 0);
  } else if (IsExtended(key, scan::kDown)) {
    selected_ = std::min(selected_ + 1, kConfigItemCount - 1);
  } else if (IsExtended(key, scan::kHome) || IsExtended(key, scan::kPgUp)) {
    selected_ = 0;
  } else if (IsExtended(key, scan::kEnd) || IsExtended(key, scan::kPgDn)) {
    selected_ = kConfigItemCount - 1;
  }
  return Request::None;
}

EditorView SetupEditor::View(const LineField* field) const {
  return {edited_, source_, fromTemprix_, selected_, field, message_};
}

void SetupEditor::Show(const LineField* field) {
  DrawEditorScreen(host_.Screen(), palette_, View(field));
}

std::optional<SetupInput> SetupEditor::Edit(int index) {
  ConfigItem item = kConfigItems[index];
  const std::vector<std::string>& choices = Choices(item);
  bool choosing = !choices.empty();
  // The old value stands as a whole: typing replaces it, the editing keys change it.
  LineField field(ItemText(edited_, item), kValueWidth,
                  choosing ? kTypedChoiceLimit : kTypedFolderLimit, true);
  for (;;) {
    // A colour shows at once while it is chosen; Esc takes it back.
    Configuration preview = edited_;
    // The text is checked on every pass. While it is not an accepted colour, the preview equals
    // edited_ and the screen shows the committed colours.
    if (CheckedValue typed = CheckValue(item, field.Text()); IsColor(item) && typed.accepted) {
      SetItem(preview, item, typed.value);
    }
    palette_.Use(preview);
    Show(&field);

    SetupInput in = input_.Wait();
    message_.clear();
    if (in.kind == SetupInput::Kind::Wheel) {
      if (choosing) Step(item, field, in.steps);
      continue;
    }
    if (in.kind == SetupInput::Kind::Click) {
      ScreenHit hit = HitAt(View(&field), in.row, in.col);
      using Target = ScreenHit::Target;
      if (hit.target == Target::Choice) {
        field.Replace(choices[hit.index]);
        if (Commit(item, field.Text())) return std::nullopt;
      } else if ((hit.target == Target::Item && hit.index != index) || hit.target == Target::Save ||
                 hit.target == Target::Leave) {
        // A click elsewhere takes the value first, as Enter would, then does its own work.
        if (Commit(item, field.Text())) return in;
      }
      continue;
    }
    // Where there are choices, Left and Right step through them; for the folder they reach the
    // field and move the cursor.
    if (choosing && (IsExtended(in.key, scan::kLeft) || IsExtended(in.key, scan::kRight))) {
      Step(item, field, IsExtended(in.key, scan::kLeft) ? -1 : 1);
      continue;
    }
    switch (field.Key(in.key)) {
      case LineField::Action::Accept:
        if (Commit(item, field.Text())) return std::nullopt;
        break;
      case LineField::Action::Cancel:
        // Nothing was written to edited_, so undoing the colour preview is all that Esc needs.
        palette_.Use(edited_);
        return std::nullopt;
      case LineField::Action::Edited:
      case LineField::Action::Ignored:
        break;
    }
  }
}

// Moves the field to a neighbouring choice, wrapping at both ends. The item must have choices,
// since their count is a divisor; Edit calls this only then.
void SetupEditor::Step(ConfigItem item, LineField& field, int steps) {
  const std::vector<std::string>& choices = Choices(item);
  int count = static_cast<int>(choices.size());
  CheckedValue typed = CheckValue(item, field.Text());
  auto found = std::find(choices.begin(), choices.end(), typed.value);
  int at;
  if (!typed.accepted || found == choices.end()) {
    // With no known place in the list, stepping forward starts at the first choice and backward at
    // the last, whatever the number of steps.
    at = steps > 0 ? 0 : count - 1;
  } else {
    at = static_cast<int>(found - choices.begin()) + steps % count;
    // The remainder of a negative number is negative in C++, hence the added count: with 8
    // choices, 3 steps back from index 1 give -2, which becomes 6.
    at = (at % count + count) % count;
  }
  field.Replace(choices[at]);
}

// Stores the checked form of the value, not the typed one, and returns true; a refused value
// leaves edited_ alone and returns false, so that Edit stays open.
bool SetupEditor::Commit(ConfigItem item, const std::string& typed) {
  CheckedValue checked = CheckValue(item, typed);
  if (!checked.accepted) {
    Refuse(checked.message);
    return false;
  }
  // Compared before SetItem overwrites the old value.
  bool changed = ItemText(edited_, item) != checked.value;
  SetItem(edited_, item, checked.value);
  palette_.Use(edited_);
  // A folder that does not exist is still accepted; the user only gets a note.
  if (item == ConfigItem::DataPath && !checked.value.empty() &&
      !host_.Files().IsDirectory(checked.value)) {
    message_ = "Note: there is no folder " + checked.value + " yet; TEMPRIX needs one.";
    // The fixed words take 49 characters, so a folder name of up to 26 fits into 75; with a longer
    // one the note leaves the name out.
    if (message_.size() > 75) message_ = "Note: that folder does not exist yet; TEMPRIX needs one.";
  } else if (palette_.Substituted()) {
    message_ = "These colors would hide the text: SETUP itself shows its own.";
  } else if (changed) {
    message_ = "Changed. S saves the settings; Esc leaves the file as it was.";
  }
  return true;
}

bool SetupEditor::TrySave() {
  for (int i = 0; i < kConfigItemCount; ++i) {
    ConfigItem item = kConfigItems[i];
    if (HoldsUsableValue(edited_, item)) continue;
    // The mark moves to the first unusable item, so Enter opens it straight away.
    selected_ = i;
    std::string text = ItemText(edited_, item);
    CheckedValue checked = CheckValue(item, text);
    std::string key(1, Describe(item).key);
    // An accepted value here is one that CheckValue understands but the file holds in another
    // form, such as lower-case letters. Opening the item and pressing Enter is enough, since
    // Commit stores the checked form.
    Refuse("Item " + key + ": " +
           (checked.accepted ? "write it as " + checked.value + " (" + key + ", then Enter)."
                             : checked.message));
    return false;
  }
  try {
    SaveConfiguration(host_.Files(), edited_);
  } catch (const HostError&) {
    Refuse("TEMPRIX.CFG cannot be written here; the old file is unchanged.");
    return false;
  }
  return true;
}

bool SetupEditor::ConfirmLeave() {
  // Compares contents, so a value changed and then changed back asks no question.
  if (edited_ == saved_) return true;
  message_ = "Leave without saving the changes?  Y: leave   any other key: stay";
  Show(nullptr);
  SetupInput in = input_.Wait();
  message_.clear();
  // Clicks, wheel steps and extended keys count as staying.
  if (in.kind != SetupInput::Kind::Key || in.key.size() != 1) return false;
  return Upper(in.key[0]) == 'Y' || in.key[0] == 27;
}

void SetupEditor::Refuse(std::string message) {
  message_ = std::move(message);
  static constexpr std::array<Tone, 3> kErrorTones = {{{2000, 0.2}, {2200, 0.1}, {2000, 0.2}}};
  host_.PlayTones(kErrorTones);
}

int SetupEditor::Finish(bool saved) {
  TextScreen& s = host_.Screen();
  input_.HideMouseCursor();
  // The console colours are set before the screen is cleared, so that the closing line is not
  // written in the editor's colours.
  palette_.ConsoleColors();
  s.Cls();
  s.SetCursorShape(CursorShape::Underline);
  s.PrintLine(saved ? "TEMPRIX.CFG saved." : "TEMPRIX.CFG not changed.");
  host_.Present();
  return 0;
}

}  // namespace

int RunSetupEditor(Host& host, const std::vector<std::string>& args) {
  // Q counts in either case and at any position; other arguments are ignored.
  bool fromTemprix = std::any_of(args.begin(), args.end(),
                                 [](const std::string& a) { return a == "Q" || a == "q"; });
  return SetupEditor(host, fromTemprix).Run();
}

}  // namespace temprix
