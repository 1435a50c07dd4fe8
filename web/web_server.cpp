/*
 * Runs one libwebsockets loop that serves the pages and ties each WebSocket to a TEMPRIX process
 * in a pty. OnEvent offers an event to the facilitator's page and the take pages first; the rest
 * belongs to the sessions. The page's Hello starts the process, later messages are written to the
 * pty, and what comes back waits in the Session until the socket is writable. A timer drives each
 * session's life, reaps ended processes and enforces the limit at shutdown. Connections and
 * descriptors carry only a session id, and a session is erased once its process, socket and
 * descriptors are all gone.
 */
#include "web/web_server.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "web/access_token.h"
#include "web/request_headers.h"
#include "web/request_rules.h"
#include "web/session_setup.h"
#include "web/wire_protocol.h"

namespace temprix::web {

namespace {

// Also part of the last limit at shutdown: OnTick cuts everything off once more than 2000 + 2000
// ms have passed since the stop.
constexpr Millis kGrace{2000};
constexpr Millis kTickEvery{100};
// Output waiting for a slow browser: beyond this the pty is not read until it drains, so
// TEMPRIX waits rather than the server's memory growing.
constexpr size_t kMostPendingOutput = 256 * 1024;
// One chunk goes out for each writable event, so a backlog of 256 KiB takes 16 of them and the
// loop can serve other connections in between.
constexpr size_t kOutputChunk = 16 * 1024;
constexpr size_t kMostPendingCues = 64;
// Typing, clicks and drags stay far below these; a flood has the excess dropped.
constexpr double kInputBytesPerSecond = 16 * 1024;
constexpr double kInputBurstBytes = 32 * 1024;

// A steady clock: setting the system's time neither ends a session early nor prolongs it.
Millis Now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

// A raw descriptor's opaque tag: the session's id and which descriptor it is.
enum class Descriptor : std::uintptr_t { Terminal = 0, Sound = 1, Signals = 2 };
// The sound descriptor of session 5 gets 5 * 4 + 1 = 21; TagId gives back 21 / 4 = 5 and TagKind
// the low two bits, 1. Two bits leave room for one more kind.
void* Tag(std::uint64_t id, Descriptor d) {
  return reinterpret_cast<void*>((static_cast<std::uintptr_t>(id) << 2) |
                                 static_cast<std::uintptr_t>(d));
}
std::uint64_t TagId(void* tag) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(tag) >> 2);
}
Descriptor TagKind(void* tag) {
  return static_cast<Descriptor>(reinterpret_cast<std::uintptr_t>(tag) & 3);
}

// The per-WebSocket data libwebsockets keeps for us: only the session's id, so that no
// pointer outlives what it points to.
struct SocketSlot {
  std::uint64_t id;
  // Read back as a zero-terminated string, so a key can have at most 39 bytes. It is filled before
  // the WebSocket opens and copied into the Session when it does.
  char key[40];
};

int Trampoline(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len) {
  auto* server = static_cast<WebServer*>(lws_context_user(lws_get_context(wsi)));
  if (!server) return lws_callback_http_dummy(wsi, reason, user, in, len);
  return server->OnEvent(wsi, reason, user, in, len);
}

