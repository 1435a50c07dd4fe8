/*
 * Turns operands into a stream of scores: each operand becomes a list of sources, and each source
 * is read, parsed, scored and written before the next is opened. A source that fails adds a line
 * to problems and the loop goes on, but an exception from write is not caught here and ends the
 * export.
 */
#include "export/scores_command.h"

#include "core/files/test_file.h"
#include "core/group/exported_test.h"
#include "core/group/scores_csv.h"
#include "core/group/test_sources.h"
#include "export/scores_json.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

std::vector<std::string> ExportScores(const std::vector<std::string>& operands, bool json,
                                      const std::function<std::string()>& readStandardInput,
                                      const std::function<void(std::string_view)>& write) {
  std::vector<std::string> problems;
  ScoresJson objects;
  // Goes out before any operand is examined, so a run without one readable test still gives a
  // whole JSON document, "[" and then "]".
  write(json ? objects.Begin() : CsvHeader());
  for (const std::string& operand : operands) {
    TestSourceList sources;
    try {
      sources = SourcesOf(operand);
    } catch (const HostError& e) {
      problems.push_back(e.what());
      continue;
    }
    for (const TestSource& source : sources) {
      std::string bytes;
      try {
        bytes =
            source.standardInput ? readStandardInput() : ReadWholeFile(source.path, kTestFileLimit);
      } catch (const HostError& e) {
        problems.push_back(e.what());
        continue;
      }
      // Read whole before anything is written: a file that breaks off gives no row at all.
      TestRecord test;
      try {
        ReadTestItems(std::move(bytes), test);
      } catch (const HostError& e) {
        // The parser receives only bytes, so the source's name is added here.
        problems.push_back(source.shown + ": not a test file (" + e.what() + ")");
        continue;
      }
      ExportedTest scored = ScoreForExport(source.shown, test);
      write(json ? objects.Object(scored) : CsvRow(scored));
    }
  }
  if (json) write(objects.End());
  return problems;
}

}  // namespace temprix
