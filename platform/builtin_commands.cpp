#include "platform/builtin_commands.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/dos_names.h"
#include "platform/host_error.h"
#include "platform/replacement_file.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

bool IsDriveSpec(std::string_view s) {
  return s.size() == 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

// A switch is a word of "/" and one character ("/W"); a longer word that begins with "/"
// is a host path, which DosFiles also accepts.
bool IsSwitch(std::string_view word) {
  return word.size() == 2 && word[0] == '/';
}

std::vector<std::string> Operands(const std::vector<std::string>& args) {
  std::vector<std::string> result;
  for (const std::string& a : args) {
    if (!IsSwitch(a)) result.push_back(a);
  }
  return result;
}

// DOS's answer to too few or too many operands; true when the count is within bounds.
bool OperandCountFits(const std::vector<std::string>& ops, size_t least, size_t most,
                      std::string& out) {
  if (ops.size() < least) {
    Line(out, "Required parameter missing");
    return false;
  }
  if (ops.size() > most) {
    Line(out, "Too many parameters - " + ops[most]);
    return false;
  }
  return true;
}

// The length of the folder part of a DOS path: through its last "\" (or "/"), or the
// drive "C:" alone.
size_t FolderPartLength(std::string_view pattern) {
  size_t sep = pattern.find_last_of("\\/");
  if (sep != std::string_view::npos) return sep + 1;
  if (pattern.size() >= 2 && pattern[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(pattern[0])))
    return 2;
  return 0;
}

bool EndsInSeparator(std::string_view s) {
  return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

// An absolute, normalised host path without a trailing separator, for prefix tests.
fs::path Normalised(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  fs::path canon = fs::weakly_canonical(abs, ec);
  if (ec) canon = abs;
  canon = canon.lexically_normal();
  if (!canon.has_filename() && canon.has_relative_path()) canon = canon.parent_path();
  return canon;
}

std::string Copied(size_t n) {
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "%9zu file(s) copied", n);
  return buf.data();
}

// "SMITH    TST       1234 06-15-26  10:30a": base and extension padded to 8 and 3, the
// size right-aligned in 10 (or <DIR>), the date as mm-dd-yy and the time as h:mm with a/p.
std::string ListingLine(std::string_view name, bool isDirectory, unsigned long long size,
                        long long mtime) {
  ShortName n = SplitShortName(name);
  std::time_t t = static_cast<std::time_t>(mtime);
  std::tm tm{};
  localtime_r(&t, &tm);
  int hour = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  std::array<char, 32> sizeText{};
  if (isDirectory) {
    std::snprintf(sizeText.data(), sizeText.size(), "%-10s", "<DIR>");
  } else {
    std::snprintf(sizeText.data(), sizeText.size(), "%10llu", size);
  }
  std::array<char, 160> buf{};
  std::snprintf(buf.data(), buf.size(), "%-8s %-3s %s %02d-%02d-%02d  %2d:%02d%c", n.base.c_str(),
                n.ext.c_str(), sizeText.data(), tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100, hour,
                tm.tm_min, tm.tm_hour < 12 ? 'a' : 'p');
  return buf.data();
}

// Copies through a new temporary file beside the target, so a failed copy leaves an
// existing target as it was. Keeps the source's time stamp and permissions, as COPY kept
// the date.
void CopyFile(const fs::path& from, const fs::path& to) {
  std::string bytes = ReadWholeFile(from);
  fs::perms perms = fs::status(from).permissions();
  ReplacementFile out(to);
  out.Write(bytes);
  out.SetMode(static_cast<mode_t>(perms & fs::perms::mask));
  out.Commit();
  std::error_code ec;
  fs::last_write_time(to, fs::last_write_time(from), ec);
}

// The commands the programs of this package run: the save's DIR and DEL, install's COPY.
constexpr std::array<std::string_view, 4> kCommands = {"ERASE", "COPY", "DIR", "DEL"};

}  // namespace

bool BuiltinCommands::Knows(std::string_view word) {
  std::string w = ToUpperAscii(word);
  return std::find(kCommands.begin(), kCommands.end(), w) != kCommands.end();
}

bool BuiltinCommands::SplitGluedWord(std::string& word, std::vector<std::string>& args) {
  std::string w = ToUpperAscii(word);
  for (std::string_view name : kCommands) {
    if (w.size() <= name.size() || w.compare(0, name.size(), name) != 0) continue;
    std::string rest = word.substr(name.size());
    if (rest[0] != '\\' && rest != "." && rest.rfind("..", 0) != 0) continue;
    word = std::string(name);
    args.insert(args.begin(), rest);
    return true;
  }
  return false;
}