// The first entry takes HTTP and the WebSocket and has a SocketSlot for each connection. The
// second is for adopted descriptors, which have no such data and carry their tag instead. The
// empty entry ends the list.
const lws_protocols kProtocols[] = {
    {"temprix", Trampoline, sizeof(SocketSlot), kMostMessageBytes, 0, nullptr, 0},
    {"temprix-fd", Trampoline, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// Pings keep a connection whose browser has vanished from holding a session forever.
const lws_retry_bo_t kKeepAlive = {nullptr, 0, 0, 20, 45, 0};

// The connection owns fd from here on and closes it, so callers hand over a dup. The tag is set
// only after the adoption, so an event raised during it sees a null tag.
lws* Adopt(lws_vhost* vhost, int fd, void* tag) {
  lws_sock_file_fd_type u;
  u.filefd = fd;
  lws* wsi = lws_adopt_descriptor_vhost(vhost, LWS_ADOPT_RAW_FILE_DESC, u, "temprix-fd", nullptr);
  if (wsi) lws_set_opaque_user_data(wsi, tag);
  return wsi;
}

// The close happens later from the loop and not inside this call, so the session's pointers stay
// set until the closing event clears them.
void CloseLater(lws* wsi) {
  if (wsi) lws_set_timeout(wsi, PENDING_TIMEOUT_KILLED_BY_PARENT, LWS_TO_KILL_ASYNC);
}

}  // namespace

struct WebServer::Session {
  Session(std::uint64_t id, std::string key)
      : id(id),
        key(std::move(key)),
        life({Millis(0), kGrace}, Millis(0)),
        budget(kInputBytesPerSecond, kInputBurstBytes) {}
  std::uint64_t id;
  std::string key;
  // Null once the page has gone; the session lives on until its process and descriptors are done
  // too.
  lws* socket = nullptr;
  lws* terminal = nullptr;
  lws* sound = nullptr;
  // Made by the first Hello and kept after the process has ended, so a session never starts a
  // second one.
  std::unique_ptr<TemprixProcess> process;
  SessionLife life;
  InputBudget budget;
  std::string incoming;  // fragments of the message being received
  std::string output;    // screen output not yet sent
  std::deque<std::string> cues;
  bool refused = false;  // the server was full
  bool hasSlot = false;
  // Set while reading of the pty is switched off for a slow page.
  bool terminalPaused = false;
};

void WebServer::TickTrampoline(lws_sorted_usec_list_t* sul) {
  lws_container_of(sul, TickTimer, sul)->server->OnTick();
}

WebServer::WebServer(ServerSetup setup)
    : setup_(std::move(setup)), slots_(setup_.options.maxSessions) {
  lws_set_log_level(LLL_ERR, nullptr);
  lws_context_creation_info info{};
  info.options = LWS_SERVER_OPTION_EXPLICIT_VHOSTS;
  info.user = this;
  info.gid = -1;
  info.uid = -1;
  context_ = lws_create_context(&info);
  if (!context_) throw std::runtime_error("cannot start the web server");

  lws_context_creation_info vhost{};
  vhost.port = setup_.options.port;
  vhost.iface = setup_.options.host.c_str();
  vhost.protocols = kProtocols;
  vhost.vhost_name = "temprix";
  vhost.retry_and_idle_policy = &kKeepAlive;
  // A host without a colon is not an IPv6 address, so IPv6 is left out for it.
  if (setup_.options.host.find(':') == std::string::npos) {
    vhost.options |= LWS_SERVER_OPTION_DISABLE_IPV6;
  }
  vhost_ = lws_create_vhost(context_, &vhost);
  if (!vhost_) {
    // A constructor that throws gets no destructor call, so the context is destroyed here.
    lws_context_destroy(context_);
    context_ = nullptr;
    throw std::runtime_error("cannot listen on " + setup_.options.host + ":" +
                             std::to_string(setup_.options.port));
  }
  // Asked back because a configured port of 0 lets the system choose; the door check and the
  // cookie's name need the real one.
  port_ = lws_get_vhost_listen_port(vhost_);
  door_ = {setup_.options.host, port_, setup_.options.allowedHosts, setup_.token};
  TakeDoors doors;
  doors.tokenGiven = [this](lws* wsi) { return Door(wsi) == DoorVerdict::Open; };
  if (!setup_.token.empty()) {
    doors.tokenCookie =
        TokenCookieName(port_) + "=" + setup_.token + "; Path=/; HttpOnly; SameSite=Strict";
  }
  take_ = std::make_unique<TakeRoutes>(setup_.root, setup_.options.maxTakers,
                                       setup_.options.privateData, std::move(doors));
  if (!setup_.facilitatorToken.empty()) {
    facilitator_ = std::make_unique<FacilitatorPage>(
        FacilitatorPage::Setup{setup_.root, setup_.options.privateData, setup_.facilitatorToken,
                               port_, &setup_.environment, [this](lws* wsi) {
                                 // Without the takers' token, the Host guards as elsewhere.
                                 return Door(wsi) != DoorVerdict::ForeignHost;
                               }});
  }

  // SIGINT, SIGTERM and SIGHUP were blocked by main before anything started; here they
  // become readable events of the loop.
  sigset_t stops;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, sig);
  signals_ = UniqueFd(::signalfd(-1, &stops, SFD_NONBLOCK | SFD_CLOEXEC));
  // The adopted connection closes the dup, while signals_ keeps its own descriptor. The id is 0
  // because no session is looked up for signals.
  if (signals_.Valid()) Adopt(vhost_, ::dup(signals_.Get()), Tag(0, Descriptor::Signals));

  tick_.server = this;
  lws_sul_schedule(context_, 0, &tick_.sul, TickTrampoline,
                   std::chrono::duration_cast<std::chrono::microseconds>(kTickEvery).count());
}

