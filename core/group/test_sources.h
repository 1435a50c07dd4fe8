#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace temprix {

// Where a test to export comes from: a file, or standard input ("-").
struct TestSource {
  std::string shown;  // the path as the output names it
  std::filesystem::path path;
  bool standardInput = false;
};

// The tests an operand stands for, in order. Only the names are held, each source made as
// it is reached, so that a folder of many thousand tests costs little more than its names.
class TestSourceList {
 public:
  class Iterator {
   public:
    Iterator(const TestSourceList* list, size_t at) : list_(list), at_(at) {}
    TestSource operator*() const { return list_->At(at_); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    const TestSourceList* list_;
    size_t at_;
  };

  // One file, or standard input.
  static TestSourceList Single(TestSource source);
  // Names in a folder, shown as prefix joined with each.
  static TestSourceList InFolder(std::string folder, std::string prefix,
                                 std::vector<std::string> names);

  size_t Size() const { return single_ ? 1 : names_.size(); }
  TestSource At(size_t index) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, Size()}; }

 private:
  bool single_ = false;
  TestSource source_;
  std::string folder_;
  std::string prefix_;
  std::vector<std::string> names_;
};

// The test files a folder stands for: its *.TST files (the extension in any case), in the
// byte order of their upper-cased names, each shown as the folder joined with its name by
// one "/". Throws HostError when the folder cannot be listed.
TestSourceList FolderTests(const std::string& folder);

// A command-line operand: "-", a folder's tests, or the file itself.
TestSourceList SourcesOf(const std::string& operand);

}  // namespace temprix
