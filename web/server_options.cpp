/*
 * Turns the command-line arguments into server options and then settles which access token counts.
 * ParseServerOptions walks the arguments once, fills one ServerOptions and hands it back, unless
 * help, version or an error from Fail ends the walk early. ChooseToken takes the finished options
 * and relies on the parser having checked --token; a token from the file or the variable is
 * checked there instead. No state is kept between calls, and problems come back as text in the
 * result, not as exceptions.
 */
#include "web/server_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <fstream>

#include "web/request_rules.h"

namespace temprix::web {

namespace {

// The whole text must be one number: from_chars takes no leading space or plus sign, fails on
// empty text and on overflow, and the end check refuses a tail such as "80x". The bounds are
// inclusive. out is written on success only, so a refused value leaves it as it was.
bool ParseNumber(std::string_view text, int low, int high, int& out) {
  int value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return false;
  }
  out = value;
  return true;
}

// inet_pton takes numeric addresses only and looks no name up. The 16 bytes are the size of an
// IPv6 address, the larger of the two.
bool IsIpAddress(const std::string& host) {
  unsigned char buffer[16];
  return ::inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
         ::inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// A token travels in URLs and cookies: URL-safe characters only, and long enough that it
// cannot be guessed.
bool AcceptableToken(std::string_view token) {
  if (token.size() < 16 || token.size() > 128) return false;
  for (char c : token) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.' || c == '~';
    if (!ok) return false;
  }
  return true;
}

// Starts from a fresh ParsedOptions, so options read before the error are dropped.
ParsedOptions Fail(std::string message) {
  ParsedOptions parsed;
  parsed.kind = ParsedOptions::Kind::Error;
  parsed.error = std::move(message);
  return parsed;
}

}  // namespace

bool IsLoopback(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  unsigned char v4[4];
  std::string copy(host);
  return ::inet_pton(AF_INET, copy.c_str(), v4) == 1 && v4[0] == 127;
}

// On false, host and port may already be changed, as port is written before the address is
// checked; ParseServerOptions then drops both with the failed parse.
bool ParseListenAddress(std::string_view text, std::string& host, int& port) {
  // The last colon splits off the port: "[::1]:8437" gives "[::1]" and "8437".
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return false;
  std::string_view address = text.substr(0, colon);
  if (!ParseNumber(text.substr(colon + 1), 0, 65535, port)) return false;
  if (address.empty()) {
    host = "127.0.0.1";
    return true;
  }
  if (address.front() == '[') {
    if (address.size() < 3 || address.back() != ']') return false;
    address = address.substr(1, address.size() - 2);
  } else if (address.find(':') != std::string_view::npos) {
    return false;  // a bare IPv6 address is ambiguous with the port: brackets are needed
  }
  // The listening socket takes addresses, not names: localhost is its IPv4 address.
  host = address == "localhost" ? "127.0.0.1" : std::string(address);
  return IsIpAddress(host);
}

// The first error, help or version in argument order ends the parse, so --help hides a mistake
// after it but not one before it. Of a repeated option the last value stays, except that the
// facilitator's token and file keep the first and --allow-host gathers them all.
ParsedOptions ParseServerOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  ServerOptions& o = parsed.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Takes the next argument whatever it looks like, even with leading dashes, and moves i past
    // it so that the loop does not read it as an option.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      parsed.kind = ParsedOptions::Kind::Help;
      return parsed;
    } else if (arg == "--version") {
      parsed.kind = ParsedOptions::Kind::Version;
      return parsed;
    } else if (arg == "--listen") {
      if (!value(v) || !ParseListenAddress(v, o.host, o.port)) {
        return Fail("--listen needs ADDR:PORT, e.g. 127.0.0.1:8437 or [::1]:8437");
      }
    } else if (arg == "--root") {
      if (!value(v) || v.empty()) return Fail("--root needs a folder");
      o.root = std::filesystem::path(v);
    } else if (arg == "--private") {
      o.privateData = true;
    } else if (arg == "--max-sessions") {
      if (!value(v) || !ParseNumber(v, 1, 256, o.maxSessions)) {
        return Fail("--max-sessions needs a number from 1 to 256");
      }
    } else if (arg == "--max-takers") {
      if (!value(v) || !ParseNumber(v, 1, 100000, o.maxTakers)) {
        return Fail("--max-takers needs a number from 1 to 100000");
      }
    } else if (arg == "--idle-minutes") {
      if (!value(v) || !ParseNumber(v, 1, 24 * 60, o.idleMinutes)) {
        return Fail("--idle-minutes needs a number from 1 to 1440");
      }
    } else if (arg == "--token") {
      if (!value(v) || !AcceptableToken(v)) {
        return Fail("--token needs 16 to 128 letters, digits or - _ . ~");
      }
      o.token = std::string(v);
    } else if (arg == "--token-file") {
      if (!value(v) || v.empty()) return Fail("--token-file needs a file");
      o.tokenFile = std::filesystem::path(v);
    } else if (arg == "--allow-host") {
      if (!value(v) || !ValidHostName(v)) {
        return Fail("--allow-host needs a host name without a port, e.g. tests.example.org");
      }
      o.allowedHosts.emplace_back(v);
    } else if (arg == "--no-token") {
      o.noToken = true;
    } else if (arg == "--allow-setup") {
      o.allowSetup = true;
    } else if (arg == "--facilitator-token" || arg == "--facilitator-token-file") {
      // The facilitator's page; its token is checked where all its sources are known.
      if (!value(v) || v.empty()) return Fail(std::string(arg) + " needs a value");
      if (arg == "--facilitator-token") {
        if (!o.facilitatorToken) o.facilitatorToken = std::string(v);
      } else if (!o.facilitatorTokenFile) {
        o.facilitatorTokenFile = std::filesystem::path(v);
      }
    } else {
      return Fail("unknown argument: " + std::string(arg));
    }
  }
  // These checks wait for the end of the loop, so that the order of the options does not matter
  // and --no-token is judged against the final address.
  if (o.noToken && o.token) return Fail("--token and --no-token exclude each other");
  if (o.noToken && !o.tokenFile.empty()) {
    return Fail("--token-file and --no-token exclude each other");
  }
  // Without a token anyone who reaches the port takes tests in the facilitator's folder.
  if (o.noToken && !IsLoopback(o.host))
    return Fail("--no-token is only allowed on a loopback address");
  return parsed;
}

