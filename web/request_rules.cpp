#include "web/request_rules.h"

#include <array>

namespace temprix::web {

namespace {

constexpr std::array<Asset, 8> kAssets{{
    {"/screens", "index.html", "text/html; charset=utf-8"},
    {"/page.js", "page.js", "text/javascript; charset=utf-8"},
    {"/page.css", "page.css", "text/css; charset=utf-8"},
    {"/xterm.js", "xterm.js", "text/javascript; charset=utf-8"},
    {"/xterm.css", "xterm.css", "text/css; charset=utf-8"},
    {"/addon-fit.js", "addon-fit.js", "text/javascript; charset=utf-8"},
    {"/addon-image.js", "addon-image.js", "text/javascript; charset=utf-8"},
    {"/screen-font.ttf", "screen-font.ttf", "font/ttf"},
}};

bool SameHost(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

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
