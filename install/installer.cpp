/*
 * Leads the user through an installation: it asks for the target, makes its folders, copies the
 * packed files disk by disk, expands them there and checks the result. Copying and expanding are
 * DOS command lines built from install_path and run by the host's command interpreter. They name
 * no source folder, so the current folder must be the disk in use until the files are expanded.
 * The single steps swallow their errors; InstalledSoundly decides at the end whether the run
 * succeeded.
 */
#include "install/installer.h"

#include <filesystem>
#include <system_error>

#include "install/expander.h"
#include "install/next_disk.h"
#include "platform/color_refused.h"
#include "platform/command_interpreter.h"
#include "platform/host_error.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

// The closing backslash matters: file names and patterns are put straight after install_path.
constexpr std::string_view kDefaultPath = "C:\\TEMPRIX\\";
constexpr std::string_view kDiskMarker = "disk.###";
constexpr std::string_view kStoredExpander = "12m.$$_";

// One copy pass: the packed files of one kind go to the target under their final extension.
struct CopyRow {
  std::string_view commandStart;
  std::string_view targetPattern;
  std::string_view message;
  bool onlyWithoutConfig;  // an update keeps the user's configuration
};

constexpr CopyRow kCopyRows[] = {
    {"COPY *.ex_ ", "*.exe", "Now Copying All  .EXE  Files  ", false},
    {"COPY *.da_ ", "*.dat", "Now Copying All  .DAT  Files  ", false},
    {"COPY *.do_ ", "*.doc", "Now Copying All  .DOC  Files  ", false},
    {"COPY *.cf_ ", "*.cfg", "Now Copying All  .CFG  File  ", true},
    {"COPY *.ba_ ", "*.bat", "Now Copying All  .BAT  Files  ", false},
};

}  // namespace

Installer::Installer(Host& host, DosFiles::EnvLookup env) : host_(host), env_(std::move(env)) {}

// Returns the exit status: 0 after an installation and also when the user chooses to leave, 1 when
// no working program was left behind.
int Installer::main() {
  try {
    host_.Screen().SetColor(15, 1);
  } catch (const ColorRefused&) {
    // A display without colour shows the same screens in its own colours.
  }
  host_.Screen().SetCursorShape(CursorShape::Hidden);
  screen_dwg();
  path_std_exe = chk_std_exe();

  // The disk must be writable: the redirections create the file NULL on it and the
  // expander is renamed there before it runs.
  WriteAt(10, 10, "   Check To Make Sure This Disk Is NOT Write Protected! ");
  WriteAt(12, 10, " Press Any Key When You Are Ready To Proceed With Install.");
  WaitKey();

  host_.Screen().SetCursorShape(CursorShape::Block);
  screen_dwg();

  install_path = kDefaultPath;
  if (ver_path() == PathChoice::Exit) return 0;
  // A path of fewer than two characters cannot even name a drive, so the question is put again,
  // starting from the default.
  while (install_path.size() < 2) {
    install_path = kDefaultPath;
    if (ver_path() == PathChoice::Exit) return 0;
  }

  // From here path_std_exe speaks of the chosen folder and no longer of the default one. A
  // TEMPRIX.EXE already there means an update, for which no folders are made.
  std::string chk_str = install_path + "TEMPRIX.EXE";
  path_std_exe = host_.Files().Exists(chk_str) ? 1 : 0;
  if (path_std_exe == 0) CreateDirectories();

  // The marker is looked for after the disk's files are copied. The last disk has none, which ends
  // the loop with that disk, and the expander on it, still current.
  for (;;) {
    CopyDisk();
    if (!host_.Files().Exists(kDiskMarker)) break;
    WriteAt(23, 8, "Please Enter The Next Disk and Press Any Key!" + std::string(15, ' '));
    Bell();
    WaitKey();
    GoToNextDisk();
  }

  bool expanded = Expand();
  host_.Screen().SetCursorShape(CursorShape::Hidden);
  // The steps above report nothing themselves; a run that left no working program behind
  // must not end with the closing screens.
  if (!InstalledSoundly(expanded)) return ReportFailure();
  WriteAt(23, 8, "Installation Is Complete!" + std::string(35, ' '));
  Pause(1500);
  final_scr();

  host_.Screen().SetCursorShape(CursorShape::Underline);
  // The folder is now entered and no longer put before a file name: "C:\TEMPRIX\" becomes
  // "C:\TEMPRIX".
  if (install_path.ends_with('\\')) install_path.pop_back();
  EnterInstallFolder();

  TextScreen& screen = host_.Screen();
  screen.Cls();
  screen.NewLine();
  screen.NewLine();
  screen.Print("           Type  README   and press Enter to read the instruction file");
  screen.NewLine();
  screen.NewLine();
  screen.Print("               Type  TEMPRIX  and press Enter to start the program");
  screen.NewLine();
  screen.NewLine();
  screen.NewLine();
  host_.Present();
  return 0;
}

