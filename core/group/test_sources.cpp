/*
 * Turns a command-line operand into the list of tests it stands for. SourcesOf picks between
 * standard input, a folder and a single file; FolderTests lists, filters and sorts a folder's
 * names once. The list then builds each TestSource only when At is asked for it.
 */
#include "core/group/test_sources.h"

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

TestSourceList TestSourceList::Single(TestSource source) {
  TestSourceList list;
  list.single_ = true;
  list.source_ = std::move(source);
  return list;
}

TestSourceList TestSourceList::InFolder(std::string folder, std::string prefix,
                                        std::vector<std::string> names) {
  TestSourceList list;
  list.folder_ = std::move(folder);
  list.prefix_ = std::move(prefix);
  list.names_ = std::move(names);
  return list;
}

// A single source ignores the index; for a folder it must be below Size(), which begin() and end()
// keep to.
TestSource TestSourceList::At(size_t index) const {
  if (single_) return source_;
  const std::string& name = names_[index];
  return {prefix_ + name, fs::path(folder_) / name, false};
}

TestSourceList FolderTests(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  if (ec) throw HostError(folder + ": cannot list the folder: " + ec.message());
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : entries) {
    std::string name = entry.path().filename().string();
    std::string upper = Upper(name);
    // The length is tested first so that size() - 4 cannot wrap around; it also drops a file named
    // only ".TST".
    if (upper.size() <= 4 || upper.compare(upper.size() - 4, 4, ".TST") != 0) continue;
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;  // a folder or device named *.TST
    names.push_back(std::move(name));
  }
  // By the upper-cased names, compared letter by letter rather than copied whole; names
  // the same upper-cased keep their own byte order.
  auto upperLess = [](const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      auto ua = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(a[i])));
      auto ub = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(b[i])));
      if (ua != ub) return ua < ub;
    }
    // Reached when one name begins with the other, and the shorter goes first. Names of equal
    // length here differ at most in case, so "A.TST" sorts before "a.tst" by its bytes.
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  };
  std::sort(names.begin(), names.end(), upperLess);
  names.shrink_to_fit();
  std::string prefix = folder;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  // Only the root still ends in "/" here: "data//" has become "data" and now gets one "/", while
  // "/" stays as it is.
  if (prefix != "/") prefix += "/";
  return TestSourceList::InFolder(folder, std::move(prefix), std::move(names));
}

TestSourceList SourcesOf(const std::string& operand) {
  if (operand == "-") return TestSourceList::Single({"-", {}, true});
  std::error_code ec;
  // With an error code passed, a path that does not exist is simply not a folder and becomes a
  // single file source; nothing is reported here.
  if (fs::is_directory(operand, ec)) return FolderTests(operand);
  return TestSourceList::Single({operand, operand, false});
}

}  // namespace temprix
