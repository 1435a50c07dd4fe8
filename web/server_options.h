#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace temprix::web {

inline constexpr int kDefaultPort = 8437;

// What the command line asks of temprix-web.
struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = kDefaultPort;     // 0: a free port chosen by the system (printed with the URL)
  std::filesystem::path root;  // empty: the package directory the program runs from
  bool privateData = false;
  int maxSessions = 16;
  int maxTakers = 2000;  // tests held at once by the page at /take/
  int idleMinutes = 30;
  std::optional<std::string> token;  // given with --token; otherwise one is made
  std::filesystem::path tokenFile;   // --token-file: the token is its first line
  bool noToken = false;
  bool allowSetup = false;
  std::vector<std::string> allowedHosts;  // --allow-host, for a reverse proxy's name
  // A connection that has not started its session by then is closed.
  std::chrono::milliseconds startWithin = std::chrono::seconds(10);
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

// The environment variable that gives the token without showing it to ps.
inline constexpr const char* kTokenVariable = "TEMPRIX_WEB_TOKEN";

struct TokenChoice {
  std::optional<std::string> token;  // nothing: one is to be made (or --no-token)
  std::string error;                 // not empty: the token given is unusable
};
// The token from --token, else from --token-file, else from the variable (the first given
// wins); none with --no-token.
TokenChoice ChooseToken(const ServerOptions& options, const char* variable);

// 127.0.0.0/8, ::1 and "localhost": addresses only this machine can reach.
bool IsLoopback(std::string_view host);

// Splits "ADDR:PORT", "[V6ADDR]:PORT", "localhost:PORT" (127.0.0.1) or ":PORT" (127.0.0.1).
// False when it is none of them.
bool ParseListenAddress(std::string_view text, std::string& host, int& port);

}  // namespace temprix::web