int Installer::chk_std_exe() {
  return host_.Files().Exists("C:\\TEMPRIX\\TEMPRIX.EXE") ? 1 : 0;
}

void Installer::screen_dwg() {
  host_.Screen().Cls();
  const std::string rule(69, static_cast<char>(205));
  for (int row : {2, 4, 22, 24}) WriteAt(row, 6, rule);
  WriteAt(3, 6, "                  Installation Program For: TEMPRIX                  ");
}

void Installer::final_scr() {
  // Clears only the rows between the rules of screen_dwg, so the frame and the title stay.
  for (int row = 5; row <= 21; ++row) Blanks(row, 1, 78);
  WriteAt(6, 7, "Your new version of TEMPRIX is now installed and ready for use.");
  WriteAt(8, 7, "Move to the TEMPRIX directory which you selected to install the");
  WriteAt(10, 7, "program in and type TEMPRIX then press ENTER. ");
  WriteAt(14, 7, "There is an Instruction File called TEMPRIX.DOC that contains  ");
  WriteAt(16, 7, "everything you need to know to run TEMPRIX.  You can view this ");
  WriteAt(18, 7, "file by typing README and pressing ENTER at the DOS prompt.");
  WriteAt(23, 7, "                   Press Any Key To Exit To DOS");
  WaitKey();
}

// Makes the path one folder at a time, since a parent must exist before its child. "C:\A\B\"
// starts as "C:\", then makes "C:\A" and "C:\A\B", and at last "C:\A\B\DATA".
void Installer::CreateDirectories() {
  install_command_str = install_path.substr(0, 3);
  std::size_t at = 3;
  while (at < install_path.size()) {
    std::size_t slash = install_path.find('\\', at);
    // The last folder need not end in a backslash; it then runs to the end of the path.
    if (slash == std::string::npos) slash = install_path.size();
    install_command_str += install_path.substr(at, slash - at);
    Blanks(23, 8, 55);
    WriteAt(23, 8, "Now Creating Directory:  " + install_command_str);
    Pause(800);
    MakeDirectoryQuietly(install_command_str);
    install_command_str += '\\';
    at = slash + 1;
  }
  // The loop leaves a backslash at the end. A bare "C:" never enters the loop and gets its
  // backslash here, giving "C:\DATA".
  install_command_str += install_command_str.ends_with('\\') ? "DATA" : "\\DATA";
  MakeDirectoryQuietly(install_command_str);
}

void Installer::CopyDisk() {
  host_.Screen().SetCursorShape(CursorShape::Hidden);
  const std::string teststr = install_path + "temprix.cfg";
  for (const CopyRow& row : kCopyRows) {
    // Tested anew on each disk: once a configuration is in the target, be it the user's or one
    // from an earlier disk, it is not copied over.
    if (row.onlyWithoutConfig && host_.Files().Exists(teststr)) continue;
    Blanks(23, 8, 67);
    WriteAt(23, 8, row.message);
    // Builds, for example, "COPY *.ex_ C:\TEMPRIX\*.exe > NULL", which also gives the files their
    // final extension while they are still packed. The result is not looked at, because a disk
    // need not hold files of every kind.
    RunCommand(std::string(row.commandStart) + install_path + std::string(row.targetPattern) +
               " > NULL");
    Pause(500);
  }
}

// Changing the disk means making its folder the current one. When that fails, the main loop copies
// the same disk again, finds its marker again and repeats the request.
void Installer::GoToNextDisk() {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  if (ec) return;
  fs::path next = NextDiskFolder(current, env_);
  // A folder that cannot be entered leaves the current disk in place, as a drive whose
  // door was not opened would.
  if (next != current) fs::current_path(next, ec);
}

