#pragma once
#include <libwebsockets.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "web/facilitator_page.h"
#include "web/input_budget.h"
#include "web/request_rules.h"
#include "web/server_options.h"
#include "web/session_life.h"
#include "web/take_routes.h"
#include "web/temprix_process.h"

namespace temprix::web {

// What the server was set up with, beyond the command line.
struct ServerSetup {
  ServerOptions options;
  std::filesystem::path root;            // the program directory, made absolute
  std::filesystem::path assets;          // the page's files (ROOT/web)
  std::filesystem::path program;         // the TEMPRIX to run (ROOT/temprix)
  std::string token;                     // empty with --no-token
  std::string facilitatorToken;          // empty: no facilitator's page
  std::vector<std::string> environment;  // the server's own environment
};

// The HTTP and WebSocket server: the page and its assets, and a TEMPRIX per WebSocket. It
// runs on libwebsockets' event loop in this one thread, which also watches every session's
// pty and sound channel, and a signalfd for SIGINT, SIGTERM and SIGHUP, which stop it.
class WebServer {
 public:
  // Throws std::runtime_error when it cannot listen.
  explicit WebServer(ServerSetup setup);
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;
  ~WebServer();

  int Port() const { return port_; }
  // Serves until a stop signal; then ends every session (hangup, kill after the grace time)
  // and returns once all are reaped.
  void Run();

  // The callbacks from libwebsockets (public for the C trampolines only).
  int OnEvent(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len);
  void OnTick();

  struct Session;

 private:
  int OnHttp(lws* wsi, const char* path);
  int OnFilterSocket(lws* wsi, void* user);
  int OnSocketEstablished(lws* wsi, void* user);
  int OnSocketReceive(lws* wsi, void* user, const void* in, size_t len);
  int OnSocketWritable(lws* wsi, void* user);
  void OnSocketClosed(void* user);
  int OnDescriptorReadable(lws* wsi);
  void OnDescriptorClosed(lws* wsi);

  // The door of every route: the Host and token checks on this request.
  DoorVerdict Door(lws* wsi) const;
  Session* Find(std::uint64_t id);
  void StartTemprix(Session& s, int pixelWidth, int pixelHeight);
  void Carry(Session& s, SessionLife::Action action);
  void FinishIfDone(std::uint64_t id);
  void Stop();

  ServerSetup setup_;
  lws_context* context_ = nullptr;
  lws_vhost* vhost_ = nullptr;
  int port_ = 0;
  DoorRules door_;
  std::map<std::uint64_t, std::unique_ptr<Session>> sessions_;
  std::uint64_t nextId_ = 1;
  SessionSlots slots_;
  // The test as pages, asked first for every HTTP request.
  std::unique_ptr<TakeRoutes> take_;
  UniqueFd signals_;
  // The timer that reaps, enforces the grace and idle times; libwebsockets' callback finds
  // the server from the timer's list entry.
  struct TickTimer {
    lws_sorted_usec_list_t sul;
    WebServer* server;
  } tick_{};
  static void TickTrampoline(lws_sorted_usec_list_t* sul);
  std::unique_ptr<FacilitatorPage> facilitator_;  // with a facilitator's token only
  bool stopping_ = false;
  Millis stopAt_{0};
};

}  // namespace temprix::web
