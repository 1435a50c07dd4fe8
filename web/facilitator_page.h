#pragma once
#include <libwebsockets.h>
#include <functional>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/paper.h"

namespace temprix::web {

struct FacilitatorView;

// The facilitator's page under /facilitator: the saved tests of the takers' data folders,
// the tests in progress, the group's composition, the downloads and the deletion of a
// test. It reads the folders and files only; it starts no TEMPRIX and holds no session.
// Every answer carries Cache-Control: no-store, since it holds the takers' results.
class FacilitatorPage {
 public:
  struct Setup {
    std::filesystem::path root;
    bool privateData = false;
    std::string token;  // the facilitator's, never empty
    int port = 0;       // for the cookie's name
    const std::vector<std::string>* environment = nullptr;
    // The server's Host rule, the same for every page it serves.
    std::function<bool(lws*)> hostAllowed;
  };
  explicit FacilitatorPage(Setup setup);

  // Whether this event is the page's: a request for one of its paths, or the rest of an
  // exchange it began.
  bool Takes(lws* wsi, lws_callback_reasons reason, const void* in) const;
  int OnEvent(lws* wsi, lws_callback_reasons reason, void* in, size_t len);

 private:
  struct Answer {
    unsigned status = HTTP_STATUS_OK;
    std::string type = "text/html; charset=utf-8";
    std::string body;
    std::string download;  // a file name: sent as an attachment
    bool setCookie = false;
  };
  struct Exchange {
    std::string path;
    bool post = false;
    bool hostAllowed = false;
    bool authorised = false;
    bool tokenInQuery = false;
    std::string body;     // a POST's form
    std::string pending;  // what is left to send
    bool answered = false;
  };

  int OnRequest(lws* wsi, const char* path);
  // What a request that may not have the page is answered: nothing for one that may.
  std::optional<Answer> Refusal(const Exchange& x) const;
  Answer Answered(const Exchange& x) const;  // Get or Post, or why it failed
  Answer Get(const Exchange& x) const;
  Answer Post(const Exchange& x) const;
  int Send(lws* wsi, Exchange& x, Answer answer);
  int OnWritable(lws* wsi);
  FacilitatorView View() const;

  Setup setup_;
  Paper paper_;
  std::string formToken_;
  std::map<lws*, Exchange> exchanges_;
};

}  // namespace temprix::web
