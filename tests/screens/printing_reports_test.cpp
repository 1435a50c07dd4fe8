// The two reports byte for byte, through each kind of print output: a file in the data
// folder, a serial port (a pseudo-terminal pair), a printer port's host file and the
// system's print queue (a stand-in lp that records what it was given).
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/cp437.h"
#include "platform/print_queue.h"
#include "tests/screens/printing_harness.h"
#include "tests/support/run_program.h"

namespace temprix {
namespace {

using printing_test::PrintingMachine;
using printing_test::ReadPrintingFixture;
using printing_test::ScopedEnv;

const std::string kSheet = ReadPrintingFixture("score_sheet.pnt");
const std::string kChartM = ReadPrintingFixture("phrase_chart_M.pnt");
const std::string kChartP = ReadPrintingFixture("phrase_chart_P.pnt");

size_t Count(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(PrintingReports, BothReportsAreAppendedToThePrintFileExactly) {
  PrintingMachine pm;
  pm.m.WriteFile("DATA/SMITH.PNT", "EARLIER OUTPUT\r\n");
  // The sheet, the chart of the tie's first temperament and, on "Y", of its partner, then
  // the sheet once more; "N" after the second chart.
  pm.m.console.Type("FPYNF");
  pm.Run();
  EXPECT_EQ(pm.p.print.printDevice, "DATA\\SMITH.PNT");
  EXPECT_TRUE(pm.AtPrintMenu());
  std::string file = pm.PrintFile();
  EXPECT_EQ(file, "EARLIER OUTPUT\r\n" + kSheet + kChartM + kChartP + kSheet);
  // The sheet's counts came from the results screen's scoring.
  EXPECT_EQ(pm.p.scores.tally[3].total, 12);
  EXPECT_EQ(pm.p.scores.rankOrder[1], 'M');
}

TEST(PrintingReports, TheScoreSheetScoresTheTestAfreshAndLeavesThePrintMenuInPlace) {
  PrintingMachine pm;
  pm.Run();
  ASSERT_TRUE(pm.AtPrintMenu());
  std::string menu = pm.m.Picture(5, 1, 25, 80);
  // A summary left over from another test: the sheet must not print it.
  pm.p.scores = ScoreSummary{};
  pm.p.scores.tally[1] = {40, 40, 80};
  pm.m.console.Type("F");
  pm.Run({Screen::PrintMenu});
  EXPECT_EQ(pm.PrintFile(), kSheet);
  EXPECT_EQ(pm.p.scores.tally[1], (TemperamentTally{5, 6, 11}));
  EXPECT_EQ(pm.p.scores.rank, (std::array<int, 5>{0, 3, 4, 1, 2}));
  EXPECT_EQ(pm.m.Picture(5, 1, 25, 80), menu);
  EXPECT_EQ(pm.m.Row(2, 27, 45), "PERSONALITY TEMPRIX");
}

TEST(PrintingReports, ScoreSheetLayoutAgreesWithItsRules) {
  // Spot checks on the fixture itself, so that a wrong fixture cannot pass unnoticed.
  std::vector<std::string> lines;
  for (size_t at = 0; at < kSheet.size();) {
    size_t end = kSheet.find("\r\n", at);
    lines.push_back(kSheet.substr(at, end - at));
    at = end + 2;
  }
  auto line = [&](std::string_view start) {
    for (const std::string& l : lines) {
      if (l.rfind(start, 0) == 0) return l;
    }
    return std::string();
  };
  // Groups 1-9 and 10-40 put their marks in column 5; the long name pushes "Date:" down.
  EXPECT_EQ(line(" 5 ").substr(0, 5), " 5  *");
  EXPECT_EQ(line(" 12 ").substr(0, 5), " 12 *");
  EXPECT_EQ(lines[3], std::string(57, ' ') + "Date:  06-15-2026");
  // Group 1 has two marks; the skipped group 3 none.
  EXPECT_EQ(Count(line(" 1  "), "*"), 1u);  // the long word pushed the second to a new line
  EXPECT_EQ(lines[9].substr(21, 1), "*");
  EXPECT_EQ(Count(line(" 3  "), "*"), 0u);
  EXPECT_EQ(line("Sub:"), "Sub:    ( 5 )            ( 3 )              ( 7 )              ( 5 )");
  EXPECT_EQ(line("Totals:"),
            "Totals: ( 11 )           ( 5 )              ( 12 )             ( 12 )");
  // The tie shows two different ranks for the equal totals.
  EXPECT_EQ(line("    \xBA MELANCHOLY").substr(69, 3), " 1 ");
  EXPECT_EQ(line("    \xBA PHLEGMATIC").substr(69, 3), " 2 ");
  EXPECT_EQ(Count(kSheet, "\f\r\n"), 2u);
}

TEST(PrintingReports, ThePrinterPortTakesTheRawBytesOfItsHostFile) {
  PrintingMachine pm("LPT2");
  std::filesystem::path host = pm.m.dir.Path() / "printer.out";
  ScopedEnv lpt("TEMPRIX_LPT2", host.string());
  pm.m.console.Type("PNR");
  pm.Run();
  EXPECT_TRUE(pm.AtMainMenu());
  EXPECT_EQ(pm.p.print.printDevice, "LPT2");
  EXPECT_EQ(ReadWholeFile(host), kChartM);
}

// A pseudo-terminal pair stands in for the serial line: the program opens the terminal
// side as COM1, and this side reads what it sends.
class PseudoSerialLine {
 public:
  PseudoSerialLine() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    ::grantpt(master_);
    ::unlockpt(master_);
    name_ = ::ptsname(master_);
    reader_ = std::thread([this] {
      char buf[4096];
      while (!stop_) {
        pollfd pfd{master_, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0) continue;
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
          std::lock_guard lock(mutex_);
          received_.append(buf, static_cast<size_t>(n));
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
          // EIO while no terminal side is open; the program may open it later.
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      }
    });
  }
  ~PseudoSerialLine() {
    stop_ = true;
    reader_.join();
    ::close(master_);
  }
  const std::string& Name() const { return name_; }
  termios Settings() const {
    termios t{};
    ::tcgetattr(master_, &t);  // the terminal side's settings
    return t;
  }
  // Waits (briefly, on the reader thread) until `size` bytes have arrived.
  std::string Received(size_t size) {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard lock(mutex_);
        if (received_.size() >= size) return received_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  int master_ = -1;
  std::string name_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
};

TEST(PrintingReports, TheSerialPortGetsItsLineSettingsAndTheBytes) {
  PseudoSerialLine line;
  PrintingMachine pm("COM1");
  pm.p.config.baudRate = "9600";
  pm.p.config.stopBits = "2";
  ScopedEnv com("TEMPRIX_COM1", line.Name());
  pm.m.console.Type("F");
  pm.Run();
  ASSERT_TRUE(pm.AtPrintMenu());
  EXPECT_EQ(pm.p.print.printDevice, "COM1:9600,N,8,2,CS65535,CD65535,DS65535,ASC,LF");
  termios t = line.Settings();
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_NE(t.c_cflag & CSTOPB, 0u);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_oflag & OPOST, 0u) << "bytes go out as they are";
  // Every carriage return already has its line feed: none is doubled.
  EXPECT_EQ(line.Received(kSheet.size()), kSheet);
}

// A stand-in for CUPS's lp in a folder put first on PATH: it records its arguments, one a
// line, and the job text it reads from standard input.
class StandInLp {
 public:
  explicit StandInLp(const std::filesystem::path& folder, int exitStatus = 0)
      : folder_(folder), path_("PATH", folder.string() + ":/usr/bin:/bin") {
    std::filesystem::create_directories(folder);
    std::ofstream script(folder / "lp");
    script << "#!/bin/sh\n"
           << "n=$(ls \"" << folder.string() << "\" | grep -c '^job')\n"
           << "printf '%s\\n' \"$@\" > \"" << folder.string() << "/args$n\"\n"
           << "cat > \"" << folder.string() << "/job$n\"\n"
           << "exit " << exitStatus << "\n";
    script.close();
    ::chmod((folder / "lp").c_str(), 0755);
  }
  std::string Args(int n) const { return ReadWholeFile(folder_ / ("args" + std::to_string(n))); }
  std::string Job(int n) const { return ReadWholeFile(folder_ / ("job" + std::to_string(n))); }
  bool HasJob(int n) const {
    return std::filesystem::exists(folder_ / ("job" + std::to_string(n)));
  }

