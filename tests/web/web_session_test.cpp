// A session's life on its own: when its TEMPRIX is hung up and killed, the count against
// the limit, the environment and folder it is started with, and the process in its pty.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/machine.h"
#include "web/session_life.h"
#include "web/session_setup.h"
#include "web/temprix_process.h"

namespace temprix::web {
namespace {

namespace fs = std::filesystem;
using Action = SessionLife::Action;

// Follows a web session from its timing rules to a real process. SessionLife is driven with
// made-up times: Started, Input, End and ProcessGone report events, and Tick answers with the
// signal that is due, so these tests never wait. SessionEnvironment and PreparePrivateFolder
// prepare what a process starts with, and TemprixProcess is then run for real on a pty and
// examined through Linux's /proc. The limits allow a minute without input and two seconds between
// hangup and kill.
constexpr SessionLife::Limits kLimits{Millis(60'000), Millis(2'000)};

TEST(SessionLife, ClosedTabHangsUpThenKillsAfterTheGrace) {
  SessionLife life(kLimits, Millis(0));
  EXPECT_EQ(life.Tick(Millis(0)), Action::None);  // not started: nothing to end
  life.Started(Millis(1000));
  EXPECT_EQ(life.Tick(Millis(2000)), Action::None);
  life.End(EndReason::Closed, Millis(3000));
  EXPECT_EQ(life.Tick(Millis(3000)), Action::Hangup);
  EXPECT_EQ(life.Tick(Millis(4999)), Action::None);
  EXPECT_EQ(life.Tick(Millis(5000)), Action::Kill);
  EXPECT_EQ(life.Tick(Millis(9000)), Action::None);  // each once
  life.ProcessGone(EndReason::Ended);
  EXPECT_EQ(life.Reason(), EndReason::Closed);  // the first reason stays
  EXPECT_FALSE(life.Running());
}

TEST(SessionLife, AProcessThatGoesWithinTheGraceIsNotKilled) {
  SessionLife life(kLimits, Millis(0));
  life.Started(Millis(0));
  life.End(EndReason::Shutdown, Millis(10));
  EXPECT_EQ(life.Tick(Millis(10)), Action::Hangup);
  life.ProcessGone(EndReason::Ended);
  EXPECT_EQ(life.Tick(Millis(60'000)), Action::None);
  EXPECT_EQ(life.Reason(), EndReason::Shutdown);
}

TEST(SessionLife, InputKeepsASessionFromIdlingOut) {
  SessionLife life(kLimits, Millis(0));
  life.Started(Millis(0));
  life.Input(Millis(50'000));
  EXPECT_EQ(life.Tick(Millis(109'999)), Action::None);
  EXPECT_FALSE(life.Ending());
  EXPECT_EQ(life.Tick(Millis(110'000)), Action::Hangup);
  EXPECT_EQ(life.Reason(), EndReason::Idle);
  EXPECT_EQ(life.Tick(Millis(112'000)), Action::Kill);
}

TEST(SessionLife, TemprixEndingByItselfIsEnded) {
  SessionLife life(kLimits, Millis(0));
  life.Started(Millis(0));
  life.ProcessGone(EndReason::Ended);
  EXPECT_EQ(life.Reason(), EndReason::Ended);
  EXPECT_TRUE(life.ProcessGone());
  EXPECT_EQ(life.Tick(Millis(1'000'000)), Action::None);  // nothing left to signal
}

TEST(SessionLife, AConnectionThatNeverStartsIsClosedAndIdleCountsFromTheConnection) {
  // Connected at 5 s; the page's first message never comes.
  SessionLife silent(kLimits, Millis(5'000));
  EXPECT_EQ(silent.Tick(Millis(14'999)), Action::None);
  EXPECT_EQ(silent.Tick(Millis(15'000)), Action::Close);
  EXPECT_TRUE(silent.ProcessGone());  // nothing to wait for: the socket goes now
  EXPECT_EQ(silent.Reason(), EndReason::Idle);
  EXPECT_EQ(silent.Tick(Millis(16'000)), Action::None);  // once

  // Started in time, it stays; without input its idle time runs from the connection.
  SessionLife started({Millis(60'000), Millis(2'000), Millis(10'000)}, Millis(5'000));
  started.Started(Millis(14'000));
  EXPECT_EQ(started.Tick(Millis(30'000)), Action::None);
  EXPECT_EQ(started.Tick(Millis(64'999)), Action::None);
  EXPECT_EQ(started.Tick(Millis(65'000)), Action::Hangup);
  EXPECT_EQ(started.Reason(), EndReason::Idle);
}

TEST(SessionSlots, TheLimitHoldsAndFreedSlotsAreTakenAgain) {
  SessionSlots slots(2);
  EXPECT_TRUE(slots.TryTake());
  EXPECT_TRUE(slots.TryTake());
  // A failed TryTake must not count, or the single Give after it would leave two slots in use
  // instead of one.
  EXPECT_FALSE(slots.TryTake());
  slots.Give();
  EXPECT_EQ(slots.Used(), 1);
  EXPECT_TRUE(slots.TryTake());
  slots.Give();
  slots.Give();
  slots.Give();  // never below nothing
  EXPECT_EQ(slots.Used(), 0);
}

bool Has(const std::vector<std::string>& env, const std::string& entry) {
  return std::find(env.begin(), env.end(), entry) != env.end();
}
// rfind from position 0 tests for a prefix only. With the equals sign in it, TEMPRIX_DRIVE would
// not match the entry TEMPRIX_DRIVE_A.
bool HasName(const std::vector<std::string>& env, const std::string& name) {
  return std::any_of(env.begin(), env.end(),
                     [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
}

TEST(SessionEnvironment, TheMachineIsPassedOnAndTheTerminalIsThePage) {
  const std::vector<std::string> server = {"PATH=/usr/bin:/bin",
                                           "HOME=/home/lab",
                                           "TEMPRIX_DRIVE_A=/media/floppy",
                                           "TEMPRIX_LPT1=pdf:/srv/reports",
                                           "LANG=de_DE.ISO-8859-1",
                                           "TERM=screen",
                                           "SSH_CONNECTION=10.0.0.2 5000 10.0.0.1 22",
                                           "TEMPRIX_SOUND=alsa",
                                           "TEMPRIX_OWNER=facilitator",
                                           "TEMPRIX_REFUSE=",
                                           "LD_PRELOAD=/tmp/x.so",
                                           "COLORTERM=",
                                           "TEMPRIX_MOUSE=off"};
  std::vector<std::string> env =
      SessionEnvironment(server, "0123456789abcdef0123456789abcdef", false);
  for (const char* kept : {"PATH=/usr/bin:/bin", "HOME=/home/lab", "TEMPRIX_DRIVE_A=/media/floppy",
                           "TEMPRIX_LPT1=pdf:/srv/reports"}) {
    EXPECT_TRUE(Has(env, kept)) << kept;
  }
  for (const char* set :
       {"LANG=C.UTF-8", "TERM=xterm-256color", "COLORTERM=truecolor", "TEMPRIX_SOUND=fd:3",
        "TEMPRIX_OWNER=0123456789abcdef0123456789abcdef", "TEMPRIX_REFUSE=SETUP"}) {
    EXPECT_TRUE(Has(env, set)) << set;
  }
  // Over ssh the server would otherwise choose the bell; the preload and the mouse switch
  // are the facilitator's, not the taker's.
  for (const char* dropped : {"SSH_CONNECTION", "LD_PRELOAD", "TEMPRIX_MOUSE"}) {
    EXPECT_FALSE(HasName(env, dropped)) << dropped;
  }
  for (const char* once : {"TERM", "LANG", "TEMPRIX_SOUND", "TEMPRIX_OWNER", "COLORTERM"}) {
    EXPECT_EQ(std::count_if(
                  env.begin(), env.end(),
                  [&](const std::string& e) { return e.rfind(std::string(once) + "=", 0) == 0; }),
              1)
        << once;
  }
  std::vector<std::string> allowed = SessionEnvironment(server, "", true);
  EXPECT_FALSE(HasName(allowed, "TEMPRIX_REFUSE"));
  EXPECT_FALSE(HasName(allowed, "TEMPRIX_OWNER"));
  // Only a folder of the taker's own lists the saved tests' names.
  EXPECT_TRUE(Has(env, "TEMPRIX_OWN_FOLDER=0"));
  EXPECT_TRUE(Has(SessionEnvironment(server, "k", false, true), "TEMPRIX_OWN_FOLDER=1"));
}

TEST(PrivateFolder, EachKeyHasItsOwnDataAndSharesTheProgramFiles) {
  testing::TempDir root;
  // Each unnamed stream closes at the end of its statement, so the files are complete before the
  // folders are prepared.
  std::ofstream(root.Path() / "TEMPRIX.DAT") << "words";
  std::ofstream(root.Path() / "TEMPRIX.CFG") << "DATA\\\n";
  fs::create_directories(root.Path() / "DATA");
  std::ofstream(root.Path() / "DATA" / "SHARED.TST") << "someone else's";
  fs::create_directories(root.Path() / "web");

  const std::string a = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  const std::string b = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
  fs::path folderA = PreparePrivateFolder(root.Path(), a);
  fs::path folderB = PreparePrivateFolder(root.Path(), b);
  EXPECT_EQ(folderA, root.Path() / "PRIVATE" / a);
  EXPECT_NE(folderA, folderB);
  for (const fs::path& f : {folderA, folderB}) {
    EXPECT_TRUE(fs::is_directory(f / "DATA"));
    EXPECT_TRUE(fs::is_empty(f / "DATA"));  // the shared tests are not seen
    EXPECT_TRUE(fs::is_symlink(f / "TEMPRIX.DAT"));
    // equivalent follows the link and compares the files themselves, so a link to a missing or
    // different file would not pass.
    EXPECT_TRUE(fs::equivalent(f / "TEMPRIX.DAT", root.Path() / "TEMPRIX.DAT"));
    EXPECT_FALSE(fs::exists(f / "web"));
  }
  // Prepared again (the next session of the same browser): the taker's own files stay, a
  // file the taker replaced (SETUP's own TEMPRIX.CFG) is kept, and new program files are
  // linked.
  std::ofstream(folderA / "DATA" / "MINE.TST") << "mine";
  // The link has to go first. Opening it for writing would follow it and overwrite the shared
  // TEMPRIX.CFG in the root.
  fs::remove(folderA / "TEMPRIX.CFG");
  std::ofstream(folderA / "TEMPRIX.CFG") << "DATA\\\n14\n";
  std::ofstream(root.Path() / "ADDINFO.DOC") << "more";
  EXPECT_EQ(PreparePrivateFolder(root.Path(), a), folderA);
  EXPECT_TRUE(fs::exists(folderA / "DATA" / "MINE.TST"));
  EXPECT_FALSE(fs::is_symlink(folderA / "TEMPRIX.CFG"));
  EXPECT_TRUE(fs::is_symlink(folderA / "ADDINFO.DOC"));
}

TEST(PrivateFolder, IsTheFacilitatorsAloneAndGoesWhenItHoldsNothingOfTheTakers) {
  testing::TempDir root;
  std::ofstream(root.Path() / "TEMPRIX.DAT") << "words";
  std::ofstream(root.Path() / "TEMPRIX.CFG") << "DATA\\\n";
  const std::string key = "cccccccccccccccccccccccccccccccc";
  const fs::path folder = root.Path() / "PRIVATE" / key;

  PreparePrivateFolder(root.Path(), key);
  for (const fs::path& f : {root.Path() / "PRIVATE", folder, folder / "DATA"}) {
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
  }
  EXPECT_TRUE(RemoveUnusedPrivateFolder(root.Path(), key));  // a visit that left nothing
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(root.Path() / "TEMPRIX.DAT"));  // the links went, not their files

  // Anything of the taker's keeps the folder, whole.
  const std::vector<std::string> kept = {
      "DATA/SMITH.TST", "DATA/R1234567.RCV", "DATA/R1234567.OLD", "DATA/TEMPRIX.OLD",
      "TEMPRIX.PRN",    "DATA/SMITH.PDF",    "TEMPRIX.CFG"};
  for (const std::string& file : kept) {
    SCOPED_TRACE(file);
    PreparePrivateFolder(root.Path(), key);
    fs::remove(folder / file);  // TEMPRIX.CFG: the link, replaced by a file of SETUP's
    std::ofstream(folder / file) << "the taker's";
    EXPECT_FALSE(RemoveUnusedPrivateFolder(root.Path(), key));
    EXPECT_TRUE(fs::exists(folder / file));
    EXPECT_TRUE(fs::is_symlink(folder / "TEMPRIX.DAT"));
    fs::remove(folder / file);
    EXPECT_TRUE(RemoveUnusedPrivateFolder(root.Path(), key));
  }
  // A link to somewhere else is none of the server's.
  PreparePrivateFolder(root.Path(), key);
  fs::create_symlink("/etc/hostname", folder / "OTHER.LNK");
  EXPECT_FALSE(RemoveUnusedPrivateFolder(root.Path(), key));
}

// Polls, for at most a few seconds, until the condition holds.
template <typename Condition>
bool Eventually(Condition condition) {
  // 500 tries with pauses of 10 ms make about five seconds. The condition runs again on each try,
  // so it may gather data as it goes.
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Each entry in /proc/<pid>/fd is named after an open descriptor. They are sorted because a
// directory has no set order, and the caller compares the whole list.
std::vector<int> OpenDescriptors(pid_t pid) {
  std::vector<int> fds;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    fds.push_back(std::stoi(e.path().filename().string()));
  }
  std::sort(fds.begin(), fds.end());
  return fds;
}

// cat stands in for TEMPRIX: it echoes through the pty what the server would send.
TEST(TemprixProcess, RunsInAPtyOfItsOwnWithTheSoundChannelAndIsReaped) {
  testing::TempDir folder;
  const std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TEMPRIX_OWNER=k"};
  TemprixProcess process({"/bin/cat", folder.Path(), env});
  pid_t pid = process.Pid();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::getsid(pid), pid);  // a session of its own: the pty is its terminal
  struct winsize size {};
  ASSERT_EQ(::ioctl(process.Terminal(), TIOCGWINSZ, &size), 0);
  EXPECT_EQ(size.ws_col, 80);
  EXPECT_EQ(size.ws_row, 25);
  // Its standard streams, the sound channel as descriptor 3, and nothing of the server's.
  ASSERT_TRUE(Eventually([&] { return OpenDescriptors(pid) == std::vector<int>{0, 1, 2, 3}; }));
  // /proc shows a socket as a link reading "socket:" and an inode number; the number varies, so
  // only the beginning is compared.
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/3").string().rfind("socket:", 0),
            0u);
  EXPECT_TRUE(fs::equivalent("/proc/" + std::to_string(pid) + "/cwd", folder.Path()));
  std::ifstream environ("/proc/" + std::to_string(pid) + "/environ");
  std::string all((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
  // The environment is stored with a zero byte after each entry. The length of 16 takes in that
  // byte, so a longer owner beginning with k would not match.
  EXPECT_NE(all.find(std::string("TEMPRIX_OWNER=k\0", 16)), std::string::npos);

  ASSERT_EQ(::write(process.Terminal(), "ping\n", 5), 5);
  std::string seen;
  // The terminal first echoes the typed line, its line feed turned into CR LF, and cat then sends
  // its copy. Waiting for the second ping proves that the program read the input. A read may bring
  // only a part, so the pieces are collected in seen.
  ASSERT_TRUE(Eventually([&] {
    char buffer[256];
    ssize_t n = ::read(process.Terminal(), buffer, sizeof buffer);
    if (n > 0) seen.append(buffer, static_cast<size_t>(n));
    return seen.find("ping\r\nping") != std::string::npos;
  })) << seen;

  // Reap does not wait: it answers false while cat is still running, and after the end it stays
  // true however often it is called.
  EXPECT_FALSE(process.Reap());
  process.Signal(SIGHUP);
  EXPECT_TRUE(Eventually([&] { return process.Reap(); }));
  EXPECT_TRUE(process.Reap());
}

TEST(TemprixProcess, OneStillRunningIsKilledAndReapedWhenItGoes) {
  testing::TempDir folder;
  pid_t pid = -1;
  {
    // The inner block ends the object's life while cat still waits for input, so the destructor
    // has to do the killing and the waiting. The environment may be empty because the program is
    // given by its full path.
    TemprixProcess process({"/bin/cat", folder.Path(), {}});
    pid = process.Pid();
    // Signal 0 delivers nothing and only checks that the process exists; without this the last
    // check could pass for a process that never ran.
    ASSERT_EQ(::kill(pid, 0), 0);
  }
  // Reaped: not even a zombie is left.
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid) + "/stat"));
}

TEST(TemprixProcess, AProgramThatCannotStartIsAnError) {
  testing::TempDir folder;
  // The folder exists but holds no temprix, so it is starting the program that fails, and the
  // constructor must report it by throwing.
  EXPECT_THROW(TemprixProcess({folder.Path() / "temprix", folder.Path(), {}}), std::runtime_error);
}

}  // namespace
}  // namespace temprix::web
