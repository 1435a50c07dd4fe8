// Plain mode driven as a script drives it: lines in, lines out, on the headless machine with
// the package's data files. What it saves and scores must be what the screens save and
// score for the same answers.
#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/test_file.h"
#include "core/scoring/score_summary.h"
#include "plain/line_channel.h"
#include "plain/plain_dialogue.h"
#include "plain/plain_run.h"
#include "platform/host_error.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/notices/error_handler.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"
#include "tests/support/writes_refused.h"

namespace temprix::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFixtureFile(const std::string& name) {
  std::ifstream in(FixtureDir() / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct PlainRun {
  std::string output;
  int status = -1;
  int linesRead = 0;
};

PlainRun RunPlain(TestMachine& m, const std::vector<std::string>& answers,
                  const std::string& tail = {}) {
  StringLines lines(Joined(answers));
  PlainDialogue io(lines);
  PlainRun run;
  run.status = RunPlainTemprix(m.host, io, tail);
  run.output = lines.Output();
  run.linesRead = lines.LinesRead();
  return run;
}

std::vector<std::string> OutputLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// What every output of plain mode keeps to: no escape sequence of any kind and no line over
// 80 characters.
void ExpectPlainLines(const std::string& output) {
  EXPECT_EQ(output.find('\x1b'), std::string::npos);
  for (const std::string& line : OutputLines(output)) {
    EXPECT_LE(Characters(line), 80u) << line;
  }
}

// The results lines as the core's scores give them, written here independently of the
// front end so that a wrong number or a changed wording shows.
std::vector<std::string> ExpectedResults(const TestRecord& test) {
  ScoreSummary s;
  ComputeScores(test, s);
  const char* names[] = {"", "Sanguine", "Choleric", "Melancholy", "Phlegmatic"};
  const char* nicknames[] = {"", "The TALKER", "The WORKER", "The THINKER", "The WATCHER"};
  std::vector<std::string> lines;
  for (int i = 1; i <= 4; ++i) {
    int t = TemperamentIndex(s.rankOrder[i]);
    lines.push_back(std::string(names[t]) + ": strengths " + std::to_string(s.tally[t].strengths) +
                    ", weaknesses " + std::to_string(s.tally[t].weaknesses) + ", total " +
                    std::to_string(s.tally[t].total) + ", rank " + std::to_string(s.rank[t]));
  }
  int major = TemperamentIndex(s.rankOrder[1]);
  lines.push_back(s.Tied() ? std::string("Tie for first place.")
                           : "Major temperament: " + std::string(names[major]) + ", " +
                                 nicknames[major]);
  return lines;
}

// The lines after "RESULTS" up to the first empty one.
std::vector<std::string> ResultsIn(const std::string& output) {
  std::vector<std::string> lines = OutputLines(output), results;
  auto at = std::find(lines.begin(), lines.end(), "RESULTS");
  if (at == lines.end()) return results;
  for (++at; at != lines.end() && !at->empty(); ++at) results.push_back(*at);
  return results;
}

// A whole test with every rule of the word groups in it: Continue and a third mark refused
// on group 1, a skip, Last from group 4 and Enter on the group gone back to, a skip of group
// 20, then the revisit pass over groups 2 and 20; the key phrases skipped, the save as PIPE.
std::vector<std::string> WholeTestAnswers() {
  std::vector<std::string> a = {"b", "Pat Doe", "c", "1 2 3", "1 2", "s", "3", "l", "", "4"};
  for (int g = 5; g <= 19; ++g) a.push_back("1");
  a.push_back("s");
  for (int g = 21; g <= 39; ++g) a.push_back(g % 3 == 0 ? "2 3" : "2");
  a.push_back("1,4");
  a.insert(a.end(), {"y", "2", "3"});     // the revisit pass
  a.insert(a.end(), {"", "s", "n"});      // two lists, skip ahead, no next temperament
  a.insert(a.end(), {"s", "pipe", "e"});  // save, exit
  return a;
}

// The same answers as keys on the screens.
void TypeWholeTestOnScreens(ScriptedConsole& keys) {
  keys.Key("B").Type("Pat Doe").Enter();
  keys.Type("C123C").Type("S").Type("3C").Type("L").Enter().Type("4C");
  for (int g = 5; g <= 19; ++g) keys.Type("1C");
  keys.Type("S");
  for (int g = 21; g <= 39; ++g) keys.Type(g % 3 == 0 ? "23C" : "2C");
  keys.Type("14C");
  keys.Type("Y").Type("2C").Type("3C");
}

std::string SavedOnScreens() {
  TestMachine m;
  Program p(m.host);
  TypeWholeTestOnScreens(m.console);
  Next next{Screen::StartUp};
  while (next.screen != Screen::KeyPhrases) {
    if (next.screen == Screen::ShowResults) m.console.Key("x");  // the results' any key
    next = RunScreen(p, next);
  }
  m.console.Type("PIPE").Enter();
  next = RunScreen(p, {Screen::SaveTestFile});
  EXPECT_EQ(next.screen, Screen::MainMenu);
  return m.ReadFile("DATA/PIPE.TST");
}

TEST(PlainMode, AWholeTestThroughAPipeScoresAndSavesAsTheScreensDo) {
  TestMachine m;
  PlainRun run = RunPlain(m, WholeTestAnswers());
  EXPECT_EQ(run.status, 0);
  ExpectPlainLines(run.output);
  EXPECT_EQ(run.linesRead, static_cast<int>(WholeTestAnswers().size())) << run.output;

  const std::string saved = m.ReadFile("DATA/PIPE.TST");
  ASSERT_FALSE(saved.empty()) << run.output;
  EXPECT_EQ(saved, SavedOnScreens());

  TestRecord record;
  ReadTestItems(saved, record);
  EXPECT_EQ(record.testComplete, 1);
  EXPECT_EQ(record.takerName, "Pat Doe");
  EXPECT_TRUE(record.Marked(2, 2) && record.Marked(20, 3) && record.Marked(40, 4));
  EXPECT_EQ(ResultsIn(run.output), ExpectedResults(record));

  // The refusals said in words, and the groups said as they are.
  EXPECT_NE(run.output.find("At most two words can be marked.\n"), std::string::npos);
  EXPECT_NE(run.output.find("Group 5 of 40, strengths.\n"), std::string::npos);
  EXPECT_NE(run.output.find("Group 21 of 40, weaknesses.\n"), std::string::npos);
  EXPECT_NE(run.output.find("Would You Like To Re-Visit The Word Groups That You SKIPPED?\n"),
            std::string::npos);
  // The third mark changed nothing: group 1 kept the two it was given.
  EXPECT_TRUE(record.Marked(1, 1) && record.Marked(1, 2) && !record.Marked(1, 3));
}

constexpr std::string_view kKeptLine = "The test so far is kept: starting TEMPRIX again offers it.";

// Every prompt is the last thing written before an answer is read, and the end of input at
// any of them ends the run at once with status 0.
TEST(PlainMode, EndOfInputAtEachQuestionEndsCleanly) {
  const std::vector<std::string> all = WholeTestAnswers();
  for (std::size_t n = 0; n < all.size(); ++n) {
    TestMachine m;
    std::vector<std::string> answers(all.begin(), all.begin() + static_cast<long>(n));
    PlainRun run = RunPlain(m, answers);
    EXPECT_EQ(run.status, 0) << n;
    // An unsaved test (from its name up to the save) is kept in the recovery file, and one
    // line after the prompt says so.
    std::string output = run.output;
    const bool unsaved = n >= 2 && n < all.size() - 1;
    if (unsaved) {
      ASSERT_TRUE(output.ends_with("> \n" + std::string(kKeptLine) + "\n")) << output;
      output.resize(output.size() - kKeptLine.size() - 2);
    }
    ASSERT_GE(output.size(), 2u);
    EXPECT_EQ(output.substr(output.size() - 2), "> ") << "after " << n << " answers";
    ExpectPlainLines(run.output);
  }
  // Where no recovery file can be written, nothing is said of one.
  TestMachine m;
  PlainRun run;
  {
    WritesRefused full;
    run = RunPlain(m, {"b", "Pat Doe", "1"});
  }
  EXPECT_TRUE(run.output.ends_with("> ")) << run.output;
}

TEST(PlainMode, ATestCutOffIsOfferedAtTheNextStart) {
  TestMachine m;
  std::vector<std::string> answers = {"b", "Pat Doe", "1", "2", "3"};
  RunPlain(m, answers);
  bool left = false;
  for (const auto& e : fs::directory_iterator(m.dir.Path() / "DATA")) {
    left = left || e.path().extension() == ".RCV";
  }
  EXPECT_TRUE(left);

  PlainRun again = RunPlain(m, {"y", "b", "m"});
  EXPECT_NE(again.output.find("AN UNSAVED TEST WAS LEFT WHEN TEMPRIX ENDED\n"), std::string::npos)
      << again.output;
  EXPECT_NE(again.output.find("Name: Pat Doe\n"), std::string::npos);
  EXPECT_NE(again.output.find("\nRestore this test? Type y or n > y\n"), std::string::npos);
  // Taken up where it was left: groups 1 to 3 answered, group 4 next.
  EXPECT_NE(again.output.find("Group 4 of 40, strengths.\n"), std::string::npos) << again.output;
}

TEST(PlainMode, QuickEntryTakesAPaperSheetByItsNumbers) {
  TestMachine m;
  std::vector<std::string> a = {"b", "Lee", "05-01-2026", "l", "1 2 3"};
  for (int g = 1; g <= 40; ++g) a.push_back(g == 7 ? "s" : std::to_string(g % 4 + 1));
  a.insert(a.end(), {"n", "s", "n", "s", "lee", "e"});
  PlainRun run = RunPlain(m, a, "QE");
  ExpectPlainLines(run.output);
  EXPECT_NE(run.output.find("Quick entry, group 40 of 40. Selected: none\n"), std::string::npos);
  EXPECT_NE(run.output.find("At most two words can be marked.\n"), std::string::npos);

  TestRecord record;
  ReadTestItems(m.ReadFile("DATA/LEE.TST"), record);
  EXPECT_EQ(record.testDate, "05-01-2026");
  EXPECT_TRUE(record.Marked(1, 2) && record.Marked(40, 1) && !record.Marked(7, 4));
  EXPECT_EQ(ResultsIn(run.output), ExpectedResults(record));
}

TEST(PlainMode, LoadsAndSavesTestFilesWithTheDialoguesQuestions) {
  TestMachine m;
  const std::string complete = ReadFixtureFile("testfiles/COMPLETE.TST");
  m.WriteFile("DATA/DONE.TST", complete);
  PlainRun run = RunPlain(m, {"g", "done", "r", "s", "n", "s", "", "y", "s", "copy", "e"});
  ExpectPlainLines(run.output);
  TestRecord record;
  ReadTestItems(complete, record);
  EXPECT_EQ(ResultsIn(run.output), ExpectedResults(record));
  // Saving under the loaded name asks before overwriting, and writes the same file again.
  EXPECT_NE(run.output.find("THAT FILE NAME EXISTS --- OVERWRITE ?\nType y or n > y\n"),
            std::string::npos)
      << run.output;
  // The prompts are worded for speech: what Enter does, no brackets or dashes.
  EXPECT_NE(run.output.find("\nFile name > done\n"), std::string::npos);
  EXPECT_NE(run.output.find("\nFile name, or Enter for DONE > \n"), std::string::npos);
  EXPECT_EQ(m.ReadFile("DATA/DONE.TST"), FormatTestFile(record));
  EXPECT_EQ(m.ReadFile("DATA/COPY.TST"), FormatTestFile(record));
}

TEST(PlainMode, AQuestionMarkListsTheSavedTestsAndANumberPicksOne) {
  TestMachine m;
  const fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  int minute = 0;
  for (const auto& [name, bytes] :
       {std::pair<std::string, std::string>{"DONE.TST", ReadFixtureFile("testfiles/COMPLETE.TST")},
        {"JUNK.TST", "no test"},
        {"HALF.TST", ReadFixtureFile("testfiles/GROUP17.TST")}}) {
    m.WriteFile("DATA/" + name, bytes);
    fs::last_write_time(m.dir.Path() / "DATA" / name, base + std::chrono::minutes(++minute));
  }
  // `?`, a file that is no test, a number past the list, then the complete test by its
  // number; at the next load a number is a name again (and names no file).
  PlainRun run = RunPlain(m, {"g", "?", "2", "9", "3", "g", "3", "e"});
  ExpectPlainLines(run.output);
  EXPECT_NE(run.output.find("Type ? To List The Saved Tests\n"), std::string::npos);
  EXPECT_NE(run.output.find("> ?\n"
                            "1. HALF: SMITH, JOHN; 06-15-2026; Group 17 of 40\n"
                            "2. JUNK: (not a test)\n"
                            "3. DONE: JONES; 01-02-2025; Complete\n"
                            "Type a number to pick that test.\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("> 2\nJUNK is not a test.\n"), std::string::npos);
  EXPECT_NE(run.output.find("> 9\nNo test has that number.\n"), std::string::npos);
  EXPECT_NE(run.output.find("Loaded DONE: JONES, complete."), std::string::npos);
  EXPECT_NE(run.output.find("FILE LOCATION ERROR"), std::string::npos);
}

// A configuration that prints into DATA\<name>.PNT.
const std::string kFileConfig =
    "DATA\\\r\n14\r\n1\r\n3\r\nFILE\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n";

TEST(PlainMode, PrintsTheReportsTheScreensPrint) {
  const std::string complete = ReadFixtureFile("testfiles/COMPLETE.TST");
  std::string printed;
  {
    TestMachine m;
    m.WriteFile("TEMPRIX.CFG", kFileConfig);
    m.WriteFile("DATA/DONE.TST", complete);
    PlainRun run = RunPlain(m, {"g", "done", "p", "h", "f", "p", "y", "n", "r", "e"});
    ExpectPlainLines(run.output);
    EXPECT_NE(run.output.find("The score sheet is printed.\n"), std::string::npos) << run.output;
    printed = m.ReadFile("DATA/DONE.PNT");
  }
  TestMachine m;
  m.WriteFile("TEMPRIX.CFG", kFileConfig);
  m.WriteFile("DATA/DONE.TST", complete);
  Program p(m.host);
  m.console.Key("G").Type("DONE").Enter().Type("PFPYNR");
  try {
    RunScreens(p, {Screen::StartUp});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(printed, m.ReadFile("DATA/DONE.PNT"));
  EXPECT_GT(printed.size(), 1000u);
}

TEST(PlainMode, AnswersThatAreNoAnswerAreToldWhatIsExpected) {
  TestMachine m;
  PlainRun run = RunPlain(m, {"x", "b", "Pat", "7", "zz", "m", "c", "r", "m"});
  ExpectPlainLines(run.output);
  EXPECT_NE(run.output.find("Type b, s, g, c, p, e or i.\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("The words are numbered 1 to 4.\n"), std::string::npos);
  EXPECT_NE(run.output.find("Type word numbers such as 1 or 1 3"), std::string::npos);
  EXPECT_NE(run.output.find("SORRY - You Will Need To Exit TEMPRIX To Run SETUP !\n"),
            std::string::npos);
  // A digit that names no word is ignored by the screens without a cue: the line says what
  // is expected, and no bell rings; a third mark still rings it.
  struct Case {
    std::vector<std::string> answers;
    std::string tail, line;
    std::size_t cues;
  } cases[] = {
      {{"b", "Pat", "7", "9 1"}, "", "The words are numbered 1 to 4.\n", 0},
      {{"b", "Pat", "1 2 3"}, "", "At most two words can be marked.\n", 1},
      {{"b", "Lee", "05-01-2026", "5", "1 8"}, "QE", "The numbers are 1 to 4.\n", 0},
  };
  for (const Case& c : cases) {
    TestMachine q;
    PlainRun r = RunPlain(q, c.answers, c.tail);
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    std::size_t cues = 0;
    for (const auto& t : q.sound.played) cues += t.tone.hz == 50 ? 1 : 0;
    EXPECT_EQ(cues, c.cues) << c.line;
  }
}

TEST(PlainMode, TheMissingFilesStopIsOneLine) {
  TestMachine m(DisplayCaps{}, /*withData=*/false);
  PlainRun run = RunPlain(m, {"b"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY\n"),
            std::string::npos);
  EXPECT_EQ(run.linesRead, 0);
}

TEST(PlainDialogue, LongTextsAreBrokenAtBlanksAndAnswersComeBackInCodePage437) {
  StringLines lines("  Ren\xC3\xA9  \n");
  PlainDialogue io(lines);
  io.Say(std::string(50, 'a') + " " + std::string(40, 'b') + " \x82");
  EXPECT_EQ(io.Ask("Name"), "Ren\x82");
  EXPECT_EQ(lines.Output(),
            std::string(50, 'a') + "\n" + std::string(40, 'b') + " \xC3\xA9\nName> Ren\xC3\xA9\n");
}

}  // namespace
}  // namespace temprix::testing
