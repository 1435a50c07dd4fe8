#include "tests/export/export_harness.h"

#include <fstream>

#include "core/files/test_file.h"
#include "core/scoring/score_summary.h"

namespace temprix::export_test {

std::string TestFileOf(const TestRecord& record) {
  return FormatTestFile(record);
}

namespace {

TestRecord Complete(std::string name) {
  TestRecord t;
  t.takerName = std::move(name);
  t.testDate = "06-15-2026";
  t.currentGroup = 40;
  t.testComplete = 1;
  return t;
}

// The 42 lines of a record with its line 1 and line 2 replaced by hand.
std::string HandEdited(const TestRecord& t, const std::string& line1, const std::string& line2) {
  std::string file = TestFileOf(t);
  size_t first = file.find("\r\n");
  size_t second = file.find("\r\n", first + 2);
  return line1 + "\r\n" + line2 + file.substr(second);
}

}  // namespace

std::vector<TestCase> ScoreCases() {
  std::vector<TestCase> cases;
  // Complete: the first word of every group (S 11, C 4, M 12, P 13: Phlegmatic).
  TestRecord first = Complete("JONES");
  for (int g = 1; g <= kGroups; ++g) first.selected[g][1] = 1;
  cases.push_back({"COMPLETE", TestFileOf(first)});

  // In progress at group 17 with two skips, scored from the marks it has.
  TestRecord partial = Complete("ANN");
  partial.testComplete = 0;
  partial.currentGroup = 17;
  for (int g = 1; g <= 16; ++g) partial.selected[g][g % 4 + 1] = 1;
  partial.selected[3] = {0, 0, 0, 0, 0};
  partial.selected[9] = {0, 0, 0, 0, 0};
  partial.skippedCount = 2;
  partial.skippedGroups[1] = 3;
  partial.skippedGroups[2] = 9;
  partial.skippedGroups[3] = 12;  // past the count: not in use
  cases.push_back({"PARTIAL", TestFileOf(partial)});

  // Sanguine and Choleric tie for first place, Melancholy with them at 1 too.
  TestRecord tie = Complete("TIED");
  tie.selected[1][AnswerKey(1, 1)] = 1;
  tie.selected[2][AnswerKey(2, 2)] = 1;
  tie.selected[3][AnswerKey(3, 3)] = 1;
  cases.push_back({"TIE", TestFileOf(tie)});

  // Never begun: no name, no date, nothing.
  cases.push_back({"UNBEGUN", TestFileOf(TestRecord{})});

  // Names: a comma inside the quotes, a double quote in an unquoted item (a hand's work),
  // code-page-437 letters and a code below 32.
  TestRecord named = first;
  cases.push_back({"COMMA", HandEdited(named, "\"SMITH, JOHN\",06-15-2026", "40,0,1")});
  cases.push_back({"QUOTE", HandEdited(named, "O\"Brien,\"12-24-2026\"", "40,0,1")});
  cases.push_back(
      {"CP437", HandEdited(named, "\"Fran\x87ois M\x81ller \x01\",\"06-15-2026\"", "40,0,1")});

  // Hand-edited marks outside 0 and 1, a fraction, a count past the list and below zero.
  TestRecord odd = first;
  odd.selected[1] = {0, 2, 0, 0, 0};
  odd.selected[2] = {0, -1, 0, 0, 0};
  odd.selected[21] = {0, 0.5f, 0.5f, 0, 0};
  odd.selected[22] = {0, 0, 0, 0, 1000};
  odd.skippedGroups[1] = 2.5f;
  cases.push_back({"ODD", HandEdited(odd, "\"ODD\",\"01-01-2027\"", "41,45,1")});
  cases.push_back({"NEGSKIP", HandEdited(first, "\"NEG\",\"\"", "40,-50,1")});
  return cases;
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, inField = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
      inField = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      inField = true;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      inField = false;
      ++i;
    } else {
      field += c;
      inField = true;
    }
  }
  if (inField || !row.empty()) {
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

testing::ProgramRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                            const std::string& input, const std::vector<std::string>& env) {
  std::vector<std::string> argv = {"env"};
  argv.insert(argv.end(), env.begin(), env.end());
  argv.push_back(testing::BuiltProgram(tool).string());
  argv.insert(argv.end(), args.begin(), args.end());
  return testing::RunProgram("/usr/bin/env", argv, input);
}

bool WellFormedJson(const std::string& text) {
  return testing::RunProgram("/usr/bin/python3",
                             {"python3", "-c", "import json,sys; json.load(sys.stdin)"}, text)
             .status == 0;
}

}  // namespace temprix::export_test
