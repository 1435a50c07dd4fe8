#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/files/test_file.h"
#include "program/listing_claim.h"

namespace temprix {

struct Program;

// The rules of saving and loading, without a screen: the save and load dialogues of the
// screens and of the plain dialogue ask their questions their own way and call these.

// The save's existence check: a listing of the data folder's test files made through the
// command interpreter. When the interpreter cannot make it, the save goes on without the
// check (and a file of the same name is overwritten).
class SaveNameCheck {
 public:
  explicit SaveNameCheck(Program& p);
  SaveNameCheck(const SaveNameCheck&) = delete;
  SaveNameCheck& operator=(const SaveNameCheck&) = delete;

  bool Available() const { return available_; }
  // Whether a test file of that base name is listed. Throws HostError.
  bool Exists(std::string_view baseName) const;
  // Deletes the listing once the save is done with it.
  void Remove();

 private:
  Program& p_;
  ListingClaim listing_;
  bool available_ = false;
};

// The save's name from the typed entry: blanks and full stops dropped, eight characters
// kept; an entry of nothing else keeps the current name.
void TakeSaveName(Program& p, std::string_view entry);
// Writes the test under fileBaseName in the data folder; the test is then saved. False, with
// nothing written, when `existing` keeps a file that took the name after the check. Throws
// HostError for a name that is no single file there, or a failed write (the old file and
// testUnsaved then stay as they were).
bool WriteTestUnderName(Program& p, ExistingFile existing);
// The save's last step after its check: a file of the name that the check did not see is
// kept unless `confirmOverwrite` (the overwrite question, asked then as if the check had
// found it) says yes. `seen` is whether the check found the name, or could not look.
// False when nothing was written.
bool WriteTestAfterCheck(Program& p, bool seen, const std::function<bool()>& confirmOverwrite);

// Loads the test file the typed entry names (the current name for an empty entry) into the
// test record: a finished test is scored, an unfinished one has the word file wound up to
// its group. Throws HostError, and a failed read changes nothing.
void LoadTestNamed(Program& p, std::string_view entry);

}  // namespace temprix
