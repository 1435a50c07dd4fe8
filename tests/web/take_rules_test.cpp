/*
 * Drives a Taker through the web pages of the test, one action at a time, and checks the page,
 * group, notice and version it then shows as well as the files it leaves on disk. Most tests go
 * through Pages: Begin leads from the name to the first group, AnswerUpTo marks the words, and Do
 * applies single actions. Saving and loading take two steps, first the action alone to open the
 * name page, then the same action with the name. Tests that need two Takers, or a private folder,
 * build them on a TestMachine of their own. The last tests check the HTML, the reading of posted
 * forms and the secret behind the form tokens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/document/html_text.h"
#include "core/files/recovery_slot.h"
#include "tests/support/machine.h"
#include "web/take_forms.h"
#include "web/take_html.h"
#include "web/take_rules.h"

namespace temprix::web {
namespace {

namespace fs = std::filesystem;
using temprix::testing::TestMachine;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// The marked word changes from group to group (1 gives 2, 2 gives 3, 3 gives 4, 4 gives 1), so an
// answer stored under the wrong group or word shows up in the saved bytes.
int WordOf(int g) {
  return g % 4 + 1;
}

// The test file the screens' save writes for one word (WordOf) in every group.
std::string ExpectedTestFile(const std::string& name, const std::string& date) {
  std::string out = "\"" + name + "\",\"" + date + "\"\r\n40,0,1\r\n";
  // One line a group: four flags for the words, then a closing 0. Group 1 has word 2 marked and
  // reads 0,1,0,0,0.
  for (int g = 1; g <= 40; ++g) {
    for (int w = 1; w <= 4; ++w) out += w == WordOf(g) ? "1," : "0,";
    out += "0\r\n";
  }
  return out;
}

// The order of the members matters: the Taker is built on the machine's host, so `m` must come
// first, and it is then also destroyed last.
struct Pages {
  TestMachine m;
  Taker taker{m.host, kKey};

  TakeOutcome Do(std::string action, std::vector<int> words = {}, std::string text = {}) {
    return taker.Apply({std::move(action), std::move(words), std::move(text)});
  }
  // ASSERT needs a function that returns void, and a failure here leaves only the helper; the test
  // itself goes on.
  void Begin(const std::string& name = "Ann Lee") {
    ASSERT_EQ(Do("begin", {}, name), TakeOutcome::Changed);
    ASSERT_EQ(taker.Page(), TakePage::Instructions);
    ASSERT_EQ(Do("continue"), TakeOutcome::Changed);
    ASSERT_EQ(taker.Page(), TakePage::Group);
  }
  // Answers from the group shown through `last`, so AnswerUpTo(3) after Begin leaves group 4 on
  // the page, and AnswerUpTo(0) does nothing. The loop also ends when the page is no longer a
  // group, as after group 40.
  void AnswerUpTo(int last) {
    while (taker.Page() == TakePage::Group && taker.GroupShown() <= last) {
      const int g = taker.GroupShown();
      ASSERT_EQ(Do("continue", {WordOf(g)}), TakeOutcome::Changed) << "group " << g;
      // Stops once `last` is answered, whatever group is shown next, so that it is not answered
      // twice.
      if (g == last) break;
    }
  }
};

TEST(TakePages, AWholeTestEndsInTheResultsAndItsSaveIsTheScreensBytes) {
  Pages s;
  s.Begin();
  EXPECT_EQ(s.taker.GroupShown(), 1);
  s.AnswerUpTo(40);
  ASSERT_EQ(s.taker.Page(), TakePage::Results);
  EXPECT_EQ(s.taker.State().test.testComplete, 1);
  const std::string results = RenderTakePage(s.taker, {"tok", s.taker.Version()});
  EXPECT_NE(results.find("<svg"), std::string::npos);
  EXPECT_NE(results.find("<table>"), std::string::npos);

  ASSERT_EQ(s.Do("save"), TakeOutcome::Changed);
  ASSERT_EQ(s.taker.Page(), TakePage::SaveName);
  // Blanks are dropped and letters made capitals: " ann 1 " becomes ANN1, both in the notice and
  // in the file's name.
  ASSERT_EQ(s.Do("save", {}, " ann 1 "), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::Results);
  EXPECT_EQ(s.taker.Notice(), "Saved as ANN1.");
  // The date comes from the machine's own clock, so the expected bytes do not depend on the day of
  // the run.
  EXPECT_EQ(s.m.ReadFile("DATA/ANN1.TST"), ExpectedTestFile("Ann Lee", s.m.clock.Date()));

  // The same name again asks first, and No leaves the file as it was.
  ASSERT_EQ(s.Do("save"), TakeOutcome::Changed);
  ASSERT_EQ(s.Do("save", {}, "ANN1"), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::Overwrite);
  ASSERT_EQ(s.Do("no"), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::Results);
}

TEST(TakePages, EachRefusalKeepsTheGroupAsItStoodAndSaysWhy) {
  struct Case {
    const char* what;
    int group;  // answered up to the group before
    std::string action;
    std::vector<int> words;
    std::string notice;
  };
  const Case cases[] = {
      {"three marks", 2, "continue", {1, 2, 3}, "At most two words can be marked."},
      {"a word that is none", 2, "continue", {5}, "The words are numbered 1 to 4."},
      {"Continue with no mark",
       2,
       "continue",
       {},
       "Mark a word first, or press Skip to skip the group."},
      {"Skip with a mark",
       2,
       "skip",
       {1},
       "A group with a marked word cannot be skipped: clear its marks first."},
      {"Back on group 1", 1, "back", {}, "This is the first group: there is none before it."},
  };
  // A fresh machine for each case, so no mark or notice is carried into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pages s;
    s.Begin();
    // For the Back case this is AnswerUpTo(0), which leaves group 1 on the page.
    s.AnswerUpTo(c.group - 1);
    ASSERT_EQ(s.taker.GroupShown(), c.group);
    // The version goes into the page's form. It must not move on a refusal, as the test has not
    // changed.
    const int version = s.taker.Version();
    // Only Changed is ruled out here; the reason for the refusal is checked through the notice.
    EXPECT_NE(s.Do(c.action, c.words), TakeOutcome::Changed);
    EXPECT_EQ(s.taker.Page(), TakePage::Group);
    EXPECT_EQ(s.taker.GroupShown(), c.group);
    EXPECT_EQ(s.taker.Version(), version);
    EXPECT_EQ(s.taker.Notice(), c.notice);
    const std::string page = RenderTakePage(s.taker, {"tok", version});
    // Looking for the notice together with its id and aria-live shows that it stands in the
    // element screen readers announce, and not just somewhere on the page.
    EXPECT_NE(page.find("aria-live=\"polite\" id=\"notice\">" + HtmlEscaped(c.notice)),
              std::string::npos);
  }
}

// Skipping group 3 moves on to 4, and the question about skipped groups comes only after group 40.
// Yes goes back to 3, and since that was the only one skipped, its answer leads straight to the
// results and not through groups 4 to 40 again.
TEST(TakePages, SkippedGroupsAreVisitedAgainWhenTheTakerSaysYes) {
  Pages s;
  s.Begin();
  s.AnswerUpTo(2);
  ASSERT_EQ(s.taker.GroupShown(), 3);
  ASSERT_EQ(s.Do("skip"), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.GroupShown(), 4);
  s.AnswerUpTo(40);
  ASSERT_EQ(s.taker.Page(), TakePage::Revisit);
  ASSERT_EQ(s.Do("yes"), TakeOutcome::Changed);
  ASSERT_EQ(s.taker.Page(), TakePage::Group);
  EXPECT_EQ(s.taker.GroupShown(), 3);
  ASSERT_EQ(s.Do("continue", {WordOf(3)}), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::Results);
}

TEST(TakePages, AClosedTabOrARestartedServerResumesAtTheSameGroup) {
  TestMachine m;
  {
    // The block destroys the first Taker before the second one is made, so the two share only the
    // machine and its files, as after a restart. The loop answers groups 1 to 16.
    Taker first(m.host, kKey);
    first.Apply({"begin", {}, "Ann Lee"});
    first.Apply({"continue", {}, {}});
    for (int g = 1; g < 17; ++g) first.Apply({"continue", {WordOf(g)}, {}});
    ASSERT_EQ(first.GroupShown(), 17);
  }
  Taker again(m.host, kKey);
  again.Resume();
  EXPECT_EQ(again.Page(), TakePage::Group);
  EXPECT_EQ(again.GroupShown(), 17);
  EXPECT_EQ(again.State().test.takerName, "Ann Lee");
  // Group 16 is the last one answered, with word 16 % 4 + 1 = 1: the marks come back, not just the
  // position.
  EXPECT_TRUE(again.State().test.Marked(16, WordOf(16)));

  // Another browser's key finds nothing of it.
  Taker other(m.host, "fedcba9876543210fedcba9876543210");
  other.Resume();
  EXPECT_EQ(other.Page(), TakePage::Name);
}

TEST(TakePages, WhileATerminalTabHoldsTheKeysLockTheTestIsNotChanged) {
  Pages s;
  s.Begin();
  s.AnswerUpTo(3);
  // The lock lies beside the recovery file and has the same stem, for this key's first slot; the
  // path must match the one the Taker uses, or the two would not meet.
  const fs::path lock = s.m.dir.Path() / "DATA" / (RecoverySlot::Stem(kKey, 1) + ".LCK");
  // The server lets go of the lock when the browser's terminal tab connects.
  s.taker.LetGo();
  {
    // The lock is held as long as `terminal` lives, that is to the end of the block.
    std::optional<SlotLock> terminal = SlotLock::Take(lock);
    ASSERT_TRUE(terminal);
    // Busy leaves group 4 shown and its word unmarked, so the same answer can simply be sent
    // again.
    EXPECT_EQ(s.Do("continue", {1}), TakeOutcome::Busy);
    EXPECT_EQ(s.taker.GroupShown(), 4);
    EXPECT_FALSE(s.taker.State().test.Marked(4, 1));
    EXPECT_NE(s.taker.Notice().find("open in another tab"), std::string::npos);
  }
  // With the terminal's lock gone the same action goes through, with no call to take the lock back
  // first.
  EXPECT_EQ(s.Do("continue", {1}), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.GroupShown(), 5);
}

TEST(TakePages, FinishAsksToSaveAnUnsavedTestAndThenRemovesTheRecoveryFile) {
  Pages s;
  s.Begin();
  s.AnswerUpTo(40);
  const fs::path file = s.m.dir.Path() / "DATA" / (RecoverySlot::Stem(kKey, 1) + ".RCV");
  // Checked before finishing, so that its absence at the end means it was removed and not that it
  // was never written.
  EXPECT_TRUE(fs::exists(file));
  ASSERT_EQ(s.Do("finish"), TakeOutcome::Changed);
  ASSERT_EQ(s.taker.Page(), TakePage::SaveFirst);
  // No gives up the unsaved test: the session closes and its recovery file goes with it.
  ASSERT_EQ(s.Do("no"), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::Closed);
  EXPECT_FALSE(fs::exists(file));
}

TEST(TakePages, ALoadedTestComesBackAndAMissingOneIsAFileErrorPage) {
  Pages s;
  s.Begin("Bo");
  s.AnswerUpTo(40);
  s.Do("save");
  s.Do("save", {}, "BO");
  // The test has just been saved, so New goes straight to the name page without the SaveFirst
  // question.
  s.Do("new");
  ASSERT_EQ(s.taker.Page(), TakePage::Name);
  s.Do("load");
  ASSERT_EQ(s.taker.Page(), TakePage::LoadName);
  // A missing file still counts as Changed, because the page moves on to the error; Back from
  // there returns to the name page.
  ASSERT_EQ(s.Do("load", {}, "NOSUCH"), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::FileError);
  s.Do("back");
  EXPECT_EQ(s.taker.Page(), TakePage::Name);
  s.Do("load");
  // Names are matched as they are when saving, so "bo" finds the file saved as BO.
  ASSERT_EQ(s.Do("load", {}, "bo"), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::Results);
  EXPECT_EQ(s.taker.State().test.takerName, "Bo");
}

// The start page's New test, from wherever the test stands: the unsaved-test question
// first; a save instead comes back to the same group, which is still the one to answer.
TEST(TakePages, NewTestFromTheStartPageAsksAboutTheUnsavedTestFirst) {
  Pages s;
  s.Begin("Cy");
  s.AnswerUpTo(4);
  ASSERT_EQ(s.taker.GroupShown(), 5);
  EXPECT_TRUE(s.taker.NewTestOffered());
  ASSERT_EQ(s.Do("new"), TakeOutcome::Changed);
  ASSERT_EQ(s.taker.Page(), TakePage::SaveFirst);
  ASSERT_EQ(s.Do("yes"), TakeOutcome::Changed);
  EXPECT_FALSE(s.taker.NewTestOffered());  // in the middle of a question
  ASSERT_EQ(s.Do("save", {}, "CY"), TakeOutcome::Changed);
  ASSERT_EQ(s.taker.Page(), TakePage::Group);
  EXPECT_EQ(s.taker.GroupShown(), 5);
  ASSERT_EQ(s.Do("continue", {WordOf(5)}), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.GroupShown(), 6);

  // Saved once, the test is not asked about again (as on the screens, a mark since does
  // not count as unsaved).
  ASSERT_EQ(s.Do("new"), TakeOutcome::Changed);
  EXPECT_EQ(s.taker.Page(), TakePage::Name);
  // A new test starts without the marks of the one before.
  EXPECT_FALSE(s.taker.State().test.Marked(1, WordOf(1)));

  // The start page offers New test only when it is given a stamp, whose version, 7 here, goes into
  // the form as `v`. Without a stamp there is no such form.
  const FormStamp stamp{"tok", 7};
  const std::string start = RenderStartPage(false, &stamp);
  EXPECT_NE(start.find("name=\"do\" value=\"new\""), std::string::npos);
  EXPECT_NE(start.find("name=\"v\" value=\"7\""), std::string::npos);
  EXPECT_EQ(RenderStartPage(false).find("value=\"new\""), std::string::npos);
}

// Whether a name is refused or cut down to a usable one is left open. The test asks only that a
// .TST file found anywhere under the machine's folder lies directly in DATA.
TEST(TakePages, ANameNeverReachesAPathOutsideTheDataFolder) {
  for (const char* name : {"../../x", "/etc/pw", "a\\..\\b", "..."}) {
    SCOPED_TRACE(name);
    Pages s;
    s.Begin();
    s.AnswerUpTo(40);
    s.Do("save");
    s.Do("save", {}, name);
    for (const auto& entry : fs::recursive_directory_iterator(s.m.dir.Path())) {
      if (entry.path().extension() == ".TST") {
        EXPECT_EQ(entry.path().parent_path(), s.m.dir.Path() / "DATA") << entry.path();
      }
    }
  }
}

TEST(TakePages, APrivateBrowsersTestsStayInItsOwnFolder) {
  TestMachine m;
  const fs::path own = m.dir.Path() / "PRIVATE" / kKey / "DATA";
  fs::create_directories(own);
  // The third argument puts both the saved tests and the recovery file in the browser's own
  // folder. Pages builds its Taker without it, so the steps are written out here.
  Taker taker(m.host, kKey, own);
  taker.Apply({"begin", {}, "Ann Lee"});
  taker.Apply({"continue", {}, {}});
  for (int g = 1; g <= 40; ++g) taker.Apply({"continue", {WordOf(g)}, {}});
  taker.Apply({"save", {}, {}});
  ASSERT_EQ(taker.Apply({"save", {}, "MINE"}), TakeOutcome::Changed);
  EXPECT_TRUE(fs::exists(own / "MINE.TST"));
  EXPECT_FALSE(fs::exists(m.dir.Path() / "DATA" / "MINE.TST"));
  EXPECT_TRUE(fs::exists(own / (RecoverySlot::Stem(kKey, 1) + ".RCV")));

  // Loading offers only the browser's own tests: another browser's name is no file there.
  constexpr const char* kOther = "fedcba9876543210fedcba9876543210";
  const fs::path theirs = m.dir.Path() / "PRIVATE" / kOther / "DATA";
  fs::create_directories(theirs);
  Taker other(m.host, kOther, theirs);
  // Loading works from the first page, before any test has begun. The name MINE exists only in the
  // first browser's folder, so here it ends in the file error page.
  ASSERT_EQ(other.Apply({"load", {}, {}}), TakeOutcome::Changed);
  ASSERT_EQ(other.Page(), TakePage::LoadName);
  ASSERT_EQ(other.Apply({"load", {}, "MINE"}), TakeOutcome::Changed);
  EXPECT_EQ(other.Page(), TakePage::FileError);
  EXPECT_NE(other.State().test.takerName, "Ann Lee");
  ASSERT_EQ(taker.Apply({"new", {}, {}}), TakeOutcome::Changed);
  ASSERT_EQ(taker.Apply({"load", {}, {}}), TakeOutcome::Changed);
  ASSERT_EQ(taker.Apply({"load", {}, "MINE"}), TakeOutcome::Changed);
  EXPECT_EQ(taker.Page(), TakePage::Results);
  EXPECT_EQ(taker.State().test.takerName, "Ann Lee");
}

TEST(TakeHtml, TakersTextIsEscapedWhereverItIsShown) {
  Pages s;
  s.Begin("<script>\"x\"&'y'");
  const std::string page = RenderTakePage(s.taker, {"tok", s.taker.Version()});
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  // The double quotes of the name come out as &#39;, just like the single ones, so &quot; would
  // not match here.
  EXPECT_NE(page.find("&lt;script&gt;&#39;x&#39;&amp;&#39;y&#39;"), std::string::npos);
  EXPECT_NE(page.find("<legend>Group 1 of 40</legend>"), std::string::npos);
}

TEST(TakeHtml, TheDocumentKeepsItsChaptersAndDropsItsPageHeaders) {
  const std::string doc =
      " TEMPRIX - Further Information            Page 1 of 2\r\n"
      "          FIRST CHAPTER\r\n"
      "          =============\r\n"
      "\r\n"
      "  Some text that goes on\r\n"
      "  over two lines.\r\n"
      "\r\n"
      "    Total      12     3\r\n"
      " TEMPRIX - Further Information            Page 2 of 2\r\n"
      "          SECOND ONE\r\n"
      "          ==========\r\n";
  // The lines with page numbers are dropped. A line underlined with = opens a section, the first
  // as h1 and the later one as h2. Wrapped lines are joined into one paragraph, while the line set
  // in columns stays in a pre with its blanks, as its layout carries the meaning.
  const std::string html = DocumentAsHtml(doc);
  EXPECT_EQ(html.find("Page 1"), std::string::npos);
  EXPECT_NE(html.find("<section><h1>FIRST CHAPTER</h1><p>Some text that goes on over two "
                      "lines.</p>"),
            std::string::npos);
  EXPECT_NE(html.find("aria-label=\"Chart 1\"><pre>    Total      12     3\n</pre>"),
            std::string::npos);
  EXPECT_NE(html.find("</section><section><h2>SECOND ONE</h2></section>"), std::string::npos);
}

TEST(TakeForms, BodiesAreReadStrictly) {
  // A repeated `w` collects the marked words in their order, a plus sign is a blank, and %3C and
  // %3E are the angle brackets.
  std::optional<PostedForm> f = ParseFormBody("t=ab&v=3&do=continue&w=1&w=3&text=A+%3Cb%3E");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->token, "ab");
  EXPECT_EQ(f->version, 3);
  EXPECT_EQ(f->form.action, "continue");
  EXPECT_EQ(f->form.words, (std::vector<int>{1, 3}));
  EXPECT_EQ(f->form.text, "A <b>");
  // A number with anything else in it, an escape cut short or not in hex, and nine marks each
  // refuse the whole body; nothing is read in part.
  for (const char* bad :
       {"v=x", "w=1x", "text=%4", "text=%zz", "w=1&w=1&w=1&w=1&w=1&w=1&w=1&w=1&w=1"}) {
    EXPECT_FALSE(ParseFormBody(bad)) << bad;
  }
  EXPECT_FALSE(ParseFormBody(std::string(kMostFormBytes + 1, 'a')));
}

TEST(TakeForms, TheSecretIsKeptPrivatelyAndTheTokensSurviveARestart) {
  temprix::testing::TempDir dir;
  const fs::path file = dir.Path() / "secret";
  const std::string secret = LoadOrMakeSecret(file);
  // Compared over all the permission bits, so any right for the group or others fails the test,
  // and not just a missing one for the owner.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(LoadOrMakeSecret(file), secret);
  // The token follows from the secret and the browser key alone, so reading the secret back from
  // the file, as a restarted server does, gives the same one.
  EXPECT_EQ(FormToken(secret, kKey), FormToken(LoadOrMakeSecret(file), kKey));
  EXPECT_NE(FormToken(secret, kKey), FormToken(secret, "fedcba9876543210fedcba9876543210"));
  // Once others may read the file, loading it throws; the secret is neither used nor quietly
  // replaced.
  fs::permissions(file, fs::perms::others_read, fs::perm_options::add);
  EXPECT_THROW(LoadOrMakeSecret(file), std::runtime_error);
}

}  // namespace
}  // namespace temprix::web