WebServer::~WebServer() {
  if (context_) {
    lws_sul_cancel(&tick_.sul);
    // The context closes every connection and descriptor it holds; the sessions' processes
    // are killed and reaped by their own destructors afterwards.
    lws_context_destroy(context_);
  }
  // Cleared after the context, because its closing events still look up sessions by id.
  sessions_.clear();
}

void WebServer::Run() {
  // After Stop the loop goes on until the last session has finished, so that open pages can still
  // be told why they close.
  while (!(stopping_ && sessions_.empty())) {
    if (lws_service(context_, 0) < 0) break;
  }
}

void WebServer::Stop() {
  // A second signal changes nothing: stopAt_ keeps the first time, from which the last limit is
  // counted.
  if (stopping_) return;
  stopping_ = true;
  stopAt_ = Now();
  for (auto& [id, s] : sessions_) s->life.End(EndReason::Shutdown, stopAt_);
  lws_cancel_service(context_);
}

// An event that comes after its session was erased gets null here, and the callers then drop it.
WebServer::Session* WebServer::Find(std::uint64_t id) {
  auto it = sessions_.find(id);
  return it == sessions_.end() ? nullptr : it->second.get();
}

DoorVerdict WebServer::Door(lws* wsi) const {
  const std::string host = Header(wsi, WSI_TOKEN_HOST);
  const std::string query = Query(wsi);
  const std::string cookies = Header(wsi, WSI_TOKEN_HTTP_COOKIE);
  return CheckDoor(door_, {host, query, cookies});
}

// A nonzero result closes the connection. The order counts: the facilitator's page and the take
// pages pick out their own events before the switch treats the rest as the sessions'.
int WebServer::OnEvent(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len) {
  // The facilitator's page answers its own requests, apart from the takers' sessions.
  if (facilitator_ && facilitator_->Takes(wsi, reason, in)) {
    return facilitator_->OnEvent(wsi, reason, in, len);
  }
  // take_ is still null while the constructor creates the vhost, which can already raise events.
  if (std::optional<int> taken = take_ ? take_->OnEvent(wsi, reason, in, len) : std::nullopt) {
    return *taken;
  }
  switch (reason) {
    case LWS_CALLBACK_HTTP:
      return OnHttp(wsi, static_cast<const char*>(in));
    case LWS_CALLBACK_HTTP_FILE_COMPLETION:
      return lws_http_transaction_completed(wsi) ? -1 : 0;
    case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
      return OnFilterSocket(wsi, user);
    case LWS_CALLBACK_ESTABLISHED:
      return OnSocketEstablished(wsi, user);
    case LWS_CALLBACK_RECEIVE:
      return OnSocketReceive(wsi, user, in, len);
    case LWS_CALLBACK_SERVER_WRITEABLE:
      return OnSocketWritable(wsi, user);
    case LWS_CALLBACK_CLOSED:
      OnSocketClosed(user);
      return 0;
    case LWS_CALLBACK_RAW_RX_FILE:
      return OnDescriptorReadable(wsi);
    case LWS_CALLBACK_RAW_CLOSE_FILE:
      OnDescriptorClosed(wsi);
      return 0;
    default:
      return lws_callback_http_dummy(wsi, reason, user, in, len);
  }
}

