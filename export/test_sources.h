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

// The test files a folder stands for: its *.TST files (the extension in any case), in the
// byte order of their upper-cased names, each shown as the folder joined with its name by
// one "/". Throws HostError when the folder cannot be listed.
std::vector<TestSource> FolderTests(const std::string& folder);

// A command-line operand: "-", a folder's tests, or the file itself.
std::vector<TestSource> SourcesOf(const std::string& operand);

}  // namespace temprix