bool Installer::Expand() {
  // The expander lies on the disk under a name that cannot be run; as a .COM file it answers to
  // the command "12M". A failed rename is passed over here, since the command then fails and is
  // reported through its result.
  try {
    host_.Files().Rename(kStoredExpander, "12m.COM");
  } catch (const HostError&) {
  }
  Blanks(23, 8, 67);
  WriteAt(23, 8, "Now Expanding All Files       ");
  bool expanded = RunCommand("12M " + install_path + "*.*/E" + " > NULL");
  // The old name comes back whether or not the expansion worked, so that the disk can be used for
  // another installation.
  try {
    host_.Files().Rename("12M.COM", kStoredExpander);
  } catch (const HostError&) {
  }
  Pause(500);
  try {
    host_.Files().Remove("NULL");
  } catch (const HostError&) {
  }
  return expanded;
}

// Asks for two things: the expander reported success, and TEMPRIX.EXE is a plain file in the
// target that no longer starts like a packed one. A file that cannot be read counts as a failure.
bool Installer::InstalledSoundly(bool expanded) {
  if (!expanded) return false;
  try {
    fs::path program = host_.Files().ToHost(install_path + "TEMPRIX.EXE");
    std::error_code ec;
    return fs::is_regular_file(program, ec) && !IsPackedFile(program);
  } catch (const HostError&) {
    return false;
  }
}

int Installer::ReportFailure() {
  WriteAt(23, 8, "Installation Has FAILED!  Press Any Key To Exit." + std::string(12, ' '));
  Bell();
  WaitKey();
  host_.Screen().SetCursorShape(CursorShape::Underline);
  TextScreen& screen = host_.Screen();
  screen.Cls();
  screen.NewLine();
  screen.NewLine();
  screen.Print("           TEMPRIX could not be installed in " + install_path);
  screen.NewLine();
  screen.NewLine();
  screen.Print("           Its files could not be copied there or could not be expanded.");
  screen.NewLine();
  screen.NewLine();
  screen.NewLine();
  host_.Present();
  return 1;
}

// Leaves the program in the new folder. By now the installation has succeeded, so a folder that
// cannot be entered does not change the exit status.
void Installer::EnterInstallFolder() {
  // Selecting the drive and its directory is one step on the host: the target's folder
  // becomes the current one, whatever its drive letter.
  try {
    fs::path folder = host_.Files().ToHost(install_path);
    std::error_code ec;
    fs::current_path(folder, ec);
  } catch (const HostError&) {
  }
}

void Installer::WriteAt(int row, int col, std::string_view text) {
  host_.Screen().Locate(row, col);
  host_.Screen().Print(text);
}

void Installer::Blanks(int row, int col, int count) {
  WriteAt(row, col, std::string(static_cast<std::size_t>(count), ' '));
}

// Does not return without a key; between two looks at the keyboard the host gets its idle time.
std::string Installer::WaitKey() {
  // What was drawn is seen before the key is read, also when it was typed ahead.
  host_.Present();
  for (;;) {
    std::string key = host_.Keys().Poll();
    if (!key.empty()) return key;
    host_.Idle();
  }
}

void Installer::Bell() {
  // The message is shown first, so that it is on the screen when the bell sounds.
  host_.Present();
  host_.Display().Bell();
}

void Installer::Pause(int millis) {
  host_.Sleep(Millis(millis));
}

// True only for a command that ran and returned 0; one that could not be run gives false and
// throws neither of the errors caught here. The command line replaces what install_command_str
// held, so a path built there does not outlast the next command.
bool Installer::RunCommand(const std::string& command) {
  install_command_str = command;
  try {
    return host_.Commands().Run(install_command_str) == 0;
  } catch (const HostError&) {
    return false;
  } catch (const fs::filesystem_error&) {
    return false;
  }
}

void Installer::MakeDirectoryQuietly(const std::string& dosPath) {
  try {
    host_.Files().MakeDirectory(dosPath);
  } catch (const HostError&) {
    // An existing directory is no failure; a missing drive shows at the end.
  }
}

int RunInstall(Host& host, DosFiles::EnvLookup env) {
  Installer installer(host, std::move(env));
  return installer.main();
}

}  // namespace temprix
