#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace temprix {

class DosFiles;

// One test file of the data folder as the list of saved tests shows it. A file that the
// test-file reader would refuse, or whose lines and numbers are not those of a test file,
// is listed by its name only and cannot be picked.
struct SavedTest {
  std::string baseName;  // upper-cased, as the load and save prompts take it
  bool isTest = false;
  std::string takerName;
  std::string testDate;
  bool complete = false;
  int group = 0;
};

// The newest files the list reads; older ones are not listed.
inline constexpr std::size_t kSavedTestsRead = 1000;

// What the list says of a file that is no test, and of a test's progress.
inline constexpr std::string_view kNotATest = "(not a test)";
std::string SavedTestProgress(const SavedTest& test);

// A saved test from a test file's bytes.
SavedTest SavedTestFrom(std::string baseName, const std::string& bytes);

// The saved tests of a folder, newest first by modification time, read a few files at a
// time so that a prompt beside the list keeps taking keys while it is read.
class SavedTestReader {
 public:
  explicit SavedTestReader(std::filesystem::path folder, std::size_t most = kSavedTestsRead);

  // Reads up to `files` more test files (the first call lists the folder); false once
  // every row is read.
  bool ReadSome(std::size_t files);
  void ReadAll();
  bool Done() const { return listed_ && next_ == rows_.size(); }
  // False when the folder could not be listed: there is then no list at all.
  bool Listed() const { return !failed_; }
  // The rows read so far, newest first; those not yet read follow with only their name.
  const std::vector<SavedTest>& Rows() const { return rows_; }
  std::size_t RowsRead() const { return next_; }

 private:
  void List();

  std::filesystem::path folder_;
  std::size_t most_;
  bool listed_ = false;
  bool failed_ = false;
  std::vector<std::filesystem::path> files_;
  std::vector<SavedTest> rows_;
  std::size_t next_ = 0;
};

// Whether this run may show the saved tests: a TEMPRIX for one user (no owner key), or a
// browser's session whose data folder is its own (temprix-web sets the variable to 1 then,
// and to 0 for a shared folder). Other takers' names are never shown.
inline constexpr const char* kOwnFolderVariable = "TEMPRIX_OWN_FOLDER";
bool SavedTestsShown(const DosFiles& files);

}  // namespace temprix
