#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace temprix::web {

inline constexpr int kDefaultPort = 8437;

// What the command line asks of temprix-web.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = kDefaultPort;     // 0: a free port chosen by the system (printed with the URL)
  std::filesystem::path root;  // empty: the package directory the program runs from
  bool privateData = false;
  int maxSessions = 16;
  int idleMinutes = 30;
  std::optional<std::string> token;  // given with --token; otherwise one is made
  bool noToken = false;
  bool allowSetup = false;
  // The facilitator's page: its token as given on the command line (the environment is
  // read by the program; see ChooseFacilitatorToken).
  std::optional<std::string> facilitatorToken;
  std::optional<std::filesystem::path> facilitatorTokenFile;
};

struct ParsedOptions {
  enum class Kind { Run, Help, Version, Error } kind = Kind::Run;
  ServerOptions options;
  std::string error;  // for Kind::Error: what was wrong, one line
};

ParsedOptions ParseServerOptions(std::span<const std::string_view> args);
std::string_view HelpText();

// 127.0.0.0/8, ::1 and "localhost": addresses only this machine can reach.
bool IsLoopback(std::string_view host);

// Splits "ADDR:PORT", "[V6ADDR]:PORT", "localhost:PORT" (127.0.0.1) or ":PORT" (127.0.0.1).
// False when it is none of them.
bool ParseListenAddress(std::string_view text, std::string& host, int& port);

}  // namespace temprix::web
