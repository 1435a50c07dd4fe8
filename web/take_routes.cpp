#include "web/take_routes.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/files/recovery_slot.h"
#include "web/access_token.h"
#include "web/request_headers.h"
#include "web/session_setup.h"
#include "web/take_forms.h"
#include "web/take_html.h"

namespace temprix::web {

namespace {

constexpr std::string_view kStaleNotice =
    "That page was no longer current (an old page, or the test moved on in another tab): "
    "here is where the test stands.";
constexpr const char* kSecretFile = ".temprix-web-secret";

std::optional<std::string> KeyOf(lws* wsi) {
  return TakeRoutes::BrowserKey(wsi);
}

// The key a terminal page served before the cookie names in its socket's address.
std::optional<std::string> SocketQueryKey(lws* wsi) {
  char buffer[128];
  const char* value = lws_get_urlarg_by_name(wsi, "key=", buffer, sizeof buffer);
  if (!value) return std::nullopt;
  std::string key(value);
  if (!IsBrowserKey(key)) return std::nullopt;
  return key;
}

std::string KeyCookie(const std::string& key) {
  return std::string(TakeRoutes::kKeyCookie) + "=" + key +
         "; Path=/; Max-Age=31536000; HttpOnly; SameSite=Strict";
}

// Writes a whole answer: status, the page's headers, the body.
int Respond(lws* wsi, unsigned status, std::string_view body,
            const std::vector<std::pair<std::string, std::string>>& headers) {
  std::vector<unsigned char> buffer(LWS_PRE + 2048 + body.size());
  unsigned char* start = buffer.data() + LWS_PRE;
  unsigned char* p = start;
  unsigned char* end = buffer.data() + buffer.size();
  auto add = [&](const std::string& name, const std::string& value) {
    return lws_add_http_header_by_name(wsi, reinterpret_cast<const unsigned char*>(name.c_str()),
                                       reinterpret_cast<const unsigned char*>(value.data()),
                                       static_cast<int>(value.size()), &p, end) == 0;
  };
  bool ok = lws_add_http_common_headers(wsi, status, "text/html; charset=utf-8", body.size(), &p,
                                        end) == 0 &&
            add("cache-control:", "no-store") && add("x-content-type-options:", "nosniff") &&
            add("referrer-policy:", "no-referrer") &&
            add("content-security-policy:",
                "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; "
                "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
  for (const auto& [name, value] : headers) ok = ok && add(name, value);
  if (!ok || lws_finalize_http_header(wsi, &p, end) != 0) return -1;
  // Head and body leave in one write: as two small writes, the second would wait for the
  // browser's delayed acknowledgement of the first.
  const size_t head = static_cast<size_t>(p - start);
  if (static_cast<size_t>(end - p) < body.size()) return -1;
  std::copy(body.begin(), body.end(), p);
  if (lws_write(wsi, start, head + body.size(), LWS_WRITE_HTTP_HEADERS) !=
      static_cast<int>(head + body.size())) {
    return -1;
  }
  return lws_http_transaction_completed(wsi) ? -1 : 0;
}

int SeeTake(lws* wsi, std::vector<std::pair<std::string, std::string>> headers = {}) {
  headers.emplace_back("location:", "/take/");
  return Respond(wsi, HTTP_STATUS_SEE_OTHER, {}, headers);
}

int Plain(lws* wsi, unsigned status, const char* text) {
  if (lws_return_http_status(wsi, status, text)) return -1;
  return lws_http_transaction_completed(wsi) ? -1 : 0;
}

}  // namespace

TakeRoutes::TakeRoutes(const std::filesystem::path& root, int maxTakers, bool privateData,
                       TakeDoors doors)
    : root_(root), privateData_(privateData), maxTakers_(maxTakers), doors_(std::move(doors)) {
  try {
    secret_ = LoadOrMakeSecret(root / kSecretFile);
  } catch (const std::exception& e) {
    // A root the server cannot write (an installed, read-only one): the forms still work,
    // but a restart makes the open pages' forms stale.
    std::fprintf(stderr, "temprix-web: %s; the test page's forms will not survive a restart\n",
                 e.what());
    secret_ = MakeBrowserKey() + MakeBrowserKey();
  }
}

Taker* TakeRoutes::Find(const std::string& key) {
  auto it = takers_.find(key);
  return it == takers_.end() ? nullptr : it->second.get();
}

bool TakeRoutes::HasRoom() {
  if (static_cast<int>(takers_.size()) < maxTakers_) return true;
  // A closed test holds nothing worth keeping: its place goes first.
  for (auto it = takers_.begin(); it != takers_.end(); ++it) {
    if (it->second->Page() == TakePage::Closed) {
      takers_.erase(it);
      return true;
    }
  }
  return false;
}

std::unique_ptr<Taker> TakeRoutes::NewTaker(const std::string& key, bool makeFolder) {
  if (!privateData_) {
    auto taker = std::make_unique<Taker>(host_, key);
    // The shared folder holds every taker's files: it is listed once, not at each first
    // claim of a taker.
    if (!cutOffWritesRemoved_) RecoverySlot::RemoveCutOffWritesOfFreeSlots(taker->DataFolder());
    cutOffWritesRemoved_ = true;
    taker->SkipCutOffWrites();
    return taker;
  }
  // The browser's own folder is made at its first change, not when it only looks.
  std::filesystem::path folder = root_ / "PRIVATE" / key;
  std::error_code ec;
  if (!makeFolder && !std::filesystem::exists(folder, ec)) return nullptr;
  return std::make_unique<Taker>(host_, key, PreparePrivateFolder(root_, key) / "DATA");
}

Taker* TakeRoutes::Resumed(const std::string& key, bool* full) {
  // A test left by a closed tab or a server that restarted comes back where it stood.
  std::unique_ptr<Taker> probe = NewTaker(key, false);
  if (!probe) return nullptr;
  probe->Resume();
  if (probe->Page() == TakePage::Name) return nullptr;
  if (!HasRoom()) {
    if (full) *full = true;
    return nullptr;
  }
  Taker* taker = probe.get();
  Hold(key, std::move(probe));
  return taker;
}

Taker* TakeRoutes::Make(const std::string& key) {
  if (!HasRoom()) return nullptr;
  std::unique_ptr<Taker> taker = NewTaker(key, true);
  Taker* made = taker.get();
  Hold(key, std::move(taker));
  return made;
}

void TakeRoutes::Hold(const std::string& key, std::unique_ptr<Taker> taker) {
  if (auto it = letGo_.find(key); it != letGo_.end()) {
    taker->TakeUpPlace(it->second);
    letGo_.erase(it);
  }
  takers_.emplace(key, std::move(taker));
  mostHeld_ = std::max(mostHeld_, takers_.size());
}

void TakeRoutes::Carried(lws* wsi, const std::string& key) {
  if (!Find(key)) return;
  auto [it, added] = carriers_.try_emplace(wsi, key);
  if (!added) {
    if (it->second == key) return;
    Closed(wsi);  // the connection now serves another key (a cookie handed over)
    carriers_.emplace(wsi, key);
  }
  ++carried_[key];
}

void TakeRoutes::Closed(lws* wsi) {
  auto it = carriers_.find(wsi);
  if (it == carriers_.end()) return;
  const std::string key = std::move(it->second);
  carriers_.erase(it);
  auto count = carried_.find(key);
  if (count == carried_.end() || --count->second > 0) return;
  carried_.erase(count);
  LetGoOf(key);
}

void TakeRoutes::LetGoOf(const std::string& key) {
  auto it = takers_.find(key);
  if (it == takers_.end()) return;
  // The recovery file holds the test; the taker and its lock go, and the memory with them.
  if (it->second->Page() != TakePage::Closed) {
    if (letGo_.size() >= static_cast<size_t>(maxTakers_)) letGo_.erase(letGo_.begin());
    letGo_[key] = it->second->Place();
  }
  takers_.erase(it);
  // The allocator keeps freed memory for reuse; once half the takers held at the last
  // return have gone, it goes back to the system.
  if (takers_.size() <= mostHeld_ / 2) {
    ::malloc_trim(0);
    mostHeld_ = takers_.size();
  }
}

std::optional<std::string> TakeRoutes::BrowserKey(lws* wsi) {
  std::optional<std::string> key = CookieValue(Header(wsi, WSI_TOKEN_HTTP_COOKIE), kKeyCookie);
  if (key && IsBrowserKey(*key)) return key;
  return std::nullopt;
}

std::optional<std::string> TakeRoutes::KeyCookieFor(lws* wsi) {
  if (BrowserKey(wsi)) return std::nullopt;
  return KeyCookie(MakeBrowserKey());
}

std::optional<int> TakeRoutes::OnHttp(lws* wsi, std::string_view path) {
  const bool handOver = path == "/handover";
  if (path != "/" && path != "/take" && path != "/take/" && !handOver) return std::nullopt;
  if (!doors_.tokenGiven(wsi)) {
    return Plain(wsi, HTTP_STATUS_FORBIDDEN,
                 "This address needs the link with its access token, as temprix-web printed "
                 "it.");
  }
  const bool post = lws_hdr_total_length(wsi, WSI_TOKEN_POST_URI) > 0;
  if (path == "/") return post ? Plain(wsi, HTTP_STATUS_METHOD_NOT_ALLOWED, "") : ServeStart(wsi);
  if (!post) {
    if (handOver) return Plain(wsi, HTTP_STATUS_METHOD_NOT_ALLOWED, "");
    try {
      return ServeTake(wsi);
    } catch (const std::exception&) {
      return Plain(wsi, HTTP_STATUS_INTERNAL_SERVER_ERROR,
                   "The test's files could not be reached.");
    }
  }
  const std::string length = Header(wsi, WSI_TOKEN_HTTP_CONTENT_LENGTH);
  if (length.empty() || length.size() > 6 || std::stoul(length) > kMostFormBytes) {
    return Plain(wsi, HTTP_STATUS_REQ_ENTITY_TOO_LARGE, "The form is too long.");
  }
  bodies_[wsi] = Pending{handOver, {}};
  return 0;  // the body follows
}

std::optional<int> TakeRoutes::OnEvent(lws* wsi, lws_callback_reasons reason, void* in,
                                       size_t len) {
  auto it = bodies_.find(wsi);
  switch (reason) {
    case LWS_CALLBACK_HTTP_BODY:
      if (it == bodies_.end()) return std::nullopt;
      if (it->second.body.size() + len > kMostFormBytes) {
        bodies_.erase(it);
        return -1;
      }
      it->second.body.append(static_cast<const char*>(in), len);
      return 0;
    case LWS_CALLBACK_HTTP_BODY_COMPLETION: {
      if (it == bodies_.end()) return std::nullopt;
      Pending pending = std::move(it->second);
      bodies_.erase(it);
      try {
        return pending.handOver ? HandOver(wsi, pending.body) : TakePost(wsi, pending.body);
      } catch (const std::exception&) {
        // A private folder that cannot be made, a data folder gone: said, and the server goes on.
        return Plain(wsi, HTTP_STATUS_INTERNAL_SERVER_ERROR,
                     "The test's files could not be reached.");
      }
    }
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
      // A terminal tab of a browser whose taker holds its recovery lock: the lock goes
      // before that tab's TEMPRIX starts, so it is offered the test.
      for (const std::optional<std::string>& key : {BrowserKey(wsi), SocketQueryKey(wsi)}) {
        if (key) {
          if (Taker* taker = Find(*key)) taker->LetGo();
        }
      }
      return std::nullopt;
    case LWS_CALLBACK_CLOSED_HTTP:
      if (it != bodies_.end()) bodies_.erase(it);
      Closed(wsi);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

int TakeRoutes::ServeStart(lws* wsi) {
  std::vector<std::pair<std::string, std::string>> headers;
  if (!doors_.tokenCookie.empty()) headers.emplace_back("set-cookie:", doors_.tokenCookie);
  std::optional<std::string> key = KeyOf(wsi);
  if (!key) headers.emplace_back("set-cookie:", KeyCookie(MakeBrowserKey()));
  Taker* taker = key ? Find(*key) : nullptr;
  if (key && !taker) taker = Resumed(*key);
  const bool full = static_cast<int>(takers_.size()) >= maxTakers_ && !taker;
  std::optional<FormStamp> stamp;
  if (taker && taker->NewTestOffered())
    stamp = FormStamp{FormToken(secret_, *key), taker->Version()};
  if (taker) Carried(wsi, *key);
  return Respond(wsi, full ? HTTP_STATUS_SERVICE_UNAVAILABLE : HTTP_STATUS_OK,
                 RenderStartPage(full, stamp ? &*stamp : nullptr), headers);
}

int TakeRoutes::ServeTake(lws* wsi) {
  std::vector<std::pair<std::string, std::string>> headers;
  if (!doors_.tokenCookie.empty()) headers.emplace_back("set-cookie:", doors_.tokenCookie);
  std::optional<std::string> key = KeyOf(wsi);
  if (!key) {
    key = MakeBrowserKey();
    headers.emplace_back("set-cookie:", KeyCookie(*key));
  }
  Taker* taker = Find(*key);
  if (!taker) {
    bool full = false;
    taker = Resumed(*key, &full);
    if (full) return Respond(wsi, HTTP_STATUS_SERVICE_UNAVAILABLE, RenderStartPage(true), headers);
  }
  if (taker) Carried(wsi, *key);
  FormStamp stamp{FormToken(secret_, *key), taker ? taker->Version() : 1};
  std::string page = taker ? RenderTakePage(*taker, stamp) : RenderFirstNamePage(stamp);
  if (taker) taker->ClearNotice();  // said once
  return Respond(wsi, HTTP_STATUS_OK, page, headers);
}

int TakeRoutes::HandOver(lws* wsi, std::string_view body) {
  // The key the terminal page kept in its local storage becomes the browser's cookie, so
  // its unfinished test stays its own; a cookie whose key holds a test of the page stays.
  std::optional<std::string> given = QueryValue(body, "key");
  if (!given || !IsBrowserKey(*given)) return Plain(wsi, HTTP_STATUS_BAD_REQUEST, "");
  std::optional<std::string> key = KeyOf(wsi);
  if (key && Find(*key)) return Respond(wsi, HTTP_STATUS_NO_CONTENT, {}, {});
  return Respond(wsi, HTTP_STATUS_NO_CONTENT, {}, {{"set-cookie:", KeyCookie(*given)}});
}

int TakeRoutes::TakePost(lws* wsi, std::string_view body) {
  std::optional<std::string> key = KeyOf(wsi);
  std::optional<PostedForm> posted = ParseFormBody(body);
  if (!key || !posted || !TokensEqual(FormToken(secret_, *key), posted->token)) {
    return Plain(wsi, HTTP_STATUS_FORBIDDEN, "This form did not come from this test's page.");
  }
  Taker* taker = Find(*key);
  if (!taker) {
    taker = Make(*key);
    if (!taker) return Respond(wsi, HTTP_STATUS_SERVICE_UNAVAILABLE, RenderStartPage(true), {});
    taker->ResumeBeforeChange();
    if (auto it = letGo_.find(*key); it != letGo_.end()) {
      taker->TakeUpPlace(it->second);
      letGo_.erase(it);
    }
  }
  Carried(wsi, *key);
  if (posted->version != taker->Version()) {
    taker->SetNotice(std::string(kStaleNotice));
    return SeeTake(wsi);
  }
  // The recovery file is in place once this returns: the answer can go.
  taker->Apply(posted->form);
  return SeeTake(wsi);
}

}  // namespace temprix::web
