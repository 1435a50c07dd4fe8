#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>

namespace temprix {

namespace {

// The entry setupterm loads is the library's one current terminal; it is taken down again
// as soon as the two answers are read, so nothing of it outlives the call.
class LoadedEntry {
 public:
  explicit LoadedEntry(const std::string& term) {
    int status = 0;
    // With a place for its status, setupterm reports a missing entry there instead of
    // printing it and ending the program.
    loaded_ = setupterm(term.c_str(), -1, &status) == OK && status == 1;
  }
  ~LoadedEntry() {
    if (cur_term) del_curterm(cur_term);
  }
  LoadedEntry(const LoadedEntry&) = delete;
  LoadedEntry& operator=(const LoadedEntry&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};

}  // namespace

std::optional<TerminfoCaps> ReadTerminfo(const std::string& term) {
  if (term.empty()) return std::nullopt;
  LoadedEntry entry(term);
  if (!entry.Loaded()) return std::nullopt;
  TerminfoCaps caps;
  // -1: not a boolean of the entry's; 0: absent.
  caps.backColorErase = tigetflag(const_cast<char*>("bce")) > 0;
  int colors = tigetnum(const_cast<char*>("colors"));
  caps.colors = colors > 0 ? colors : 0;
  return caps;
}

}  // namespace temprix
