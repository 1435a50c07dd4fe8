#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// Something drawn beside a line being typed that takes the keys and clicks the line itself
// does not use, and may put a text into the line as if it had been typed.
class LineCompanion {
 public:
  virtual ~LineCompanion() = default;
  // The prompt was shown (again), with the cursor at the given row.
  virtual void PromptShown(int row) = 0;
  // A little of the work it does meanwhile; false once nothing is left. The line takes
  // every waiting key before it asks for more.
  virtual bool Work() = 0;
  // An extended key (character 0 and a scan code), wheel steps (negative up), or a left
  // click released at a cell: the text the line becomes, if any.
  virtual std::optional<std::string> Key(std::string_view key) = 0;
  virtual std::optional<std::string> Wheel(int steps) = 0;
  virtual std::optional<std::string> Click(int row, int column) = 0;
};

}  // namespace temprix
