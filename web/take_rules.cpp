/*
 * Holds one browser's test and moves it from page to page. Apply takes a posted form: it claims
 * the key's recovery slot, lets ApplyOnPage change the test and the page, writes the recovery
 * point and raises the version, in that order. A claim that finds a file differing from the one
 * last written here takes the test from that file. Pages that interrupt the test keep in returnTo_
 * where to come back and in then_ what was asked for. A HostError thrown while a form is applied
 * ends in the FileError page and does not reach the caller.
 */
#include "web/take_rules.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "core/document/line_item.h"
#include "core/files/file_names.h"
#include "core/files/recovery_file.h"
#include "core/files/recovery_slot.h"
#include "core/test/entry_text.h"
#include "core/test/group_rules.h"
#include "core/test/test_marks.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_error.h"
#include "program/menu_choices.h"
#include "program/read_configuration.h"
#include "program/recovery.h"
#include "program/revisit_pass.h"
#include "program/test_file_steps.h"
#include "program/test_start.h"
#include "program/word_file_steps.h"

namespace temprix::web {

namespace fs = std::filesystem;

namespace {

std::string_view RefusalOf(GroupAction action) {
  switch (action) {
    case GroupAction::Skip:
      return "A group with a marked word cannot be skipped: clear its marks first.";
    case GroupAction::Last:
      return "This is the first group: there is none before it.";
    default:
      return "Mark a word first, or press Skip to skip the group.";
  }
}

std::optional<GroupAction> GroupActionNamed(std::string_view name) {
  if (name == "continue") return GroupAction::Continue;
  if (name == "skip") return GroupAction::Skip;
  if (name == "back") return GroupAction::Last;
  return std::nullopt;
}

// With the error code, a folder that cannot be read counts as a missing file and nothing is
// thrown.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace

// An empty path means that the configured DOS path has no host folder.
fs::path DataFolderOf(const Program& p) {
  try {
    fs::path folder = p.host.Files().ToHost(p.config.dataPath);
    std::error_code ec;
    if (fs::path absolute = fs::absolute(folder, ec); !ec) return absolute;
    return folder;
  } catch (const HostError&) {
    return {};
  }
}

Taker::Taker(Host& host, std::string ownerKey, const fs::path& dataFolder)
    : p_(host), key_(std::move(ownerKey)) {
  p_.recovery.unflushed = true;
  ResetTestRecordFields(p_);
  ReadConfiguration(p_);  // on failure the defaults are in place, as on the screens
  if (!dataFolder.empty()) {
    // The host folder as a DOS path from the root, which the file routines take as it is.
    std::string dos = fs::absolute(dataFolder).string();
    // A folder /srv/data/ab becomes \srv\data\ab\, and one that already ends in a slash gets no
    // second backslash. This comes after ReadConfiguration, whose data path it replaces.
    std::replace(dos.begin(), dos.end(), '/', '\\');
    if (dos.back() != '\\') dos += '\\';
    p_.config.dataPath = dos;
  }
  RewindWordFile(p_);
  p_.scope = ErrorScope::General;
}

Taker::~Taker() {
  ReleaseSlot();
}

void Taker::Resume() {
  const fs::path folder = DataFolderOf(p_);
  bool any = false;
  // Only looks for the files at first, so that a key with none claims no slot; the first one found
  // is enough.
  for (int n = 1; n <= RecoverySlot::kMaxSlots && !any; ++n) {
    any = Exists(folder / (RecoverySlot::Stem(key_, n) + RecoverySlot::kFileExtension));
  }
  if (!any || !ClaimForChange()) return;
  // The claim may have restored a test and moved the page, so lastKept_ has to follow: the next
  // claim compares the file with it.
  KeepPoint();
}

std::filesystem::path Taker::DataFolder() const {
  return DataFolderOf(p_);
}

void Taker::ResumeBeforeChange() {
  // ClaimForChange raises the version only when it restored a test from the file, so an unchanged
  // version means there is nothing new to keep.
  const int version = version_;
  if (!ClaimForChange() || version_ == version) return;
  KeepPoint();  // the test the file held, as Resume leaves it
}

FormPlace Taker::Place() const {
  return {version_, page_, std::hash<std::string>{}(lastKept_)};
}

// A taker made afresh counts from 1 and a restored test makes it 2, while the browser's page may
// name version 7. With the same page and the same file hash the 7 is taken over; otherwise the new
// count stands.
void Taker::TakeUpPlace(const FormPlace& place) {
  if (place.page == page_ && place.kept == Place().kept) version_ = place.version;
}

bool Taker::NewTestOffered() const {
  switch (page_) {
    case TakePage::Instructions:
    case TakePage::Group:
    case TakePage::GroupHelp:
    case TakePage::Revisit:
    case TakePage::Results:
    case TakePage::Phrases:
    case TakePage::Document:
      return true;
    default:
      return false;
  }
}

int Taker::GroupShown() const {
  return GroupIndex(p_.test.currentGroup);
}

// Returns false only when the slot is held elsewhere. After true, either the test in memory is
// still the current one, or the file's test has replaced it and the page has moved with it.
bool Taker::ClaimForChange() {
  // Held since the last change: nobody else can have changed the file.
  if (p_.recovery.slot) return true;
  ReleaseSlot();
  ClaimRecovery(p_, key_);
  if (p_.recovery.heldElsewhere) {
    ReleaseSlot();
    return false;
  }
  if (!p_.recovery.slot || !p_.recovery.slot->LeftBehind()) return true;
  RecoveryRecord left = *p_.recovery.slot->LeftBehind();
  // lastKept_ is text without a time, so the time has to go before the two are compared; otherwise
  // an untouched file would look changed.
  left.changedAt.clear();
  if (FormatRecoveryFile(left) == lastKept_) {
    // The file holds what this page last wrote: the test in memory is the same one.
    p_.recovery.slot->ForgetLeftBehind();
    p_.recovery.lastWritten = lastKept_;
    return true;
  }
  // Changed by the terminal page since, or left by a server that has restarted: the file
  // is the test, and the page goes where it stands.
  RestoreRecovery(p_);
  ++version_;
  Begin();
  return true;
}

void Taker::KeepPoint() {
  // A question asked from a group page comes back to the same group.
  const bool asking =
      page_ == TakePage::SaveFirst || page_ == TakePage::SaveName || page_ == TakePage::Overwrite;
  const bool onGroup = page_ == TakePage::Group || (asking && returnTo_ == TakePage::Group);
  KeepRecoveryPoint(p_, onGroup ? GroupView::OnScreen : GroupView::Elsewhere);
  lastKept_ = p_.recovery.lastWritten;
}

void Taker::ReleaseSlot() {
  // The lock goes with the slot; the file stays for the next change or another tab.
  p_.recovery.slot.reset();
  p_.recovery.claimed = false;
}

TakeOutcome Taker::Apply(const TakeForm& form) {
  notice_.clear();
  refused_ = false;
  if (!ClaimForChange()) {
    notice_ =
        "This test is open in another tab, on the original screens. Close that tab, "
        "or end TEMPRIX there, and try again.";
    return TakeOutcome::Busy;
  }
  const TakePage before = page_;
  try {
    ApplyOnPage(form);
  } catch (const HostError&) {
    // These three pages were entered with returnTo_ already set to where the save or load came
    // from, and that stays. From another page the error leads back to the page itself: a failed
    // read on Group returns to Group.
    if (before != TakePage::SaveName && before != TakePage::Overwrite &&
        before != TakePage::LoadName) {
      returnTo_ = before;
    }
    notice_.clear();
    page_ = TakePage::FileError;
  }
  // Finish has ended the recovery, and a point written now would keep a test that is done with.
  if (page_ != TakePage::Closed) KeepPoint();
  // A refusal leaves the version alone, so the same page can be sent again. The point is written
  // before this, because marks that SetGroupMarks took stay even when the button itself is
  // refused.
  if (refused_) return TakeOutcome::Refused;
  ++version_;
  return TakeOutcome::Changed;
}

void Taker::ApplyOnPage(const TakeForm& form) {
  const std::string& a = form.action;
  if (a == "new" && NewTestOffered() && page_ != TakePage::Results && page_ != TakePage::Phrases &&
      page_ != TakePage::Document) {
    // From the start page, wherever the test stands: the unsaved-test question first, and
    // a save instead comes back here, as from the results.
    returnTo_ = page_ == TakePage::GroupHelp ? TakePage::Group : page_;
    // The help page holds this at 1. Left so, the next ShowNextGroup would show the same group
    // again and not read on.
    if (page_ == TakePage::GroupHelp) p_.test.keepCurrentGroup = 0;
    then_ = Then::NewTest;
    if (p_.testUnsaved == 1) {
      page_ = TakePage::SaveFirst;
    } else {
      RunThen();
    }
    return;
  }
  switch (page_) {
    case TakePage::Name: {
      if (a == "load") {
        returnTo_ = TakePage::Name;
        page_ = TakePage::LoadName;
        return;
      }
      std::string item;
      // The text is turned to CP437 first, so the length check below counts one byte for each
      // character: an é, two bytes in UTF-8, counts as one.
      if (!ParseInputLine(Utf8ToCp437(form.text), item)) {
        notice_ = "Redo from start: type the name as one entry, without a comma.";
        refused_ = true;
        return;
      }
      std::string name = CleanEntry(item);
      if (name.empty()) {
        notice_ = "Something must be typed: please enter your full name.";
        refused_ = true;
        return;
      }
      if (name.size() > static_cast<size_t>(kEntryRoom)) {
        notice_ = "The name can have at most " + std::to_string(kEntryRoom) + " characters.";
        refused_ = true;
        return;
      }
      DateTestAndAskName(p_);
      p_.test.takerName = std::move(name);
      page_ = TakePage::Instructions;
      return;
    }
    case TakePage::Instructions:
      Begin();
      return;
    case TakePage::Group: {
      if (a == "help") {
        p_.test.keepCurrentGroup = 1;
        page_ = TakePage::GroupHelp;
        return;
      }
      std::optional<GroupAction> action = GroupActionNamed(a);
      if (!action) {
        refused_ = true;
        return;
      }
      // The marks go in before the action, because its rules depend on them: Skip is refused when
      // a word is marked. Words 1, 2 and 3 are refused for their count, words 1 and 5 for the
      // number 5.
      if (SetGroupMarks(p_.test, p_.test.currentGroup, form.words) == MarkChange::Refused) {
        notice_ = form.words.size() > 2 ? "At most two words can be marked."
                                        : "The words are numbered 1 to 4.";
        refused_ = true;
        return;
      }
      Follow(static_cast<int>(ApplyGroupAction(p_.test, *action)), a);
      return;
    }
    case TakePage::GroupHelp:
      p_.test.keepCurrentGroup = 0;
      page_ = TakePage::Group;
      return;
    case TakePage::Revisit:
      if (a == "yes") {
        StartRevisitPass(p_);
        VisitNextEntry();
      } else {
        HandOverToResults();
      }
      return;
    case TakePage::Results:
    case TakePage::Phrases:
    case TakePage::Document:
      if (a == "phrases") {
        page_ = TakePage::Phrases;
      } else if (a == "next" && page_ == TakePage::Phrases) {
        int& position = p_.scores.rankPosition;
        // The position runs from 1 to kTemperaments; the press after the last one opens the
        // document and leaves the position where it is.
        if (position < kTemperaments) {
          ++position;
        } else {
          page_ = TakePage::Document;
        }
      } else if (a == "document") {
        page_ = TakePage::Document;
      } else if (a == "results") {
        p_.scores.rankPosition = 1;
        page_ = TakePage::Results;
      } else if (a == "save") {
        returnTo_ = page_;
        page_ = TakePage::SaveName;
      } else if (a == "new" || a == "load" || a == "finish") {
        returnTo_ = page_;
        then_ = a == "new" ? Then::NewTest : a == "load" ? Then::Load : Then::Finish;
        if (p_.testUnsaved == 1) {
          page_ = TakePage::SaveFirst;
        } else {
          RunThen();
        }
      } else {
        refused_ = true;
      }
      return;
    case TakePage::SaveFirst:
      if (a == "yes") {
        // As on the screens: the save is made instead, and what was asked for waits.
        then_ = Then::Stay;
        page_ = TakePage::SaveName;
      } else {
        // The no is remembered for this test: after a load is given up on its name page, the next
        // request does not ask again.
        p_.testUnsaved = 0;
        RunThen();
      }
      return;
    case TakePage::SaveName:
      if (a == "save") {
        Save(form.text, false);
      } else {
        page_ = returnTo_;
      }
      return;
    case TakePage::Overwrite:
      if (a == "yes") {
        // Save does not read the name passed here: p_.fileBaseName still holds it from the try
        // that found the file.
        Save(pendingName_, true);
      } else {
        page_ = returnTo_;
      }
      return;
    case TakePage::LoadName:
      if (a == "load") {
        Load(form.text);
      } else {
        page_ = returnTo_;
      }
      return;
    case TakePage::FileError:
      page_ = returnTo_;
      return;
    case TakePage::Closed:
      StartNewTest(p_);
      page_ = TakePage::Name;
      return;
    case TakePage::OpenElsewhere:
      Begin();
      return;
  }
}

void Taker::Begin() {
  if (TestFinished(p_)) {
    page_ = TakePage::Results;
    return;
  }
  if (DateTestAndAskName(p_)) {
    page_ = TakePage::Name;
    return;
  }
  EnterTest(p_);  // the page has no quick entry: it takes the word groups
  // Groups are read on from where the word file stands, and a restored or loaded test can stand
  // elsewhere.
  if (WordFileOutOfStep(p_)) BringWordFileInStep(p_);
  ShowNextGroup();
}

void Taker::ShowNextGroup() {
  // The flag holds for one call: a group already read is kept and the flag cleared, so the call
  // after it reads on.
  if (p_.test.keepCurrentGroup == 0) {
    ReadNextGroup(p_);
  } else {
    p_.test.keepCurrentGroup = 0;
  }
  page_ = TakePage::Group;
}

void Taker::Follow(int move, std::string_view action) {
  switch (static_cast<GroupMove>(move)) {
    case GroupMove::Refused:
    case GroupMove::Ignored:
      // GroupActionNamed accepted this name before Follow was called, so the result has a value
      // here.
      notice_ = std::string(RefusalOf(*GroupActionNamed(action)));
      refused_ = true;
      return;
    case GroupMove::NextGroup:
      ShowNextGroup();
      return;
    case GroupMove::RevisitNext:
      StepRevisitPass(p_);
      VisitNextEntry();
      return;
    case GroupMove::Finish:
      FinishTest();
      return;
    case GroupMove::Back:
      if (!ReadPreviousGroup(p_)) {
        FinishTest();
        return;
      }
      page_ = TakePage::Group;
      return;
  }
}

void Taker::VisitNextEntry() {
  // Group 0 means that no entry is left. That, or a word file that cannot be read up to the group,
  // leads to FinishTest, which may offer the revisit question again.
  const int group = TakeNextRevisitGroup(p_);
  if (group != 0 && ReadUpToGroup(p_, group)) {
    Begin();
  } else {
    FinishTest();
  }
}

void Taker::FinishTest() {
  if (!RevisitOffered(p_)) {
    HandOverToResults();
    return;
  }
  PrepareRevisitQuestion(p_);
  page_ = TakePage::Revisit;
}

void Taker::HandOverToResults() {
  EndTestTaking(p_);
  ScoreTest(p_.test, p_.scores);
  p_.scores.rankPosition = 1;
  page_ = TakePage::Results;
}

void Taker::RunThen() {
  const Then then = then_;
  // Cleared before it is acted on, so that a request runs once: if the step throws, nothing stays
  // waiting behind the error page.
  then_ = Then::Stay;
  switch (then) {
    case Then::NewTest:
      StartNewTest(p_);
      page_ = TakePage::Name;
      return;
    case Then::Load:
      page_ = TakePage::LoadName;
      return;
    case Then::Finish:
      Finish();
      return;
    case Then::Stay:
      page_ = returnTo_;
      return;
  }
}

void Taker::Save(std::string_view entry, bool overwrite) {
  if (!overwrite) {
    const std::string name = ToUpperAscii(TrimBlanks(entry));
    if (name == "EXIT") {
      page_ = returnTo_;
      return;
    }
    TakeSaveName(p_, name);
    if (p_.fileBaseName.empty()) {
      notice_ = "Please type a file name of 8 or fewer letters and digits.";
      refused_ = true;
      return;
    }
  }
  // The check of the name is the write itself, which keeps a file of that name (in any
  // case): the overwrite question is then asked. Unlike the screens' listing of the data
  // folder, this costs nothing when a thousand takers save at once.
  if (!WriteTestUnderName(p_, overwrite ? ExistingFile::Replace : ExistingFile::Keep)) {
    pendingName_ = p_.fileBaseName;
    page_ = TakePage::Overwrite;
    return;
  }
  notice_ += "Saved as " + p_.fileBaseName + ".";
  page_ = returnTo_;
}

void Taker::Load(std::string_view entry) {
  const std::string name = ToUpperAscii(TrimBlanks(entry));
  if (name == "EXIT") {
    page_ = returnTo_;
    return;
  }
  // A HostError from here goes up to Apply, which shows the error page and keeps returnTo_ as the
  // way back.
  LoadTestNamed(p_, name);
  notice_ = "Loaded " + p_.fileBaseName + ": " + p_.test.takerName + ".";
  Begin();
}

void Taker::Finish() {
  EndRecovery(p_);
  // Apply writes no point for the Closed page, so this stays empty until a new test is kept.
  lastKept_.clear();
  page_ = TakePage::Closed;
}

}  // namespace temprix::web
