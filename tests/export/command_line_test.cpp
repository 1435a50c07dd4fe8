// The command lines of temprix-export and form: help, version, and the wrong ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "export/command_line.h"
#include "form/form_command.h"
#include "tests/export/export_harness.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

using export_test::RunTool;

// Feeds wrong command lines to the parser and compares whole messages, then starts the program
// once to see such a message come out.
TEST(ExportCommandLine, WrongCommandLinesAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // What is wrong depends on the command: csv is a format of scores but not of report or profile,
  // and --chart belongs to report alone among the commands tried. With pages, --title lacks its
  // argument, while report, scores and group do not know the option at all. Values are given both
  // as a separate word and after an equals sign, since both spellings must reach the same checks.
  const Case cases[] = {
      {{}, "missing command (scores, report, profile or group)"},
      {{"export"}, "unknown command 'export' (scores, report, profile or group)"},
      {{"scores"}, "missing test file or folder"},
      {{"scores", "--format", "xml", "A.TST"}, "invalid format 'xml' for scores (csv or json)"},
      {{"scores", "--format"}, "option '--format' requires an argument"},
      {{"scores", "--sheet", "A.TST"}, "option '--sheet' is for report"},
      {{"scores", "--bogus", "A.TST"}, "unrecognized option '--bogus'"},
      {{"scores", "-x", "A.TST"}, "invalid option -- 'x'"},
      {{"report"}, "missing test file"},
      {{"report", "A.TST", "B.TST"}, "extra operand 'B.TST'"},
      {{"report", "--format=csv", "A.TST"}, "invalid format 'csv' for report (cp437, utf8 or pdf)"},
      {{"report", "--paper", "a5", "A.TST"}, "invalid paper 'a5' (a4 or letter)"},
      {{"report", "-o"}, "option '-o' requires an argument"},
      {{"report", "--title=X", "A.TST"}, "unrecognized option '--title'"},
      {{"scores", "--title", "X", "A.TST"}, "unrecognized option '--title'"},
      {{"pages", "A.TXT"}, "extra operand 'A.TXT'"},
      {{"pages", "--chart"}, "option '--chart' is for report"},
      {{"pages", "--format", "utf8"}, "invalid format 'utf8' for pages (pdf)"},
      {{"pages", "--paper=a3"}, "invalid paper 'a3' (a4 or letter)"},
      {{"pages", "--title"}, "option '--title' requires an argument"},
      {{"profile"}, "missing test file"},
      {{"profile", "A.TST", "B.TST"}, "extra operand 'B.TST'"},
      {{"profile", "--format", "csv", "A.TST"},
       "invalid format 'csv' for profile (pdf, html or svg)"},
      {{"profile", "--chart", "A.TST"}, "option '--chart' is for report"},
      {{"profile", "--paper=a3", "A.TST"}, "invalid paper 'a3' (a4 or letter)"},
      {{"group"}, "missing folder"},
      {{"group", "--format=svg", "DATA"}, "invalid format 'svg' for group (pdf, html or csv)"},
      {{"group", "--title", "X", "DATA"}, "unrecognized option '--title'"},
  };
  for (const Case& c : cases) {
    ParsedExport parsed = ParseExportArguments(c.args);
    // A refused command line must leave no request behind, not merely set the error text.
    EXPECT_FALSE(parsed.request);
    EXPECT_EQ(parsed.error, c.message);
  }
  // The parser returns only the bare message. The run shows what is added around it: the program's
  // name in front, the hint line after it, status 2, and nothing on standard output.
  testing::ProgramRun run = RunTool("temprix-export", {"scores", "--bogus", "A.TST"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "temprix-export: unrecognized option '--bogus'\n"
            "Try 'temprix-export --help' for more information.\n");
}

TEST(ExportCommandLine, OptionsAnywhereAndTheirDefaults) {
  // The value is joined to -o, and an option stands before the command as well as after the
  // operand. The "--" ends the options, so -B becomes the second operand instead of an
  // unrecognized option.
  ParsedExport p = ParseExportArguments({"-oOUT", "scores", "A.TST", "--format=json", "--", "-B"});
  // ASSERT rather than EXPECT, because the lines below dereference the request.
  ASSERT_TRUE(p.request) << p.error;
  EXPECT_EQ(p.request->action, ExportRequest::Action::Scores);
  EXPECT_EQ(p.request->output, "OUT");
  EXPECT_EQ(p.request->operands, (std::vector<std::string>{"A.TST", "-B"}));
  EXPECT_EQ(EffectiveFormat(*p.request), "json");

  struct Default {
    std::vector<std::string> args;
    const char* format;
  };
  // Without --format, the output name's extension decides, in either case of letters, as long as
  // the command offers that format: a.PDF gives pdf for profile, but a.csv falls back to html
  // because csv is no format of profile. A --format that is given wins over the extension, so utf8
  // stays utf8 even when writing to a.pdf. For report, a.pnt gives cp437 although utf8 is the
  // default when no output is named.
  const Default defaults[] = {
      {{"scores", "-"}, "csv"},
      {{"report", "A.TST"}, "utf8"},
      {{"report", "-o", "a.PDF", "A.TST"}, "pdf"},
      {{"report", "--output=a.pnt", "A.TST"}, "cp437"},
      {{"report", "--format", "utf8", "-o", "a.pdf", "A.TST"}, "utf8"},
      {{"pages"}, "pdf"},
      {{"pages", "-o", "a.txt"}, "pdf"},
      {{"profile", "A.TST"}, "html"},
      {{"profile", "-o", "a.PDF", "A.TST"}, "pdf"},
      {{"profile", "-o", "a.svg", "A.TST"}, "svg"},
      {{"profile", "-o", "a.csv", "A.TST"}, "html"},
      {{"group", "DATA"}, "html"},
      {{"group", "-o", "g.pdf", "DATA", "MORE"}, "pdf"},
      {{"group", "-o", "g.CSV", "DATA"}, "csv"},
      {{"group", "-o", "g.svg", "DATA"}, "html"},
  };
  for (const Default& d : defaults) {
    ParsedExport parsed = ParseExportArguments(d.args);
    // A row that fails to parse ends the test here, since the next line needs its request.
    ASSERT_TRUE(parsed.request) << parsed.error;
    EXPECT_EQ(EffectiveFormat(*parsed.request), d.format);
  }
}

TEST(FormCommandLine, WrongCommandLinesAndDefaults) {
  // The format rows differ in -o: without it even the known format pdf is refused, and with it the
  // check moves on to the format's name. An unknown paper is refused together with --definitions
  // too.
  const std::pair<std::vector<std::string>, const char*> wrong[] = {
      {{"X"}, "extra operand 'X'"},
      {{"--format", "pdf"}, "option '--format' is for -o: the printer port prints as TEMPRIX does"},
      {{"-o", "f", "--format", "doc"}, "invalid format 'doc' (cp437, utf8 or pdf)"},
      {{"--definitions", "--paper=b5"}, "invalid paper 'b5' (a4 or letter)"},
      {{"--defs"}, "unrecognized option '--defs'"},
      {{"-o"}, "option '-o' requires an argument"},
  };
  for (const auto& [args, message] : wrong) {
    ParsedForm parsed = ParseFormArguments(args);
    EXPECT_FALSE(parsed.request);
    EXPECT_EQ(parsed.error, message);
  }
  // The extension is compared without regard to case here as well, and form.txt gives cp437.
  EXPECT_EQ(ParseFormArguments({"-o", "FORM.Pdf"}).request->format, "pdf");
  EXPECT_EQ(ParseFormArguments({"-oform.txt"}).request->format, "cp437");
  // With no arguments there is no output file, which is the case the printer port message above
  // speaks of.
  EXPECT_FALSE(ParseFormArguments({}).request->output);
  testing::ProgramRun run = RunTool("form", {"--defs"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "form: unrecognized option '--defs'\nTry 'form --help' for more information.\n");
}

// Every program of the package answers --help and --version on standard output with
// status 0, and never starts its screen for them.
TEST(PackageCommandLines, HelpAndVersion) {
  for (const char* program :
       {"temprix", "docpage", "setup", "install", "12m", "form", "temprix-export"}) {
    testing::ProgramRun help = RunTool(program, {"--help"});
    EXPECT_EQ(help.status, 0) << program;
    // rfind with position 0 can match only at the very start, so this tests for a prefix; the
    // output is shown on failure.
    EXPECT_EQ(help.out.rfind("Usage: ", 0), 0u) << program << ": " << help.out;
    EXPECT_EQ(help.err, "") << program;
    testing::ProgramRun version = RunTool(program, {"--version"});
    EXPECT_EQ(version.status, 0) << program;
    // The version line must begin with the program's own name; what follows the prefix is left
    // open, so a new version number does not break the test.
    EXPECT_EQ(version.out.rfind(std::string(program) + " (TEMPRIX) ", 0), 0u) << version.out;
  }
}

// The package's programs on their command lines, each run as a user starts it: in a folder
// holding the package's data files, by a link under the name given (an installed program's
// own), and in a session of its own, so that none can reach a terminal. A mistyped option
// is refused before anything else; every other word keeps its meaning.
TEST(PackageCommandLines, OptionsRefusedOrTakenAndEveryOtherWordKept) {
  namespace fs = std::filesystem;
  testing::TempDir dir;
  for (const auto& e : fs::directory_iterator(testing::DataDir())) {
    std::string ext = e.path().extension().string();
    // The comparison is case-sensitive, so only upper-case extensions are copied. The programs are
    // not copied; each case links its own below.
    if (ext == ".DAT" || ext == ".DOC" || ext == ".CFG") {
      fs::copy_file(e.path(), dir.Path() / e.path().filename());
    }
  }
  // Lets docpage find a document named --x. The temporary stream closes at the end of this
  // statement, so the text is on disk before any program runs.
  std::ofstream(dir.Path() / "--x") << "A document whose name starts with dashes.\n";
  // Built from the name a program is started by, so setup started as temprix-setup is expected to
  // call itself temprix-setup in both lines.
  auto refused = [](const std::string& name, const std::string& why) {
    return name + ": " + why + "\nTry '" + name + " --help' for more information.\n";
  };
  // For docpage, setup and install this error is the sign of success: the arguments were accepted
  // and the program got as far as opening its screen.
  const std::string noTerminal = ": no terminal to run in (/dev/tty cannot be opened)\n";
  struct Case {
    const char* program;  // in build/bin
    const char* name;     // the name it is started by
    std::vector<std::string> args;
    int status;
    std::string err;      // all of standard error
    const char* outPart;  // what standard output holds, as a sign of what was done
  };
  // An unknown long option is refused only as the first word: "x --y qe" and "--plain --bogus qe"
  // both still reach quick entry. Shortened names such as --pla, --vers and --def are not
  // completed to the full option, and a single dash as in -x is not refused as an option. For
  // docpage, "--" or "./" in front makes --x a file name, which opens and then fails for want of a
  // terminal, while the absent -x gives "Can't open file".
  const Case cases[] = {
      {"temprix",
       "temprix",
       {"--bogus"},
       2,
       refused("temprix", "unrecognized option '--bogus'"),
       ""},
      {"temprix", "temprix", {"--pla"}, 2, refused("temprix", "unrecognized option '--pla'"), ""},
      {"temprix",
       "temprix",
       {"--plain=yes"},
       2,
       refused("temprix", "option '--plain' doesn't allow an argument"),
       ""},
      {"temprix",
       "temprix",
       {"--bogus", "qe"},
       2,
       refused("temprix", "unrecognized option '--bogus'"),
       ""},
      // Quick entry asks for the date: the tail is read as it always was.
      {"temprix", "temprix", {"qe"}, 0, "", "Please Enter Date Of The Test"},
      {"temprix", "temprix", {"x", "--y", "qe"}, 0, "", "Please Enter Date Of The Test"},
      {"temprix", "temprix", {"--plain", "--bogus", "qe"}, 0, "", "Please Enter Date Of The Test"},
      {"temprix", "temprix", {"-x"}, 0, "", "Group 1 of 40"},
      {"temprix", "temprix", {"--plain"}, 0, "", "Group 1 of 40"},
      {"temprix", "temprix", {"--where"}, 0, "", "/"},
      {"temprix", "temprix", {"--version"}, 0, "", "temprix (TEMPRIX) "},
      {"docpage",
       "docpage",
       {"--bogus"},
       2,
       refused("docpage", "unrecognized option '--bogus'"),
       ""},
      {"docpage", "docpage", {"--x"}, 2, refused("docpage", "unrecognized option '--x'"), ""},
      // Opened, and then there is no terminal to show it in.
      {"docpage", "docpage", {"--", "--x"}, 1, "docpage" + noTerminal, ""},
      {"docpage", "docpage", {"./--x"}, 1, "docpage" + noTerminal, ""},
      {"docpage", "docpage", {"-x"}, 1, "", "Can't open file"},
      {"docpage", "docpage", {"TEMPRIX.DOC", "--bogus"}, 1, "", "Usage:  DOCPAGE filename.ext"},
      {"setup", "setup", {"--bogus"}, 2, refused("setup", "unrecognized option '--bogus'"), ""},
      {"setup", "setup", {"Q", "--bogus"}, 1, "setup" + noTerminal, ""},
      {"setup",
       "temprix-setup",
       {"--bogus"},
       2,
       refused("temprix-setup", "unrecognized option '--bogus'"),
       ""},
      {"setup", "temprix-setup", {"--version"}, 0, "", "temprix-setup (TEMPRIX) "},
      {"setup", "temprix-setup", {"Q"}, 1, "temprix-setup" + noTerminal, ""},
      {"install",
       "install",
       {"--bogus"},
       2,
       refused("install", "unrecognized option '--bogus'"),
       ""},
      {"install",
       "install",
       {"--help=1"},
       2,
       refused("install", "option '--help' doesn't allow an argument"),
       ""},
      {"install", "install", {"A:"}, 1, "install" + noTerminal, ""},
      {"12m", "12m", {"--bogus"}, 2, refused("12m", "unrecognized option '--bogus'"), ""},
      {"12m", "12m", {"--vers"}, 2, refused("12m", "unrecognized option '--vers'"), ""},
      {"12m", "12m", {"-x"}, 2, "", "12M - file expander"},
      {"form", "temprix-form", {"--help"}, 0, "", "Usage: temprix-form [--definitions]"},
      {"form",
       "temprix-form",
       {"--def"},
       2,
       refused("temprix-form", "unrecognized option '--def'"),
       ""},
      {"form", "form", {"-o"}, 2, refused("form", "option '-o' requires an argument"), ""},
      {"form",
       "form",
       {"--output"},
       2,
       refused("form", "option '--output' requires an argument"),
       ""},
      {"mkdisks",
       "mkdisks",
       {"A", "B", "--cap=5000"},
       2,
       "mkdisks: unrecognized option '--cap=5000'\n"
       "usage: mkdisks PACKAGE_DIR DISKS_DIR [--capacity=BYTES]\n",
       ""},
  };
  for (const Case& c : cases) {
    // A fresh data folder: no recovery file of the case before offers its test.
    fs::remove_all(dir.Path() / "DATA");
    // remove_all also took the folder itself, so it has to be made again for each case.
    fs::create_directory(dir.Path() / "DATA");
    fs::path link = dir.Path() / c.name;
    // Names repeat from case to case, and create_symlink fails on a name that exists. Removing a
    // link that is not there yet, as in the first case, is no error.
    fs::remove(link);
    fs::create_symlink(testing::BuiltProgram(c.program), link);
    // The first word is setsid's own argv[0]. With -w it waits for the program and passes on its
    // exit status, which the status check below relies on even when setsid has to fork.
    std::vector<std::string> argv = {"setsid", "-w", link.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // TEMPRIX's plain dialogue begins a test for the name Jo: quick entry then asks the date.
    testing::ProgramRun run = testing::RunProgram("/usr/bin/setsid", argv, "B\nJo\n");
    // Labels a failure with the name and first argument only, so rows that share both look alike
    // in the log.
    std::string line = std::string(c.name) + " " + (c.args.empty() ? "" : c.args.front());
    EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
    EXPECT_EQ(run.err, c.err) << line;
    // An empty outPart demands empty output. Searching for it would prove nothing, since find
    // matches an empty string in any text.
    if (*c.outPart == '\0') {
      EXPECT_EQ(run.out, "") << line;
    } else {
      EXPECT_NE(run.out.find(c.outPart), std::string::npos) << line << ": " << run.out;
    }
  }
}

}  // namespace
}  // namespace temprix
