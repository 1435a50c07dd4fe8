/*
 * Expands packed files where they lie. RunExpander reads the switches and hands each pattern to
 * ExpandMatching, which lists the folder and passes every match to ExpandInPlace. Trouble with one
 * file ends up in its report and trouble with a whole pattern is a HostError that RunExpander
 * catches, so in both cases the remaining work goes on.
 */
#include "install/expander.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "install/packed_file.h"
#include "platform/dos_names.h"
#include "platform/host_error.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

// A program gets execute permission wherever it may be read.
fs::perms WithExecute(fs::perms p) {
  using P = fs::perms;
  // Execute permission follows read permission: 644 becomes 755, and 640 becomes 750.
  if ((p & P::owner_read) != P::none) p |= P::owner_exec;
  if ((p & P::group_read) != P::none) p |= P::group_exec;
  if ((p & P::others_read) != P::none) p |= P::others_exec;
  return p;
}

struct SplitPattern {
  std::string folder;   // DOS folder, maybe empty (the current one)
  std::string pattern;  // file name or pattern
};

// The separator stays with the folder: "C:\TEMPRIX\*.*" gives "C:\TEMPRIX\" and "*.*". Without
// one, a drive is split off after its colon, so "C:*.*" gives "C:" and "*.*".
SplitPattern Split(std::string_view pattern) {
  std::size_t sep = pattern.find_last_of("\\/");
  if (sep != std::string_view::npos) {
    return {std::string(pattern.substr(0, sep + 1)), std::string(pattern.substr(sep + 1))};
  }
  if (pattern.size() >= 2 && pattern[1] == ':') {
    return {std::string(pattern.substr(0, 2)), std::string(pattern.substr(2))};
  }
  return {"", std::string(pattern)};
}

}  // namespace

// Reads no more than the length of the magic, so a large file costs no more than a small one. A
// shorter file ends the loop early and is judged by what it has.
bool IsPackedFile(const fs::path& file) {
  HostFile in(file, HostFile::Mode::Read);
  std::string head;
  for (int c; head.size() < kPackedMagic.size() && (c = in.Get()) >= 0;) {
    head.push_back(static_cast<char>(c));
  }
  return LooksPacked(head);
}

ExpandReport ExpandInPlace(const fs::path& file) {
  ExpandReport report{file.filename().string(), ExpandOutcome::NotPacked, {}};
  try {
    if (!IsPackedFile(file)) return report;
    // Unpacking is finished in memory before anything is written, so damaged data throws while the
    // file is still untouched.
    UnpackedFile unpacked = UnpackBytes(ReadWholeFile(file));
    // Read before the file is replaced and set again afterwards, so that the expanded file keeps
    // the permissions of the packed one.
    fs::perms perms = fs::status(file).permissions();
    if (unpacked.executable) perms = WithExecute(perms);
    WriteFileAtomically(file, unpacked.bytes);
    fs::permissions(file, perms);
    report.outcome = ExpandOutcome::Expanded;
  } catch (const HostError& e) {
    report.outcome = ExpandOutcome::Failed;
    report.reason = e.what();
  } catch (const fs::filesystem_error& e) {
    report.outcome = ExpandOutcome::Failed;
    report.reason = e.what();
  } catch (const std::bad_alloc&) {
    report.outcome = ExpandOutcome::Failed;
    report.reason = "not enough memory";
  }
  return report;
}

std::vector<ExpandReport> ExpandMatching(const DosFiles& files, std::string_view pattern) {
  SplitPattern split = Split(pattern);
  fs::path folder = files.ToHost(split.folder.empty() ? "." : split.folder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw HostError("no such folder " + folder.string());

  // The matches are gathered before the first is expanded, because expanding rewrites files in the
  // folder being listed.
  std::vector<fs::path> matches;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Only plain files: a link is not replaced by what it points to.
    if (!fs::is_regular_file(it->symlink_status())) continue;
    if (MatchesDosPattern(split.pattern, it->path().filename().string())) {
      matches.push_back(it->path());
    }
  }
  if (ec) throw HostError("cannot list " + folder.string() + ": " + ec.message());
  if (matches.empty()) throw HostError("File not found - " + std::string(pattern));
  std::sort(matches.begin(), matches.end());

  std::vector<ExpandReport> reports;
  for (const fs::path& m : matches) reports.push_back(ExpandInPlace(m));
  return reports;
}

int RunExpander(std::span<const std::string> args, const DosFiles& files, std::ostream& out) {
  bool expand = false;
  std::vector<std::string> specs;
  for (std::string arg : args) {
    // DOS writes switches straight after the name: "C:\TEMPRIX\*.*/E".
    while (arg.size() >= 2 && arg[arg.size() - 2] == '/' &&
           std::isalpha(static_cast<unsigned char>(arg.back()))) {
      if (std::toupper(static_cast<unsigned char>(arg.back())) != 'E') {
        out << "12M: unknown switch " << arg.substr(arg.size() - 2) << "\n";
        return 2;
      }
      expand = true;
      arg.resize(arg.size() - 2);
    }
    // A "/E" standing alone leaves nothing and names no file.
    if (!arg.empty()) specs.push_back(arg);
  }
  if (!expand || specs.empty()) {
    out << "12M - file expander\n"
           "Usage: 12M files/E   expands the packed files named (wildcards allowed) in place\n";
    return 2;
  }

  int expanded = 0, failed = 0;
  for (const std::string& pattern : specs) {
    try {
      for (const ExpandReport& r : ExpandMatching(files, pattern)) {
        if (r.outcome == ExpandOutcome::Expanded) {
          out << "  " << r.name << "  expanded\n";
          ++expanded;
        } else if (r.outcome == ExpandOutcome::Failed) {
          out << "  " << r.name << "  NOT expanded: " << r.reason << "\n";
          ++failed;
        }
      }
    } catch (const HostError& e) {
      out << "12M: " << e.what() << "\n";
      // A pattern that fails as a whole counts as one failure.
      ++failed;
    }
  }
  out << expanded << " file(s) expanded";
  if (failed > 0) out << ", " << failed << " failed";
  out << "\n";
  // Files that were not packed are neither listed nor counted, so a run that finds only such files
  // returns 0.
  return failed > 0 ? 1 : 0;
}

}  // namespace temprix