int WebServer::OnHttp(lws* wsi, const char* path) {
  if (std::optional<int> taken = take_->OnHttp(wsi, path ? path : "")) return *taken;
  const Asset* asset = FindAsset(path ? path : "");
  if (!asset) {
    if (lws_return_http_status(wsi, HTTP_STATUS_NOT_FOUND, nullptr)) return -1;
    return lws_http_transaction_completed(wsi) ? -1 : 0;
  }
  if (DoorVerdict verdict = Door(wsi); verdict != DoorVerdict::Open) {
    const char* why = verdict == DoorVerdict::ForeignHost
                          ? "This server answers only to its own address (or to a name "
                            "given to it with --allow-host)."
                          : "This address needs the link with its access token, as "
                            "temprix-web printed it.";
    if (lws_return_http_status(wsi, HTTP_STATUS_FORBIDDEN, why)) return -1;
    return lws_http_transaction_completed(wsi) ? -1 : 0;
  }
  unsigned char headers[1024];
  unsigned char* p = headers;
  unsigned char* end = headers + sizeof headers;
  // Each header moves p on through the 1024 bytes; one that does not fit makes add return false,
  // and the request then ends without a page.
  auto add = [&](const char* name, const std::string& value) {
    return lws_add_http_header_by_name(wsi, reinterpret_cast<const unsigned char*>(name),
                                       reinterpret_cast<const unsigned char*>(value.data()),
                                       static_cast<int>(value.size()), &p, end) == 0;
  };
  bool ok = add("cache-control:", "no-store") && add("x-content-type-options:", "nosniff") &&
            add("referrer-policy:", "no-referrer") &&
            add("content-security-policy:",
                "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self' "
                "blob:; style-src 'self' 'unsafe-inline'; img-src 'self' data: "
                "blob:; connect-src 'self'; frame-ancestors 'none'; base-uri 'none'");
  // The page's own scripts, styles and font come with a cookie, not with the token in
  // their URLs; the cookie is for this port and this page's scripts cannot read it.
  if (ok && asset->urlPath == "/screens" && !setup_.token.empty()) {
    ok = add("set-cookie:",
             TokenCookieName(port_) + "=" + setup_.token + "; Path=/; HttpOnly; SameSite=Strict");
  }
  if (ok && asset->urlPath == "/screens") {
    if (std::optional<std::string> cookie = TakeRoutes::KeyCookieFor(wsi))
      ok = add("set-cookie:", *cookie);
  }
  if (!ok) return -1;
  std::string file = (setup_.assets / std::string(asset->fileName)).string();
  std::string mime(asset->mimeType);
  int n = lws_serve_http_file(wsi, file.c_str(), mime.c_str(), reinterpret_cast<char*>(headers),
                              static_cast<int>(p - headers));
  // 0 means that the file is still being sent and LWS_CALLBACK_HTTP_FILE_COMPLETION finishes the
  // request; above 0 it is finished here.
  if (n < 0 || (n > 0 && lws_http_transaction_completed(wsi))) return -1;
  return 0;
}

// Runs before the upgrade, and a nonzero result refuses it, so no Session exists yet and none has
// to be cleaned up.
int WebServer::OnFilterSocket(lws* wsi, void* user) {
  if (stopping_) return 1;
  if (Header(wsi, WSI_TOKEN_GET_URI) != kSocketPath) return 1;
  if (Door(wsi) != DoorVerdict::Open) return 1;
  // Browsers send cookies along with a WebSocket opened by another site's page, so a good cookie
  // alone does not show that the page is ours.
  if (!OriginAllowed(Header(wsi, WSI_TOKEN_ORIGIN), Header(wsi, WSI_TOKEN_HOST))) return 1;
  // The browser's key comes in its cookie; a page served before the cookie still names it.
  std::optional<std::string> key = TakeRoutes::BrowserKey(wsi);
  if (!key) key = QueryValue(Query(wsi), "key");
  // Checked whichever way the key came, since it goes into a fixed field and later picks the
  // private folder.
  if (!key || !ValidBrowserKey(*key)) return 1;
  auto* slot = static_cast<SocketSlot*>(user);
  if (!slot) return 1;
  std::memset(slot->key, 0, sizeof slot->key);
  std::memcpy(slot->key, key->data(), key->size());
  return 0;
}