TokenChoice ChooseToken(const ServerOptions& options, const char* variable) {
  TokenChoice choice;
  if (options.noToken) return choice;
  if (options.token) {
    choice.token = options.token;
    return choice;
  }
  std::string given;
  std::string from;
  if (!options.tokenFile.empty()) {
    std::ifstream in(options.tokenFile, std::ios::binary);
    // An empty file fails here, as getline reads nothing; an empty first line gets through and is
    // refused by AcceptableToken.
    if (!in || !std::getline(in, given)) {
      choice.error = "cannot read the token from " + options.tokenFile.string();
      return choice;
    }
    // A line ended by CR LF keeps its CR in a binary read, and AcceptableToken would refuse it.
    if (!given.empty() && given.back() == '\r') given.pop_back();
    from = options.tokenFile.string();
  } else if (variable) {
    // variable is the value, not the name, and null when there is none. An empty value counts as
    // given and is refused as too short.
    given = variable;
    from = kTokenVariable;
  } else {
    return choice;
  }
  if (!AcceptableToken(given)) {
    choice.error = "the token in " + from + " needs 16 to 128 letters, digits or - _ . ~";
    return choice;
  }
  choice.token = std::move(given);
  return choice;
}

// The defaults and limits are typed out here, so a change in ServerOptions or in the parser's
// ranges has to be made in this text too.
std::string_view HelpText() {
  return "Usage: temprix-web [--listen ADDR:PORT] [--root DIR] [--private] [--max-sessions N]\n"
         "                   [--max-takers N] [--idle-minutes M]\n"
         "                   [--token T | --token-file FILE | --no-token]\n"
         "                   [--allow-host NAME]... [--allow-setup]\n"
         "                   [--facilitator-token T | --facilitator-token-file FILE]\n"
         "\n"
         "Serves TEMPRIX to web browsers: the test as web pages at /take/, and the original\n"
         "screens at /screens, where every browser tab gets a TEMPRIX of its own in an\n"
         "80x25 terminal, run in the program directory DIR.\n"
         "\n"
         "  --listen ADDR:PORT  where to listen (default 127.0.0.1:8437; port 0: any free port)\n"
         "  --root DIR          the program directory (default: as temprix --where, or its own)\n"
         "  --private           every browser its own data folder, DIR/PRIVATE/<key>/DATA\n"
         "  --max-sessions N    sessions at once (default 16); more are refused politely\n"
         "  --max-takers N      tests held at once by the test page /take/ (default 2000)\n"
         "  --idle-minutes M    a session without a key or click for M minutes ends (30)\n"
         "  --token T           the access token (default: a random one, printed in the URL)\n"
         "  --token-file FILE   the access token is the first line of FILE\n"
         "                      (or give it in the environment as TEMPRIX_WEB_TOKEN)\n"
         "  --no-token          no token (loopback addresses only; the browser must ask\n"
         "                      for this server by its address or localhost)\n"
         "  --allow-host NAME   also answer to NAME, e.g. a reverse proxy's (repeatable)\n"
         "  --allow-setup       let takers run SETUP from the Configure menu\n"
         "  --facilitator-token T, --facilitator-token-file FILE\n"
         "                      open the facilitator's page, /facilitator, with this token\n"
         "                      (else TEMPRIX_WEB_FACILITATOR_TOKEN's; without one it is off)\n"
         "  --help, --version\n"
         "\n"
         "The traffic is not encrypted: to serve beyond this machine, put a reverse proxy with\n"
         "TLS in front of a loopback address.\n";
}

}  // namespace temprix::web
