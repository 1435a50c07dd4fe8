#pragma once
#include <deque>
#include <string>

namespace temprix {

// The keyboard buffer. A key is one character (code page 437), or character 0 followed by
// the scan code for extended keys. Keys typed during a pause simply wait here.
class Keyboard {
 public:
  void Push(std::string key) { keys_.push_back(std::move(key)); }
  // The next key, or empty text at once when there is none.
  std::string Poll() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  bool Empty() const { return keys_.empty(); }
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

// Scan codes of the extended keys the programs use.
namespace scan {
inline constexpr char kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                      kDown = 80, kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59, kF10 = 68,
                      kF11 = static_cast<char>(133), kF12 = static_cast<char>(134);
}  // namespace scan

inline std::string ExtendedKey(char scanCode) {
  return std::string{'\0', scanCode};
}

}  // namespace temprix
