/*
 * Judges requests by comparing text: whether a Host, token, Origin or browser key is acceptable,
 * and which fixed asset a path names. CheckDoor goes one of two ways. With a token configured it
 * looks in the query, then in the cookie, and leaves the Host aside; without one it relies on
 * HostAllowed, which splits the Host and compares its name and port. Nothing is kept between
 * calls.
 */
#include "web/request_rules.h"

#include <array>
#include <charconv>

#include "web/access_token.h"

namespace temprix::web {

namespace {

constexpr std::array<Asset, 9> kAssets{{
    {"/screens", "index.html", "text/html; charset=utf-8"},
    {"/page.js", "page.js", "text/javascript; charset=utf-8"},
    {"/page.css", "page.css", "text/css; charset=utf-8"},
    {"/xterm.js", "xterm.js", "text/javascript; charset=utf-8"},
    {"/xterm.css", "xterm.css", "text/css; charset=utf-8"},
    {"/addon-fit.js", "addon-fit.js", "text/javascript; charset=utf-8"},
    {"/addon-image.js", "addon-image.js", "text/javascript; charset=utf-8"},
    {"/addon-webgl.js", "addon-webgl.js", "text/javascript; charset=utf-8"},
    {"/screen-font.ttf", "screen-font.ttf", "font/ttf"},
}};

// Folds ASCII letters only, so "LocalHost" equals "localhost" whatever the locale.
bool SameHost(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Splits "NAME:PORT", "[V6]:PORT" or a bare name; port -1 when none is given. False when
// the port is no number of a port.
bool SplitHost(std::string_view host, std::string_view& name, int& port) {
  port = -1;
  size_t colon = host.rfind(':');
  // In a bare "[::1]" the last colon, at index 2, lies before the bracket at 4, so it separates no
  // port and the whole text is the name.
  if (colon == std::string_view::npos ||
      (!host.empty() && host.front() == '[' && host.find(']') > colon)) {
    name = host;
    return !host.empty();
  }
  name = host.substr(0, colon);
  std::string_view digits = host.substr(colon + 1);
  // Five digits make at most 99999, which fits an int, so from_chars cannot overflow and the range
  // check at the end is enough.
  if (name.empty() || digits.empty() || digits.size() > 5) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  std::from_chars(digits.data(), digits.data() + digits.size(), port);
  return port <= 65535;
}

}  // namespace

bool ValidHostName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  if (name.front() == '[') {
    if (name.size() < 4 || name.back() != ']') return false;
    for (char c : name.substr(1, name.size() - 2)) {
      bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                c == ':' || c == '.';
      if (!ok) return false;
    }
    return true;
  }
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool HostAllowed(const DoorRules& rules, std::string_view host) {
  std::string_view name;
  int port = -1;
  if (!SplitHost(host, name, port)) return false;
  // Comes before the port check because these names pass with any valid port, while the server's
  // own names need the listening one.
  for (const std::string& allowed : rules.allowedHosts) {
    if (SameHost(name, allowed)) return true;
  }
  // A Host without a port names port 80.
  if ((port < 0 ? 80 : port) != rules.port) return false;
  // SplitHost leaves the brackets on an IPv6 name, so a listen address of "::1" has to become
  // "[::1]" to match.
  std::string listen = rules.listenHost.find(':') != std::string::npos
                           ? "[" + rules.listenHost + "]"
                           : rules.listenHost;
  for (std::string_view own : {std::string_view(listen), std::string_view("localhost"),
                               std::string_view("127.0.0.1"), std::string_view("[::1]")}) {
    if (SameHost(name, own)) return true;
  }
  return false;
}

DoorVerdict CheckDoor(const DoorRules& rules, const DoorRequest& request) {
  if (rules.token.empty()) {
    return HostAllowed(rules, request.host) ? DoorVerdict::Open : DoorVerdict::ForeignHost;
  }
  if (auto t = QueryValue(request.query, "token"); t && TokensEqual(rules.token, *t)) {
    return DoorVerdict::Open;
  }
  // Browsers send a host's cookies to all its ports, hence a cookie name that depends on the port.
  if (auto t = CookieValue(request.cookies, TokenCookieName(rules.port));
      t && TokensEqual(rules.token, *t)) {
    return DoorVerdict::Open;
  }
  return DoorVerdict::NoToken;
}

const Asset* FindAsset(std::string_view urlPath) {
  for (const Asset& asset : kAssets) {
    if (asset.urlPath == urlPath) return &asset;
  }
  return nullptr;
}

bool OriginAllowed(std::string_view origin, std::string_view host) {
  if (host.empty()) return false;
  for (std::string_view scheme : {"http://", "https://"}) {
    if (origin.substr(0, scheme.size()) == scheme && SameHost(origin.substr(scheme.size()), host)) {
      return true;
    }
  }
  return false;
}

bool ValidBrowserKey(std::string_view key) {
  if (key.size() != 32) return false;
  for (char c : key) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace temprix::web
