#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"

namespace temprix::web {

// The test as pages: where one browser's test stands and what each button does there. The
// rules are the program layer's, the same the screens and the plain dialogue call; this
// only says which page shows them and carries a form's answer to them. No HTML here.

enum class TakePage {
  Name,           // the taker's name, before the first group
  Instructions,   // the test's instructions, once the name is given
  Group,          // one of the 40 word groups
  GroupHelp,      // what the group page's buttons do
  Revisit,        // the question about revisiting the skipped groups
  Results,        // the four totals and the major temperament
  Phrases,        // the key phrases of the temperament at rankPosition
  Document,       // ADDINFO.DOC
  SaveFirst,      // "YOU HAVE NOT SAVED YOUR TEST FILE - DO SO NOW?"
  SaveName,       // the save's name
  Overwrite,      // "THAT FILE NAME EXISTS --- OVERWRITE ?"
  LoadName,       // the name of a test file to load
  FileError,      // a file that could not be read or written
  Closed,         // after Finish: the test is done with
  OpenElsewhere,  // a terminal tab of the same browser holds the test
};

// What a form sent: the button pressed, the words ticked, the text typed.
struct TakeForm {
  std::string action;
  std::vector<int> words;
  std::string text;
};

// What a change came to.
enum class TakeOutcome {
  Changed,  // the test or its page moved on
  Refused,  // against the rules: nothing changed and the notice says why
  Busy,     // another tab holds the test: nothing changed
};

// What the form of a page names (its version) and the page and test it was made at.
struct FormPlace {
  int version = 0;
  TakePage page = TakePage::Name;
  std::size_t kept = 0;  // a hash of the recovery file as last written
};

class Taker {
 public:
  // host: the headless machine every taker shares (one thread serves them all); ownerKey:
  // the browser's key, which names its recovery files; dataFolder: the data folder in
  // place of the configuration's (a --private browser's own), empty for the shared one.
  // The recovery file is written in place at each change without a flush to the disk.
  Taker(Host& host, std::string ownerKey, const std::filesystem::path& dataFolder = {});
  Taker(const Taker&) = delete;
  Taker& operator=(const Taker&) = delete;
  ~Taker();

  // Takes up the test the key's recovery file holds, if any: a restarted server and a
  // fresh tab come back to where the test stood.
  void Resume();
  // The same for a taker whose change comes next: the key's slot is claimed at once, which
  // the change would do anyway, so the slots are looked through once, not twice.
  void ResumeBeforeChange();
  // The data folder the taker's recovery files are in.
  std::filesystem::path DataFolder() const;
  // For a folder whose cut-off writes the server has already removed: its claims do not
  // list the folder again.
  void SkipCutOffWrites() { p_.recovery.claimedBefore = true; }
  // Lets go of the key's recovery lock, which a taker holds from its first change on, so
  // that a terminal tab of the same browser is offered the test; the next change takes it
  // again, and takes up what the terminal changed meanwhile.
  void LetGo() { ReleaseSlot(); }
  // Where the forms stand now; and, for a taker made afresh from the recovery file, the
  // same place again when the file and the page are what they were, so that the page the
  // browser still shows is current.
  FormPlace Place() const;
  void TakeUpPlace(const FormPlace& place);

  TakePage Page() const { return page_; }
  // Counts the changes: a form names the one it was made at, so an old page or a second
  // tab is told from the current one.
  int Version() const { return version_; }
  // The line the next page says at its top, once; a refusal or what a change did.
  const std::string& Notice() const { return notice_; }
  void SetNotice(std::string text) { notice_ = std::move(text); }
  void ClearNotice() { notice_.clear(); }

  // Applies a form posted at the current page. The key's recovery lock is taken for the
  // change (unless held), and the recovery file is written before this returns.
  TakeOutcome Apply(const TakeForm& form);

  const Program& State() const { return p_; }
  // The group on the page and its number, the save name asked about, and so on.
  int GroupShown() const;
  const std::string& PendingName() const { return pendingName_; }
  // Whether the start page offers a new test: on the pages where a test stands (not in the
  // middle of a question).
  bool NewTestOffered() const;
  // Whether a load is offered: any name in the shared folder.
  bool LoadOffered() const { return true; }

 private:
  void Begin();
  void ShowNextGroup();
  void Follow(int move, std::string_view action);
  void VisitNextEntry();
  void FinishTest();
  void HandOverToResults();
  void ApplyOnPage(const TakeForm& form);
  void AfterSaveQuestion(bool yes);
  void RunThen();
  void Save(std::string_view entry, bool overwrite);
  void Load(std::string_view entry);
  void Finish();
  bool ClaimForChange();
  void KeepPoint();
  void ReleaseSlot();

  enum class Then { Stay, NewTest, Load, Finish };

  Program p_;
  std::string key_;
  TakePage page_ = TakePage::Name;
  TakePage returnTo_ = TakePage::Results;  // where a save, a load or an error comes back to
  Then then_ = Then::Stay;
  int version_ = 1;
  bool refused_ = false;
  std::string notice_;
  std::string pendingName_;
  std::string lastKept_;  // the recovery file as this page last wrote it, without its time
};

// The host folder of the data folder the configuration names.
std::filesystem::path DataFolderOf(const Program& p);

}  // namespace temprix::web
