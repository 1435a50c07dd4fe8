#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// Where the plain dialogue writes its lines and reads its answers: standard input and
// output for a user or a script, strings in tests.
class LineChannel {
 public:
  virtual ~LineChannel() = default;
  // The next line without its line end; nothing at the end of input.
  virtual std::optional<std::string> ReadLine() = 0;
  // Text for the output; it goes out at the next Flush at the latest. False once the output
  // is gone (a closed pipe).
  virtual bool Write(std::string_view text) = 0;
  virtual bool Flush() = 0;
  // Whether the answers typed show on the output by themselves (a terminal echoes them).
  virtual bool EchoesInput() const = 0;
};

// Standard input and output. Reads through a buffer of its own, writes in one go at Flush.
class StandardLines final : public LineChannel {
 public:
  StandardLines(int inFd, int outFd);
  std::optional<std::string> ReadLine() override;
  bool Write(std::string_view text) override;
  bool Flush() override;
  bool EchoesInput() const override { return echoes_; }

 private:
  int in_, out_;
  bool echoes_;
  bool ended_ = false;
  bool broken_ = false;
  std::string pendingIn_;
  std::string pendingOut_;
};

// Lines from a string, output into a string: for tests.
class StringLines final : public LineChannel {
 public:
  explicit StringLines(std::string input) : input_(std::move(input)) {}
  std::optional<std::string> ReadLine() override;
  bool Write(std::string_view text) override {
    output_ += text;
    return true;
  }
  bool Flush() override { return true; }
  bool EchoesInput() const override { return false; }
  const std::string& Output() const { return output_; }
  // How many answers were read: a dialogue that ends early leaves some unread.
  int LinesRead() const { return linesRead_; }

 private:
  std::string input_;
  std::size_t position_ = 0;
  std::string output_;
  int linesRead_ = 0;
};

}  // namespace temprix
