#pragma once
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/host.h"

namespace temprix {

// The installer, started in the folder of the first distribution disk: asks for the target
// folder, creates it and its DATA folder, copies the packed files of every disk there under
// their final extensions, unpacks them with 12M from the last disk and ends in the target.
class Installer {
 public:
  // env answers TEMPRIX_NEXT_DISK (where the next disk is read from).
  Installer(Host& host, DosFiles::EnvLookup env);

  // The whole run; returns the exit status.
  int main();

 private:
  enum class PathChoice { Accepted, Exit };

  int chk_std_exe();
  void screen_dwg();
  PathChoice ver_path();
  void ch_str_in(int k, int x, int y);
  void perr();
  void final_scr();

  void CreateDirectories();
  void CopyDisk();
  void GoToNextDisk();
  bool Expand();
  bool InstalledSoundly(bool expanded);
  int ReportFailure();
  void EnterInstallFolder();

  void WriteAt(int row, int col, std::string_view text);
  void Blanks(int row, int col, int count);
  std::string WaitKey();
  void Bell();
  void Pause(int millis);
  bool RunCommand(const std::string& command);
  void MakeDirectoryQuietly(const std::string& dosPath);

  Host& host_;
  DosFiles::EnvLookup env_;

  std::string install_path;
  std::string csi;
  std::string install_command_str;
  int path_std_exe = 0;
};

// The install program's entry: runs the installer on the host and returns its exit status.
int RunInstall(Host& host, DosFiles::EnvLookup env = DosFiles::SystemEnv());

}  // namespace temprix