int WebServer::OnSocketEstablished(lws* wsi, void* user) {
  auto* slot = static_cast<SocketSlot*>(user);
  std::uint64_t id = nextId_++;
  slot->id = id;
  auto session = std::make_unique<Session>(id, std::string(slot->key));
  session->socket = wsi;
  // Replaces the filler life from the Session's constructor. An idle limit of 30 minutes becomes
  // 30 * 60000 = 1800000 ms.
  session->life = SessionLife(
      {Millis(setup_.options.idleMinutes * 60'000LL), kGrace, setup_.options.startWithin}, Now());
  // A session is kept even when the server is full, because OnSocketWritable needs it to say so;
  // hasSlot then stays false and FinishIfDone gives no slot back for it.
  if (slots_.TryTake()) {
    session->hasSlot = true;
  } else {
    session->refused = true;  // told so at once, then closed
    lws_callback_on_writable(wsi);
  }
  sessions_.emplace(id, std::move(session));
  return 0;
}

void WebServer::StartTemprix(Session& s, int pixelWidth, int pixelHeight) {
  std::filesystem::path folder = setup_.root;
  try {
    if (setup_.options.privateData) folder = PreparePrivateFolder(setup_.root, s.key);
    s.process = std::make_unique<TemprixProcess>(TemprixProcess::Setup{
        setup_.program, folder,
        SessionEnvironment(setup_.environment, s.key, setup_.options.allowSetup,
                           setup_.options.privateData),
        pixelWidth, pixelHeight});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "temprix-web: %s\n", e.what());
    // Both calls are needed: with the process marked gone and no terminal, the next writable event
    // tells the page the reason.
    s.life.End(EndReason::Failed, Now());
    s.life.ProcessGone(EndReason::Failed);
    if (s.socket) lws_callback_on_writable(s.socket);
    return;
  }
  s.life.Started(Now());
  // libwebsockets closes the descriptors it is given; the process keeps its own.
  s.terminal = Adopt(vhost_, ::dup(s.process->Terminal()), Tag(s.id, Descriptor::Terminal));
  s.sound = Adopt(vhost_, ::dup(s.process->SoundChannel()), Tag(s.id, Descriptor::Sound));
}

int WebServer::OnSocketReceive(lws* wsi, void* user, const void* in, size_t len) {
  Session* s = Find(static_cast<SocketSlot*>(user)->id);
  if (!s) return -1;
  if (s->incoming.size() + len > kMostMessageBytes) {
    lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
    return -1;
  }
  s->incoming.append(static_cast<const char*>(in), len);
  // A fragment can itself arrive in pieces, so the message is complete only at the last piece of
  // the last fragment.
  if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
  std::string message = std::move(s->incoming);
  s->incoming.clear();
  auto parsed = ParsePageMessage(
      std::span(reinterpret_cast<const unsigned char*>(message.data()), message.size()));
  if (!parsed || s->refused) return 0;
  Millis now = Now();
  if (parsed->kind == PageMessage::Kind::Hello) {
    if (!s->process && !s->life.Ending()) StartTemprix(*s, parsed->pixelWidth, parsed->pixelHeight);
    return 0;
  }
  if (!s->life.Running() || s->life.Ending() || !s->process) return 0;
  // A message over the budget is dropped whole and does not count as input for the idle time.
  if (!s->budget.Take(static_cast<double>(parsed->bytes.size()), now)) return 0;
  s->life.Input(now);
  // The pty takes a few kilobytes at once and TEMPRIX reads it at once; what it cannot
  // take now is dropped, as keys typed into a full keyboard buffer were.
  [[maybe_unused]] ssize_t n =
      ::write(s->process->Terminal(), parsed->bytes.data(), parsed->bytes.size());
  return 0;
}

int WebServer::OnSocketWritable(lws* wsi, void* user) {
  Session* s = Find(static_cast<SocketSlot*>(user)->id);
  if (!s) return -1;
  auto send = [&](char kind, std::string_view bytes) {
    // libwebsockets writes the frame's header into the LWS_PRE bytes before the payload, so they
    // must exist. The first payload byte tells the page the kind: o for output, s for a cue, e for
    // the end.
    std::vector<unsigned char> buffer(LWS_PRE + 1 + bytes.size());
    buffer[LWS_PRE] = static_cast<unsigned char>(kind);
    std::memcpy(buffer.data() + LWS_PRE + 1, bytes.data(), bytes.size());
    return lws_write(wsi, buffer.data() + LWS_PRE, 1 + bytes.size(), LWS_WRITE_BINARY) >= 0;
  };
  if (s->refused) {
    send('e', "full");
    lws_close_reason(wsi, static_cast<lws_close_status>(1013), nullptr, 0);
    return -1;
  }
  // One message goes out for each event: screen output first, cues once the output is empty, and
  // the end last.
  if (!s->output.empty()) {
    size_t n = std::min(s->output.size(), kOutputChunk);
    if (!send('o', std::string_view(s->output).substr(0, n))) return -1;
    s->output.erase(0, n);
    // Reading resumes below half the limit, so that it does not switch on and off at every chunk.
    // From exactly 256 KiB, eight chunks lead to 128 KiB, which is not yet below half; the ninth
    // resumes it.
    if (s->terminalPaused && s->output.size() < kMostPendingOutput / 2 && s->terminal) {
      lws_rx_flow_control(s->terminal, 1);
      s->terminalPaused = false;
    }
  } else if (!s->cues.empty()) {
    if (!send('s', s->cues.front())) return -1;
    s->cues.pop_front();
  } else if (s->life.ProcessGone() && !s->terminal) {
    // Everything the process wrote has gone out: now the page is told why it ended.
    send('e', EndReasonWord(s->life.Reason()));
    lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
    return -1;
  }
  // A writable event comes only when asked for, so whatever is left asks for the next one.
  if (!s->output.empty() || !s->cues.empty() || (s->life.ProcessGone() && !s->terminal)) {
    lws_callback_on_writable(wsi);
  }
  return 0;
}

void WebServer::OnSocketClosed(void* user) {
  auto* slot = static_cast<SocketSlot*>(user);
  if (!slot) return;
  Session* s = Find(slot->id);
  if (!s) return;
  s->socket = nullptr;
  s->output.clear();
  s->cues.clear();
  if (s->process) {
    s->life.End(EndReason::Closed, Now());
    // Acted on at once instead of at the next tick, up to 100 ms later.
    Carry(*s, s->life.Tick(Now()));
  }
  FinishIfDone(s->id);
}

int WebServer::OnDescriptorReadable(lws* wsi) {
  void* tag = lws_get_opaque_user_data(wsi);
  int fd = lws_get_socket_fd(wsi);
  if (TagKind(tag) == Descriptor::Signals) {
    signalfd_siginfo info;
    while (::read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) Stop();
    return 0;
  }
  Session* s = Find(TagId(tag));
  if (!s) return -1;
  if (TagKind(tag) == Descriptor::Sound) {
    char cue[512];
    ssize_t n = ::recv(fd, cue, sizeof cue, MSG_DONTWAIT);
    if (n == 0) return -1;
    if (n < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
    // A cue is dropped when it fails the check, when no page is left or when 64 are already
    // waiting.
    if (auto checked = CheckedCue(std::string_view(cue, static_cast<size_t>(n)));
        checked && s->socket && s->cues.size() < kMostPendingCues) {
      s->cues.push_back(std::move(*checked));
      lws_callback_on_writable(s->socket);
    }
    return 0;
  }
  char buffer[16384];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  // EIO: every holder of the pty's other side has gone; TEMPRIX has ended.
  if (n == 0) return -1;
  if (n < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
  if (!s->socket) return 0;  // the tab is gone: what TEMPRIX still writes goes nowhere
  s->output.append(buffer, static_cast<size_t>(n));
  // Tested after the append, so a read of up to 16 KiB can pass the limit by less than its own
  // size.
  if (s->output.size() >= kMostPendingOutput && !s->terminalPaused) {
    lws_rx_flow_control(wsi, 0);
    s->terminalPaused = true;
  }
  lws_callback_on_writable(s->socket);
  return 0;
}

void WebServer::OnDescriptorClosed(lws* wsi) {
  void* tag = lws_get_opaque_user_data(wsi);
  if (!tag || TagKind(tag) == Descriptor::Signals) return;
  Session* s = Find(TagId(tag));
  if (!s) return;
  if (TagKind(tag) == Descriptor::Terminal) {
    s->terminal = nullptr;
    // The page is told of the end only once the pty is closed, so this may be the event it was
    // waiting for.
    if (s->socket) lws_callback_on_writable(s->socket);
  } else {
    s->sound = nullptr;
  }
  FinishIfDone(s->id);
}

void WebServer::Carry(Session& s, SessionLife::Action action) {
  if (!s.process) return;
  if (action == SessionLife::Action::Hangup) s.process->Signal(SIGHUP);
  if (action == SessionLife::Action::Kill) s.process->Signal(SIGKILL);
}

// Called wherever one of the session's parts may have gone; the call that finds none left erases
// it. A caller's Session pointer may be dead afterwards, so this comes last.
void WebServer::FinishIfDone(std::uint64_t id) {
  Session* s = Find(id);
  if (!s) return;
  bool processDone = !s->process || s->life.ProcessGone();
  if (!processDone || s->socket || s->terminal || s->sound) return;
  if (s->hasSlot) slots_.Give();
  const std::string key = s->key;
  const bool started = s->process != nullptr;
  sessions_.erase(id);
  if (setup_.options.privateData && started) {
    bool live = false;
    // Another tab with the same key may still use the folder, so its removal waits for the last
    // session of that key.
    for (const auto& [other, session] : sessions_) live = live || session->key == key;
    if (!live) RemoveUnusedPrivateFolder(setup_.root, key);
  }
}

void WebServer::OnTick() {
  Millis now = Now();
  // The ids are copied because FinishIfDone may erase from sessions_ during the loop.
  std::vector<std::uint64_t> ids;
  for (auto& [id, s] : sessions_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    Session* s = Find(id);
    if (!s) continue;
    SessionLife::Action action = s->life.Tick(now);
    if (action == SessionLife::Action::Close) {
      // Told why, then closed, once what is pending has gone out.
      if (s->socket) lws_callback_on_writable(s->socket);
      continue;
    }
    if (!s->process) continue;
    Carry(*s, action);
    if (!s->life.ProcessGone() && s->process->Reap()) {
      s->life.ProcessGone(EndReason::Ended);
      // A child of TEMPRIX may still hold the pty; the session does not wait for it.
      s->process->Signal(SIGKILL);
      if (s->socket) lws_callback_on_writable(s->socket);
    }
    if (s->life.ProcessGone()) {
      CloseLater(s->sound);
      // A pty that is still being read closes by itself after its last output. A paused one is not
      // read to its end, and without a page nobody waits for the output, so in these two cases it
      // is closed here.
      if (s->terminalPaused || !s->socket) CloseLater(s->terminal);
    }
    FinishIfDone(id);
  }
  if (stopping_ && now - stopAt_ > kGrace + Millis(2000)) {
    // Past every grace: the processes are killed and reaped by their destructors.
    for (auto& [id, s] : sessions_) {
      CloseLater(s->socket);
      CloseLater(s->terminal);
      CloseLater(s->sound);
    }
    // With the map empty Run's loop can end, and closing events that still arrive find no session.
    sessions_.clear();
  }
  lws_sul_schedule(context_, 0, &tick_.sul, TickTrampoline,
                   std::chrono::duration_cast<std::chrono::microseconds>(kTickEvery).count());
}

}  // namespace temprix::web
