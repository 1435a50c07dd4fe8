#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace temprix::web {

// One file of the page. Requests name assets only by these paths; no part of a request
// ever reaches the file system.
struct Asset {
  std::string_view urlPath;   // "/xterm.js"
  std::string_view fileName;  // in the package's web/ folder
  std::string_view mimeType;
};

// The asset a request path names, or nullptr.
const Asset* FindAsset(std::string_view urlPath);

// The path of the page's WebSocket.
inline constexpr std::string_view kSocketPath = "/ws";

// A WebSocket is taken only from a page this server served: its Origin is this host (over
// http, or https behind a reverse proxy). Other pages the taker has open cannot drive a
// session, whatever cookies the browser would send along.
bool OriginAllowed(std::string_view origin, std::string_view host);

// Who may come in: what the server listens on, the names a reverse proxy forwards as, and
// the access token (empty without one).
struct DoorRules {
  std::string listenHost;  // "127.0.0.1", "::1" (no brackets)
  int port = 0;            // the port actually listened on
  std::vector<std::string> allowedHosts;
  std::string token;
};

// The request's own words, as it brought them.
struct DoorRequest {
  std::string_view host;     // the Host header
  std::string_view query;    // "a=1&token=T"
  std::string_view cookies;  // the Cookie header
};

enum class DoorVerdict { Open, ForeignHost, NoToken };

// The one check every route makes before it answers. With a token, the token guards (in
// the query or in this port's cookie). Without one, the Host must name this server: the
// listen address, localhost, 127.0.0.1 or [::1] with the listening port, or a name allowed
// for a proxy (with any port or none), so that a page on another name that resolves to
// this machine (DNS rebinding) gets nowhere.
DoorVerdict CheckDoor(const DoorRules& rules, const DoorRequest& request);

// The Host part of CheckDoor on its own.
bool HostAllowed(const DoorRules& rules, std::string_view host);

// A name --allow-host takes: a DNS name or a bracketed IPv6 address, without a port.
bool ValidHostName(std::string_view name);

// A browser's key: 32 lower-case hex digits, as the page makes them. Used as a folder name
// and as TEMPRIX's owner key, so nothing else is let through.
bool ValidBrowserKey(std::string_view key);

}  // namespace temprix::web
