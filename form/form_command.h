#pragma once
#include <optional>
#include <string>
#include <vector>

namespace temprix {

// What form was asked to do.
struct FormRequest {
  enum class Action { Print, Help, Version };
  Action action = Action::Print;
  bool definitions = false;
  std::optional<std::string> output;  // -o FILE; the configured printer port when empty
  std::string format;                 // cp437, utf8 or pdf; with -o only
  std::string paper;                  // a4 or letter; empty for the system's paper
};

struct ParsedForm {
  std::optional<FormRequest> request;
  std::string error;  // the usage error when there is no request
};

// GNU conventions as temprix-export has them; form takes no operands. With -o and no
// --format, a name ending in .pdf means pdf and any other cp437.
ParsedForm ParseFormArguments(const std::vector<std::string>& args);

std::string FormUsage(const std::string& name);

}  // namespace temprix
