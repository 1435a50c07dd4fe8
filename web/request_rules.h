#pragma once
#include <string_view>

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

// A browser's key: 32 lower-case hex digits, as the page makes them. Used as a folder name
// and as TEMPRIX's owner key, so nothing else is let through.
bool ValidBrowserKey(std::string_view key);

}  // namespace temprix::web