int BuiltinCommands::Run(std::string_view word, const std::vector<std::string>& args,
                         std::string& out) const {
  std::string w = ToUpperAscii(word);
  if (w == "DIR") return Dir(args, out);
  if (w == "DEL" || w == "ERASE") return Del(args, out);
  if (w == "COPY") return Copy(args, out);
  throw HostError("not a built-in command: " + std::string(word));
}

std::string BuiltinCommands::DosNameOf(const fs::path& hostFolder) const {
  fs::path target = Normalised(hostFolder);
  char bestLetter = 0;
  long bestDepth = -1;
  fs::path bestRoot;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    auto folder = files_.DriveFolder(letter);
    if (!folder) continue;
    fs::path root = Normalised(*folder);
    auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (r != root.end()) continue;
    long depth = std::distance(root.begin(), root.end());
    if (depth > bestDepth) {
      bestLetter = letter;
      bestDepth = depth;
      bestRoot = root;
    }
  }
  std::string name;
  auto it = target.begin();
  if (bestLetter) {
    name = std::string(1, bestLetter) + ":";
    std::advance(it, bestDepth);
  } else if (it != target.end() && it->has_root_directory()) {
    ++it;  // the host's "/"
  }
  bool any = false;
  for (; it != target.end(); ++it) {
    if (it->empty()) continue;
    name += "\\" + ToUpperAscii(it->string());
    any = true;
  }
  if (!any) name += "\\";
  return name;
}

BuiltinCommands::Selection BuiltinCommands::Select(std::string_view dosSpec,
                                                   bool folderMeansAll) const {
  size_t cut = FolderPartLength(dosSpec);
  Selection s;
  s.dosFolder = std::string(dosSpec.substr(0, cut));
  s.pattern = std::string(dosSpec.substr(cut));
  s.folder = s.dosFolder.empty() ? fs::path(".") : files_.ToHost(s.dosFolder);
  if (s.pattern.empty()) {
    s.pattern = "*.*";
  } else if (folderMeansAll && !HasWildcards(s.pattern)) {
    fs::path named = (s.pattern == "." || s.pattern == "..")
                         ? s.folder / s.pattern
                         : DosFiles::FindIgnoringCase(s.folder, s.pattern);
    std::error_code ec;
    if (fs::is_directory(named, ec)) {
      s.folder = named;
      s.dosFolder += s.pattern + "\\";
      s.pattern = "*.*";
    }
  }
  return s;
}

std::vector<BuiltinCommands::Entry> BuiltinCommands::Matching(const Selection& selection) const {
  std::vector<Entry> result;
  std::error_code ec;
  for (fs::directory_iterator it(selection.folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!MatchesDosPattern(selection.pattern, name)) continue;
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0) continue;  // a dangling link names nothing
    result.push_back({it->path(), name, S_ISDIR(st.st_mode),
                      static_cast<unsigned long long>(st.st_size),
                      static_cast<long long>(st.st_mtime)});
  }
  std::sort(result.begin(), result.end(), [](const Entry& a, const Entry& b) {
    std::string ua = ToUpperAscii(a.name), ub = ToUpperAscii(b.name);
    return ua != ub ? ua < ub : a.name < b.name;
  });
  return result;
}

// The listing has the shape readers of it rely on: a blank line, three heading lines
// (volume, serial number, folder), a blank line, one line per entry beginning with its
// base name, and one closing line, "File not found" when nothing matched. No line holds
// a comma, so each line reads as one item.
int BuiltinCommands::Dir(const std::vector<std::string>& args, std::string& out) const {
  std::vector<std::string> ops = Operands(args);
  if (ops.size() > 1) {
    Line(out, "Too many parameters - " + ops[1]);
    return 1;
  }
  Selection s;
  try {
    s = Select(ops.empty() ? std::string() : ops[0], true);
  } catch (const HostError&) {
    Line(out, "Invalid drive");
    return 1;
  }
  // DIR SMITH lists SMITH with any extension.
  if (s.pattern.find('.') == std::string::npos) s.pattern += ".*";

  std::string folderName = DosNameOf(s.folder);
  char drive = folderName.size() >= 2 && folderName[1] == ':' ? folderName[0] : 'C';
  struct statvfs vfs {};
  bool haveVfs = ::statvfs(s.folder.c_str(), &vfs) == 0;
  unsigned long long fsid = haveVfs ? static_cast<unsigned long long>(vfs.f_fsid) : 0;
  unsigned long long bytesFree =
      haveVfs ? static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize : 0;
  std::array<char, 64> serial{};
  std::snprintf(serial.data(), serial.size(), "%04llX-%04llX", (fsid >> 16) & 0xFFFF,
                fsid & 0xFFFF);

  out += "\r\n";
  Line(out, std::string(" Volume in drive ") + drive + " has no label");
  Line(out, std::string(" Volume Serial Number is ") + serial.data());
  Line(out, " Directory of " + folderName);
  out += "\r\n";

  std::vector<Entry> entries = Matching(s);
  if (entries.empty()) {
    Line(out, "File not found");
    return 1;
  }
  for (const Entry& e : entries) Line(out, ListingLine(e.name, e.isDirectory, e.size, e.mtime));
  std::array<char, 96> summary{};
  std::snprintf(summary.data(), summary.size(), "%9zu File(s) %10llu bytes free", entries.size(),
                bytesFree);
  Line(out, summary.data());
  return 0;
}