 private:
  std::filesystem::path folder_;
  ScopedEnv path_;
};

// What follows the title in every job: the text's character set, then the margins and
// pitch of a page.
const std::string kJobOptions =
    "-o\ndocument-format=text/plain;charset=utf-8\n-o\npage-left=36\n-o\npage-right=36\n-o\n"
    "page-top=36\n-o\npage-bottom=36\n-o\nlpi=7\n-o\ncpi=12\n";

TEST(PrintingReports, ThePrintQueueGetsEachReportAsOneUtf8Job) {
  PrintingMachine pm("LPT1");
  StandInLp lp(pm.m.dir.Path() / "bin");
  ScopedEnv lpt("TEMPRIX_LPT1", std::nullopt);  // LPT1 is the queue when lp is there
  pm.m.console.Type("FPN");
  pm.Run();
  ASSERT_TRUE(pm.AtPrintMenu());
  // Each job is titled by the test and the report, so that a PDF queue's files do not
  // replace one another.
  auto args = [](const std::string& title) { return "-s\n-t\n" + title + "\n" + kJobOptions; };
  EXPECT_EQ(lp.Args(0), args("TEMPRIX SMITH score sheet"));
  EXPECT_EQ(lp.Args(1), args("TEMPRIX SMITH chart (Melancholy)"));
  // The line end after the last form feed is left out: the queue's text filter would begin
  // a blank page for it. The pages between keep their breaks as they are.
  ASSERT_EQ(kSheet.substr(kSheet.size() - 3), "\f\r\n");
  EXPECT_EQ(lp.Job(0), Cp437TextToUtf8(kSheet.substr(0, kSheet.size() - 2)));
  EXPECT_NE(lp.Job(0).find("\xE2\x95\x94"), std::string::npos) << "the box corner as UTF-8";
  EXPECT_EQ(Count(lp.Job(0), "\f\r\n"), 1u) << "form feeds stay page breaks";
  EXPECT_EQ(lp.Job(0).back(), '\f');
  EXPECT_EQ(lp.Job(1), Cp437TextToUtf8(kChartM.substr(0, kChartM.size() - 2)));
  EXPECT_FALSE(lp.HasJob(2));
}

TEST(PrintingReports, AJobOfATestNeverSavedIsTitledByTheTakersName) {
  PrintingMachine pm("LPT1");
  pm.p.fileBaseName.clear();
  pm.p.test.takerName = "ANN LEE";
  StandInLp lp(pm.m.dir.Path() / "bin");
  ScopedEnv lpt("TEMPRIX_LPT1", "lp");
  pm.m.console.Type("F");
  pm.Run();
  EXPECT_EQ(lp.Args(0), "-s\n-t\nTEMPRIX ANN LEE score sheet\n" + kJobOptions);
}

TEST(PrintQueueText, OnlyTheLineEndAfterTheLastFormFeedGoes) {
  struct Case {
    std::string_view report, sent;
  } cases[] = {
      {"a\f\r\nb\f\r\n", "a\f\r\nb\f"},
      {"a\f\n", "a\f"},
      {"a\f", "a\f"},
      {"a\f\r\nmore\r\n", "a\f\r\nmore\r\n"},  // text after the page stays
      {"a\f\r\n\r\n", "a\f\r\n\r\n"},          // so does a blank line
      {"no page break\r\n", "no page break\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithoutLineEndAfterLastPage(c.report), c.sent);
}

TEST(PrintingReports, ANamedQueueAndAQueueThatRefusesTheJob) {
  PrintingMachine pm("LPT1");
  StandInLp lp(pm.m.dir.Path() / "bin");
  ScopedEnv lpt("TEMPRIX_LPT1", "lp:Office");
  pm.m.console.Type("P");
  pm.Run();
  EXPECT_EQ(lp.Args(0), "-s\n-d\nOffice\n-t\nTEMPRIX SMITH chart (Melancholy)\n" + kJobOptions);

  PrintingMachine refused("LPT1");
  StandInLp failing(refused.m.dir.Path() / "bin", 1);
  ScopedEnv queue("TEMPRIX_LPT1", "lp");
  refused.m.console.Type("F");
  refused.Run();
  EXPECT_TRUE(refused.AtPrinterError());
}

// Each report through a "pdf:" port is a PDF of its own, named by the test, then by the
// taker, then TEMPRIX; a name that is taken gets a number.
TEST(PrintingReports, APdfFolderGetsOneFilePerReport) {
  PrintingMachine pm("LPT1");
  std::filesystem::path folder = pm.m.dir.Path() / "pdf";
  std::filesystem::create_directory(folder);
  ScopedEnv lpt("TEMPRIX_LPT1", "pdf:" + folder.string());
  pm.m.console.Type("FPYNF");
  pm.Run();
  ASSERT_TRUE(pm.AtPrintMenu());
  const std::pair<const char*, const std::string*> reports[] = {
      {"SMITH-SHEET.pdf", &kSheet},
      {"SMITH-CHART-MELANCHOLY.pdf", &kChartM},
      {"SMITH-CHART-PHLEGMATIC.pdf", &kChartP},
      {"SMITH-SHEET-2.pdf", &kSheet},
  };
  for (const auto& [name, text] : reports) {
    std::filesystem::path pdf = folder / name;
    ASSERT_TRUE(std::filesystem::exists(pdf)) << name;
    EXPECT_EQ(testing::PdfPageCount(pdf), 2) << name;
    EXPECT_EQ(testing::ComparableText(testing::PdfText(pdf)),
              testing::ComparableText(Cp437TextToUtf8(*text)))
        << name;
  }

  PrintingMachine unsaved("LPT1");
  unsaved.p.fileBaseName.clear();
  unsaved.m.console.Type("F");
  unsaved.Run();
  PrintingMachine nobody("LPT1");
  nobody.p.fileBaseName.clear();
  nobody.p.test.takerName.clear();
  nobody.m.console.Type("F");
  nobody.Run();
  EXPECT_TRUE(std::filesystem::exists(
      folder / "Alexandra Konstantinopoulou-Worthington of Brighton-SHEET.pdf"));
  EXPECT_TRUE(std::filesystem::exists(folder / "TEMPRIX-SHEET.pdf"));
}

TEST(PrintingReports, APdfFolderThatIsMissingIsAPrinterError) {
  PrintingMachine pm("LPT1");
  ScopedEnv lpt("TEMPRIX_LPT1", "pdf:" + (pm.m.dir.Path() / "no-such-folder").string());
  pm.Run();
  EXPECT_TRUE(pm.AtPrinterError());
}

}  // namespace
}  // namespace temprix
