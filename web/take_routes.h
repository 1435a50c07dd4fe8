#pragma once
#include <libwebsockets.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/speaker.h"
#include "web/take_rules.h"

namespace temprix::web {

// What the server's doors say about a request: its one access check, and the token cookie
// its pages set.
struct TakeDoors {
  std::function<bool(lws*)> tokenGiven;
  std::string tokenCookie;  // a whole Set-Cookie value, empty when there is no token
};

// A console that shows nothing: the pages draw no screen, and nothing waits for keys.
class NoConsole final : public Console {
 public:
  DisplayCaps Caps() const override { return {false, false, true, false}; }
  void Present(const TextScreen&, const MouseDriver&) override {}
  std::vector<InputEvent> Wait(Millis) override { return {}; }
  void Release() override {}
  void Reclaim() override {}
};

// The start page and the test's pages at /take/, served by the server's own thread: one
// Taker per browser key, no process. The server's HTTP dispatch asks these first.
class TakeRoutes {
 public:
  // root: the program directory, which is also the current directory of the server.
  // privateData: every browser key its own data folder, as with the screens' --private.
  TakeRoutes(const std::filesystem::path& root, int maxTakers, bool privateData, TakeDoors doors);
  TakeRoutes(const TakeRoutes&) = delete;
  TakeRoutes& operator=(const TakeRoutes&) = delete;

  // The answer to a request for one of the page's paths; nothing for another path.
  std::optional<int> OnHttp(lws* wsi, std::string_view path);
  // A POST's body and the end of its connection; nothing for events that are not theirs.
  std::optional<int> OnEvent(lws* wsi, lws_callback_reasons reason, void* in, size_t len);

  static constexpr std::string_view kKeyCookie = "temprix-key";
  // The browser's key from its cookie, for the terminal page's WebSocket too.
  static std::optional<std::string> BrowserKey(lws* wsi);
  // The Set-Cookie value that gives a browser without a key its own; nothing when it has one.
  static std::optional<std::string> KeyCookieFor(lws* wsi);

 private:
  int ServeStart(lws* wsi);
  int ServeTake(lws* wsi);
  int TakePost(lws* wsi, std::string_view body);
  int HandOver(lws* wsi, std::string_view body);
  Taker* Find(const std::string& key);
  bool HasRoom();
  Taker* Make(const std::string& key);
  // The taker of a test the key's recovery file holds, held from now on; nothing when there
  // is none, or (full set) no room for it.
  Taker* Resumed(const std::string& key, bool* full = nullptr);
  void Hold(const std::string& key, std::unique_ptr<Taker> taker);
  // A connection that served a held taker: once the last of them is closed, the browser is
  // gone for now (its tab closed, or idle past the keep-alive), and its taker is let go.
  void Carried(lws* wsi, const std::string& key);
  void Closed(lws* wsi);
  void LetGoOf(const std::string& key);

  SystemClock clock_;
  NoConsole console_;
  SilentSound sound_;
  DosFiles files_;
  CommandInterpreter commands_{files_, console_};
  Host host_{console_, clock_, sound_, files_, commands_};

  std::unique_ptr<Taker> NewTaker(const std::string& key, bool makeFolder);

  std::filesystem::path root_;
  bool privateData_;
  int maxTakers_;
  TakeDoors doors_;
  std::string secret_;
  std::map<std::string, std::unique_ptr<Taker>> takers_;
  std::map<lws*, std::string> carriers_;  // open connections and the key they served
  std::map<std::string, int> carried_;    // how many of them each held taker has
  // Where the forms of a taker let go stood, so that its open page still fits once the
  // taker is taken up again from the recovery file. As many as takers may be held.
  std::map<std::string, FormPlace> letGo_;
  bool cutOffWritesRemoved_ = false;  // in the shared folder, once
  size_t mostHeld_ = 0;               // since the memory was last given back
  struct Pending {
    bool handOver = false;  // the terminal page's key, else a form of the test
    std::string body;
  };
  std::map<lws*, Pending> bodies_;  // POSTs being received
};

}  // namespace temprix::web