// Deletes files only; a folder is never removed, and a wildcard deletes without the
// question DOS asked for *.* (a command line here has no one to answer it).
int BuiltinCommands::Del(const std::vector<std::string>& args, std::string& out) const {
  std::vector<std::string> ops = Operands(args);
  if (!OperandCountFits(ops, 1, 1, out)) return 1;
  Selection s;
  try {
    s = Select(ops[0], false);
  } catch (const HostError&) {
    Line(out, "Invalid drive");
    return 1;
  }
  int status = 0;
  bool any = false;
  for (const Entry& e : Matching(s)) {
    if (e.isDirectory) continue;
    any = true;
    if (::unlink(e.path.c_str()) != 0) {
      Line(out, "Access denied - " + ToUpperAscii(e.name));
      status = 1;
    }
  }
  if (!any) {
    Line(out, "File not found");
    return 1;
  }
  return status;
}

// COPY source [target]: the source may hold wildcards or name a folder; the target is a
// folder (names kept), a name, or a pattern that renames ("*.exe"). Several sources onto
// one plain name are refused: nothing is copied. An existing target is replaced, whatever
// the case of its name.
int BuiltinCommands::Copy(const std::vector<std::string>& args, std::string& out) const {
  std::vector<std::string> ops = Operands(args);
  if (!OperandCountFits(ops, 1, 2, out)) return 1;
  Selection source;
  fs::path targetFolder = ".";
  std::string targetTemplate = "*.*";
  bool targetIsFolder = true;
  try {
    source = Select(ops[0], true);
    std::string target = ops.size() > 1 ? ops[1] : std::string();
    if (target.empty()) {
      targetFolder = ".";
    } else if (EndsInSeparator(target) || IsDriveSpec(target) ||
               (!HasWildcards(target) && files_.IsDirectory(target))) {
      targetFolder = files_.ToHost(target);
    } else {
      size_t cut = FolderPartLength(target);
      targetFolder = cut == 0 ? fs::path(".") : files_.ToHost(target.substr(0, cut));
      targetTemplate = target.substr(cut);
      targetIsFolder = false;
    }
  } catch (const HostError&) {
    Line(out, "Invalid drive");
    Line(out, Copied(0));
    return 1;
  }

  std::vector<Entry> sources = Matching(source);
  std::erase_if(sources, [](const Entry& e) { return e.isDirectory; });
  if (sources.empty()) {
    Line(out, "File not found - " + ops[0]);
    Line(out, Copied(0));
    return 1;
  }
  std::error_code ec;
  if (!fs::is_directory(targetFolder, ec)) {
    Line(out, "Path not found - " + (ops.size() > 1 ? ops[1] : std::string()));
    Line(out, Copied(0));
    return 1;
  }
  bool several = !targetIsFolder && !HasWildcards(targetTemplate) && sources.size() > 1;
  bool echoNames = HasWildcards(source.pattern);
  int status = 0;
  size_t copied = 0;

  if (several) {
    // One name cannot take several files; joining them is no use of this package's.
    Line(out, "File creation error - " + targetTemplate);
    Line(out, Copied(0));
    return 1;
  }

  for (const Entry& e : sources) {
    if (echoNames) Line(out, ToUpperAscii(source.dosFolder + e.name));
    std::string newName = ApplyNameTemplate(targetTemplate, e.name);
    fs::path target = DosFiles::FindIgnoringCase(targetFolder, newName);
    if (fs::equivalent(e.path, target, ec)) {
      Line(out, "File cannot be copied onto itself");
      status = 1;
      continue;
    }
    try {
      CopyFile(e.path, target);
      ++copied;
    } catch (const std::exception&) {
      Line(out, "File creation error - " + newName);
      status = 1;
    }
  }
  Line(out, Copied(copied));
  return status;
}

}  // namespace temprix
