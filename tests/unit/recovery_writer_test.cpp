// The recovery file written on a thread of its own: the newest state handed over is the one
// in the file, a reader never finds a state cut short, nothing writes after the writer is
// stopped, and a folder that refuses the file is tried again.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "platform/dos_files.h"
#include "program/recovery_writer.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string State(int n) {
  return "state " + std::to_string(n) + std::string(1500, 'x') + "\n";
}

std::string Read(const fs::path& file) {
  return ReadWholeFile(file, 1 << 16);
}

TEST(RecoveryWriter, TheNewestStateHandedOverIsTheOneInTheFile) {
  TempDir dir;
  const fs::path file = dir.Path() / "TEMPRIX.RCV";
  std::atomic<bool> busy{false};
  RecoveryWriter writer(file, busy);
  for (int n = 1; n <= 200; ++n) writer.Hand(State(n));
  // Up from the hand-over until the newest state is in the file: an end signal waits on it.
  EXPECT_TRUE(busy.load() || Read(file) == State(200));
  writer.WaitIdle();
  EXPECT_EQ(Read(file), State(200));
  EXPECT_FALSE(busy.load());
  EXPECT_FALSE(writer.Refused());
}

TEST(RecoveryWriter, WhatIsPendingAtTheEndIsWrittenBeforeTheWriterGoes) {
  TempDir dir;
  const fs::path file = dir.Path() / "TEMPRIX.RCV";
  std::atomic<bool> busy{false};
  {
    RecoveryWriter writer(file, busy);
    for (int n = 1; n <= 50; ++n) writer.Hand(State(n));
  }
  EXPECT_EQ(Read(file), State(50));
  EXPECT_FALSE(busy.load());
}

TEST(RecoveryWriter, NothingWritesTheFileOnceTheWriterIsStopped) {
  TempDir dir;
  const fs::path file = dir.Path() / "TEMPRIX.RCV";
  std::atomic<bool> busy{false};
  RecoveryWriter writer(file, busy);
  for (int n = 1; n <= 50; ++n) writer.Hand(State(n));
  writer.Stop();
  // Removed after the stop, as Exit does: no write under way or pending brings it back.
  fs::remove(file);
  writer.Hand(State(51));
  writer.WaitIdle();
  EXPECT_FALSE(fs::exists(file));
  for (const auto& e : fs::directory_iterator(dir.Path())) ADD_FAILURE() << e.path();
}

TEST(RecoveryWriter, AReaderFindsOnlyWholeStates) {
  TempDir dir;
  const fs::path file = dir.Path() / "TEMPRIX.RCV";
  std::atomic<bool> busy{false};
  RecoveryWriter writer(file, busy);
  writer.Hand(State(0));
  writer.WaitIdle();
  std::set<std::string> handed;
  for (int n = 0; n <= 300; ++n) handed.insert(State(n));
  std::atomic<bool> done{false};
  int cutShort = 0, reads = 0;
  std::thread reader([&] {
    while (!done.load()) {
      ++reads;
      if (!handed.contains(Read(file))) ++cutShort;
    }
  });
  for (int n = 1; n <= 300; ++n) writer.Hand(State(n));
  writer.WaitIdle();
  done.store(true);
  reader.join();
  EXPECT_EQ(cutShort, 0) << "of " << reads << " reads";
  EXPECT_EQ(Read(file), State(300));
}

TEST(RecoveryWriter, AFolderThatRefusesTheFileIsTriedAgain) {
  TempDir dir;
  const fs::path folder = dir.Path() / "DATA";
  const fs::path file = folder / "TEMPRIX.RCV";
  std::atomic<bool> busy{false};
  RecoveryWriter writer(file, busy);
  writer.Hand(State(1));  // the folder is not there yet
  writer.WaitIdle();
  EXPECT_TRUE(writer.Refused());
  EXPECT_FALSE(busy.load());  // a refused write holds no end back
  EXPECT_FALSE(fs::exists(file));
  fs::create_directory(folder);
  writer.Hand(State(2));
  writer.WaitIdle();
  EXPECT_FALSE(writer.Refused());
  EXPECT_EQ(Read(file), State(2));
}

}  // namespace
}  // namespace temprix
