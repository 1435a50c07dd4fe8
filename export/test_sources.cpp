/*
 * Expands a command-line operand into the tests to read. A folder is searched one level deep,
 * without its subfolders, and yields a sorted list that may be empty; anything else yields exactly
 * one source.
 */
#include "export/test_sources.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/host_error.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<TestSource> FolderTests(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  if (ec) throw HostError(folder + ": cannot list the folder: " + ec.message());
  std::vector<std::pair<std::string, std::string>> found;  // upper-cased name, name
  for (const fs::directory_entry& entry : entries) {
    std::string name = entry.path().filename().string();
    std::string upper = Upper(name);
    // The length test leaves out a file named just ".TST"; "a.tst" passes.
    if (upper.size() <= 4 || upper.compare(upper.size() - 4, 4, ".TST") != 0) continue;
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;  // a folder or device named *.TST
    found.emplace_back(std::move(upper), std::move(name));
  }
  // Names that differ only in case fall back on the original spelling, so "A.TST" comes before
  // "a.tst" whatever order the folder lists them in.
  std::sort(found.begin(), found.end());
  std::string prefix = folder;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (prefix != "/") prefix += "/";
  std::vector<TestSource> sources;
  for (const auto& [upper, name] : found) {
    sources.push_back({prefix + name, fs::path(folder) / name, false});
  }
  return sources;
}

std::vector<TestSource> SourcesOf(const std::string& operand) {
  if (operand == "-") return {{"-", {}, true}};
  std::error_code ec;
  // A path that does not exist is no folder either, so it is returned as a file and its absence
  // shows when it is read.
  if (fs::is_directory(operand, ec)) return FolderTests(operand);
  return {{operand, operand, false}};
}

}  // namespace temprix
