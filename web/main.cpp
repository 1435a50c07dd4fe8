// temprix-web: TEMPRIX for web browsers, a session per tab.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_directory.h"
#include "platform/program_info.h"
#include "web/access_token.h"
#include "web/facilitator_access.h"
#include "web/server_options.h"
#include "web/web_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using temprix::web::ParsedOptions;

fs::path OwnFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

// The program directory when none is given, chosen as the other programs choose theirs:
// installed, the user's own, which reaches the page's files through its links.
fs::path DefaultRoot() {
  temprix::EnteredProgramDirectory entered = temprix::EnterProgramDirectory("TEMPRIX.DAT", true);
  if (!entered.trouble.empty()) std::fprintf(stderr, "temprix-web: %s\n", entered.trouble.c_str());
  return entered.folder;
}

std::string UrlHost(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

int Serve(temprix::web::ServerOptions options) {
  temprix::web::ServerSetup setup;
  setup.root = fs::absolute(options.root.empty() ? DefaultRoot() : options.root);
  setup.assets = setup.root / "web";
  setup.program = setup.root / "temprix";
  // Installed, TEMPRIX is beside temprix-web rather than in the program directory.
  if (::access(setup.program.c_str(), X_OK) != 0) setup.program = OwnFolder() / "temprix";
  if (::access(setup.program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "temprix-web: no TEMPRIX in %s (give the program directory with --root)\n",
                 setup.root.c_str());
    return 1;
  }
  if (!fs::exists(setup.assets / "index.html")) {
    std::fprintf(stderr, "temprix-web: the page's files are missing from %s (run make build)\n",
                 setup.assets.c_str());
    return 1;
  }
  temprix::web::TokenChoice chosen =
      temprix::web::ChooseToken(options, std::getenv(temprix::web::kTokenVariable));
  if (!chosen.error.empty()) {
    std::fprintf(stderr, "temprix-web: %s\n", chosen.error.c_str());
    return 2;
  }
  if (!options.noToken)
    setup.token = chosen.token ? *chosen.token : temprix::web::MakeAccessToken();
  const std::string token = setup.token;
  const char* fromEnvironment = std::getenv("TEMPRIX_WEB_FACILITATOR_TOKEN");
  temprix::web::FacilitatorTokenChoice facilitator = temprix::web::ChooseFacilitatorToken(
      {options.facilitatorToken, options.facilitatorTokenFile,
       fromEnvironment ? std::optional<std::string>(fromEnvironment) : std::nullopt},
      token);
  if (!facilitator.error.empty()) {
    std::fprintf(stderr, "temprix-web: %s\n", facilitator.error.c_str());
    return 2;
  }
  setup.facilitatorToken = facilitator.token.value_or("");
  for (char** e = environ; *e; ++e) setup.environment.emplace_back(*e);
  setup.options = options;

  // The stop signals are taken by the server's loop as events; no handler runs code in a
  // signal context. Blocked before anything else starts, and unblocked again in each
  // TEMPRIX it starts.
  sigset_t stops;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, sig);
  ::sigprocmask(SIG_BLOCK, &stops, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  // The test page reads the package's files by their DOS names, as TEMPRIX does in the
  // program directory; each TEMPRIX the server starts is given its own folder anyway.
  std::error_code inRoot;
  fs::current_path(setup.root, inRoot);
  if (inRoot) {
    std::fprintf(stderr, "temprix-web: cannot enter %s\n", setup.root.c_str());
    return 1;
  }
  temprix::web::WebServer server(std::move(setup));
  if (!temprix::web::IsLoopback(options.host)) {
    std::fprintf(stderr,
                 "temprix-web: warning: listening on %s, which other machines can reach; the "
                 "traffic is not encrypted. To serve beyond this machine, listen on 127.0.0.1 "
                 "and put a reverse proxy with TLS in front of it.\n",
                 options.host.c_str());
  }
  std::string base = "http://" + UrlHost(options.host) + ":" + std::to_string(server.Port());
  std::string url = base + "/";
  if (!token.empty()) url += "?token=" + token;
  std::printf("%s\n", url.c_str());
  if (facilitator.token) {
    std::printf("facilitator: %s/facilitator?token=%s\n", base.c_str(), facilitator.token->c_str());
  }
  std::fflush(stdout);
  server.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  ParsedOptions parsed = temprix::web::ParseServerOptions(args);
  switch (parsed.kind) {
    case ParsedOptions::Kind::Help:
      std::fputs(std::string(temprix::web::HelpText()).c_str(), stdout);
      return 0;
    case ParsedOptions::Kind::Version:
      std::fputs(temprix::VersionText("temprix-web").c_str(), stdout);
      return 0;
    case ParsedOptions::Kind::Error:
      std::fprintf(stderr, "temprix-web: %s (see --help)\n", parsed.error.c_str());
      return 2;
    case ParsedOptions::Kind::Run:
      break;
  }
  try {
    return Serve(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "temprix-web: %s\n", e.what());
    return 1;
  }
}
