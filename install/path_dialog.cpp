// The installer's path dialogue: the prompt texts, the line entry and the path check.
#include <algorithm>
#include <cctype>

#include "install/installer.h"
#include "install/path_check.h"

namespace temprix {

namespace {

constexpr char kBackspace = 8, kEnter = 13, kEsc = 27;
// The entry starts at column 45 of row 20 and stops at the row's end, so nothing typed runs
// onto the rows below; one cell stays for the backslash that the path shown then ends in.
constexpr int kEntryColumn = 45;
constexpr int kMaxTyped = TextScreen::kCols - kEntryColumn;

// Keys that cannot be part of a path: extended keys (character 0 and a scan code) and the
// control characters, which the entry leaves out rather than storing.
bool Unusable(const std::string& key) {
  return key.size() != 1 || static_cast<unsigned char>(key[0]) < 32 || key[0] == 127;
}

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsEditKey(const std::string& key) {
  return key == "\b" || key == "\r" || key == "\x1b";
}

// Terminals send either character 8 or 127 for the Backspace key.
std::string Normalized(std::string key) {
  return key == "\x7f" ? "\b" : key;
}

}  // namespace

Installer::PathChoice Installer::ver_path() {
  if (path_std_exe == 1) {
    WriteAt(8, 7, "It has been detected that an earlier version of TEMPRIX is installed");
    WriteAt(10, 7, "at the location shown below. If you wish to update your old version");
    WriteAt(12, 7, "with this new one using the same path then press the ENTER key now.");
    WriteAt(14, 7, "If you want to locate this version in a different directory then");
    WriteAt(16, 7, "type the new path below and press the ENTER key.");
  } else {
    WriteAt(6, 7, "If you wish to use the path shown below for the location of this");
    WriteAt(8, 7, "version of TEMPRIX then press the ENTER key now. If you want to");
    WriteAt(10, 7, "locate this version in a different directory then type the new");
    WriteAt(12, 7, "path and press the ENTER key.");
    WriteAt(14, 7, "If you wish to install to a floppy disk use the drive letter only.");
    WriteAt(16, 7, "Example:   B:  to go to Drive-B  [Must Be At Least 720 kB Disk]");
  }
  WriteAt(23, 7, "                     Press ESC To Exit Install");

  for (;;) {
    WriteAt(20, 25, "Current Path >>>>" + std::string(50, ' '));
    WriteAt(20, 25, "Current Path >>>>   " + install_path);

    std::string key = Normalized(WaitKey());
    while (Unusable(key) && !IsEditKey(key)) key = Normalized(WaitKey());
    char c = Upper(key[0]);
    if (c == kBackspace) {
      install_path.clear();
      continue;
    }
    if (c == kEnter) return PathChoice::Accepted;
    if (c == kEsc) {
      host_.Screen().SetCursorShape(CursorShape::Underline);
      host_.Screen().Cls();
      host_.Present();
      return PathChoice::Exit;
    }

    Blanks(20, 45, 33);
    csi.assign(1, c);
    WriteAt(20, 45, csi);
    ch_str_in(1, 45, 20);
    install_path = csi;
    if (!install_path.ends_with('\\')) install_path += '\\';
    if (IsValidInstallPath(install_path)) return PathChoice::Accepted;
    perr();
    install_path.clear();
  }
}

void Installer::ch_str_in(int k, int x, int y) {
  host_.Screen().SetCursorShape(CursorShape::Block);
  auto echoAt = [&](int index) { host_.Screen().Locate(y, x + index); };
  for (;;) {
    std::string key = Normalized(WaitKey());
    if (key == "\r") {
      csi.resize(static_cast<std::size_t>(k));
      return;
    }
    if (key == "\x1b") {
      csi.clear();
      return;
    }
    if (key == "\b") {
      // The character taken back is blanked, the first one too, so the screen always
      // shows what will be taken.
      if (k > 0) {
        --k;
        echoAt(k);
        host_.Screen().Print(" ");
        echoAt(k);
      }
      continue;
    }
    if (Unusable(key) || k >= kMaxTyped) continue;
    char c = key[0] >= 'a' && key[0] <= 'z' ? Upper(key[0]) : key[0];
    csi.resize(static_cast<std::size_t>(k));
    csi.push_back(c);
    echoAt(k);
    host_.Screen().Print(std::string(1, c));
    ++k;
  }
}

void Installer::perr() {
  WriteAt(23, 8, "This Is NOT A Valid Path - Please Re-Type!" + std::string(18, ' '));
  Bell();
}

}  // namespace temprix
