// The server's rules on their own: the command line, the access token, what a request may
// name, the Origin and browser-key checks, the input budget and the messages of the page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "web/access_token.h"
#include "web/input_budget.h"
#include "web/request_rules.h"
#include "web/server_options.h"
#include "web/wire_protocol.h"

namespace temprix::web {
namespace {

// The words come without the program's name. The vector is gone on return, but the characters it
// views belong to the caller's literals or strings, which must live as long as the result is read.
ParsedOptions Parse(std::vector<std::string_view> args) {
  return ParseServerOptions(args);
}

TEST(ServerOptions, DefaultsAndEveryOption) {
  ParsedOptions d = Parse({});
  // An ASSERT, since the options mean something only for Run; the checks below would otherwise
  // report noise.
  ASSERT_EQ(d.kind, ParsedOptions::Kind::Run);
  EXPECT_EQ(d.options.host, "127.0.0.1");
  EXPECT_EQ(d.options.port, 8437);
  EXPECT_EQ(d.options.maxSessions, 16);
  EXPECT_EQ(d.options.idleMinutes, 30);
  EXPECT_FALSE(d.options.privateData || d.options.noToken || d.options.allowSetup);
  EXPECT_FALSE(d.options.token);

  // One line with all these options shows that none disturbs another. Port 0 is a valid choice
  // here: by the sockets' custom the system then picks a free port.
  ParsedOptions all =
      Parse({"--listen", "[::1]:0", "--root", "/srv/temprix", "--private", "--max-sessions", "32",
             "--idle-minutes", "5", "--token", "abcdefghijklmnop", "--allow-setup"});
  ASSERT_EQ(all.kind, ParsedOptions::Kind::Run) << all.error;
  // The brackets only part the address from the port and are not kept: "[::1]:0" becomes host
  // "::1" and port 0.
  EXPECT_EQ(all.options.host, "::1");
  EXPECT_EQ(all.options.port, 0);
  EXPECT_EQ(all.options.root, "/srv/temprix");
  EXPECT_TRUE(all.options.privateData && all.options.allowSetup);
  EXPECT_EQ(all.options.maxSessions, 32);
  EXPECT_EQ(all.options.idleMinutes, 5);
  EXPECT_EQ(all.options.token.value_or(""), "abcdefghijklmnop");

  for (std::string_view localhost : {"localhost:8000", ":8000"}) {
    ParsedOptions p = Parse({"--listen", localhost});
    EXPECT_EQ(p.options.host, "127.0.0.1") << localhost;
    EXPECT_EQ(p.options.port, 8000) << localhost;
  }

  EXPECT_EQ(Parse({"--help"}).kind, ParsedOptions::Kind::Help);
  EXPECT_EQ(Parse({"--version"}).kind, ParsedOptions::Kind::Version);
}

TEST(ServerOptions, RefusedCommandLines) {
  // Each row breaks one rule. 65536 is one more than a 16-bit port holds, and "::1:8437" is itself
  // a valid IPv6 address, so its last group cannot be told from a port. The token with spaces is
  // longer than the accepted "abcdefghijklmnop", so its length is not what refuses it.
  const std::vector<std::vector<std::string_view>> refused = {
      {"--listen"},
      {"--listen", "127.0.0.1"},  // no port
      {"--listen", "127.0.0.1:65536"},
      {"--listen", "::1:8437"},        // IPv6 needs brackets
      {"--listen", "example.org:80"},  // names other than localhost are not resolved
      {"--max-sessions", "0"},
      {"--max-sessions", "many"},
      {"--idle-minutes", "-1"},
      {"--token", "short"},
      {"--token", "has spaces in it, too many"},
      {"--token", "abcdefghijklmnop", "--no-token"},
      {"--no-token", "--listen", "0.0.0.0:8437"},  // no token beyond this machine
      {"--no-token", "--listen", "192.168.1.2:8437"},
      {"--frobnicate"},
  };
  for (const auto& args : refused) {
    std::string line;
    // The joined words go into the trace, because the checks below have no message to tell which
    // row failed.
    for (auto a : args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    ParsedOptions p = Parse(args);
    EXPECT_EQ(p.kind, ParsedOptions::Kind::Error);
    EXPECT_FALSE(p.error.empty());
  }
  // Without a token on loopback addresses only.
  for (std::string_view host : {"127.0.0.1:1", "127.8.9.10:1", "[::1]:1", "localhost:1", ":1"}) {
    SCOPED_TRACE(host);
    // All of 127.x.x.x counts as loopback, not just 127.0.0.1. The last two hosts pass because
    // they are stored as 127.0.0.1.
    EXPECT_EQ(Parse({"--no-token", "--listen", host}).kind, ParsedOptions::Kind::Run);
  }
}

TEST(ServerOptions, AllowedHostsAndTheTokenFile) {
  ParsedOptions p = Parse({"--allow-host", "tests.example.org", "--allow-host", "[fd00::1]",
                           "--token-file", "/run/secret"});
  ASSERT_EQ(p.kind, ParsedOptions::Kind::Run) << p.error;
  // A repeated option adds to the list in the order given. Here the brackets of an IPv6 host stay,
  // unlike those of --listen.
  EXPECT_EQ(p.options.allowedHosts, (std::vector<std::string>{"tests.example.org", "[fd00::1]"}));
  // Parsing keeps just the path. This test makes no such file; one that cannot be read is reported
  // later, by ChooseToken.
  EXPECT_EQ(p.options.tokenFile, "/run/secret");
  for (std::vector<std::string_view> args : std::vector<std::vector<std::string_view>>{
           {"--allow-host"},
           {"--allow-host", ""},
           {"--allow-host", "tests.example.org:443"},  // any port is taken; none is named
           {"--allow-host", "a/b"},
           {"--token-file"},
           {"--no-token", "--token-file", "/run/secret"}}) {
    EXPECT_EQ(Parse(args).kind, ParsedOptions::Kind::Error) << args.back();
  }
}

// The token comes from --token, then --token-file, then the variable: the first given wins.
TEST(ServerOptions, TheTokensSourcesInTheirOrder) {
  // The process id in the name keeps two test runs at the same time from writing each other's
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("temprix-token-" + std::to_string(::getpid()));
  // The unnamed stream is destroyed at the end of the statement, so the file is flushed and closed
  // before ChooseToken reads it. The second line must not become part of the token.
  std::ofstream(file, std::ios::binary) << "fromthefile-0123456789\nsecond line\n";
  // The cases hold views of this string, so it needs a name and must outlive the loop; a view of
  // the temporary from string() would dangle.
  const std::string name = file.string();
  struct Case {
    std::vector<std::string_view> args;
    const char* variable;
    std::string token;  // empty: none given (one is made), or --no-token
  } cases[] = {
      {{"--token", "fromtheline-0123456789", "--token-file", name},
       "fromthevariable-0123",
       "fromtheline-0123456789"},
      {{"--token-file", name}, "fromthevariable-0123", "fromthefile-0123456789"},
      {{}, "fromthevariable-0123", "fromthevariable-0123"},
      {{}, nullptr, ""},
      {{"--no-token"}, "fromthevariable-0123", ""},
  };
  for (const Case& c : cases) {
    ParsedOptions p = Parse(c.args);
    ASSERT_EQ(p.kind, ParsedOptions::Kind::Run) << p.error;
    // The variable's value is passed in, with nullptr for one that is not set, so the test never
    // touches the real environment.
    TokenChoice choice = ChooseToken(p.options, c.variable);
    EXPECT_TRUE(choice.error.empty()) << choice.error;
    // An absent token compares as "". With --no-token the result stays absent even though the
    // variable holds a good one.
    EXPECT_EQ(choice.token.value_or(""), c.token);
  }
  // Opening the stream again empties the file first, so nothing of the earlier, longer token is
  // left.
  std::ofstream(file, std::ios::binary) << "short\r\n";
  EXPECT_FALSE(ChooseToken(Parse({"--token-file", name}).options, nullptr).error.empty());
  // The variable's value is held to the token rules as well: a bad one is an error, not passed
  // over in silence.
  EXPECT_FALSE(ChooseToken(Parse({}).options, "has spaces in it, many").error.empty());
  std::filesystem::remove(file);
  // With no option and no variable a missing token is no error, as the table shows, so this error
  // can come only from the file that is gone. A named file that cannot be read must not lead to a
  // start without it.
  EXPECT_FALSE(ChooseToken(Parse({"--token-file", name}).options, nullptr).error.empty());
}

TEST(ServerOptions, LoopbackAddresses) {
  struct Case {
    std::string_view host;
    bool loopback;
  } cases[] = {{"127.0.0.1", true}, {"127.255.0.1", true}, {"::1", true},
               {"localhost", true}, {"0.0.0.0", false},    {"::", false},
               {"10.0.0.1", false}, {"128.0.0.1", false},  {"::ffff:127.0.0.1", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsLoopback(c.host), c.loopback) << c.host;
}

TEST(AccessToken, FreshTokensAreLongHexAndNeverRepeat) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string t = MakeAccessToken();
    // 48 hex digits are 24 bytes, or 192 bits. Hex digits also need no escaping in a query or a
    // cookie.
    ASSERT_EQ(t.size(), 48u);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
    // insert reports false for a value already in the set. A hundred draws would show a constant
    // or a generator seeded alike on each call.
    EXPECT_TRUE(seen.insert(t).second);
  }
}

TEST(AccessToken, OnlyTheWholeTokenMatches) {
  const std::string token = "d1373dc04ad598b97b77f8401c8d13dd";
  // The given value is a std::string with a stated length, so that the last row can carry a NUL:
  // it has the token's 32 bytes and differs in the final one alone.
  struct Case {
    std::string given;
    bool equal;
  } cases[] = {
      {token, true},
      {token.substr(0, 31), false},  // a prefix
      {token + "0", false},          // longer
      {"", false},
      {"D1373dc04ad598b97b77f8401c8d13dd", false},  // case counts
      {"d1373dc04ad598b97b77f8401c8d13de", false},  // the last character
      {std::string("d1373dc04ad598b97b77f8401c8d13d\0", 32), false},
  };
  for (const Case& c : cases) EXPECT_EQ(TokensEqual(token, c.given), c.equal) << c.given;
  EXPECT_FALSE(TokensEqual("", ""));  // no token is never a match
}

TEST(AccessToken, QueryAndCookieValues) {
  // The "-" stands for an absent value, which keeps it apart from one that is present but empty,
  // as in "token=".
  EXPECT_EQ(QueryValue("token=abc", "token").value_or("-"), "abc");
  // A leading "?" is skipped and the value is decoded: %2D becomes "-" and "+" a space.
  EXPECT_EQ(QueryValue("?key=1&token=a%2Db+c", "token").value_or("-"), "a-b c");
  // The name must match from its start, so "xtoken" is not taken for "token".
  EXPECT_EQ(QueryValue("xtoken=1&token=2", "token").value_or("-"), "2");
  EXPECT_EQ(QueryValue("token=", "token").value_or("-"), "");
  EXPECT_FALSE(QueryValue("key=1", "token"));
  // A broken escape makes the whole value absent; it is not handed on half decoded.
  EXPECT_FALSE(QueryValue("token=%4", "token"));  // malformed escape
  EXPECT_FALSE(QueryValue("token=%zz", "token"));
  EXPECT_FALSE(QueryValue("token", "token"));

  // Browsers do not keep cookies apart by port, so two servers on one host are sent each other's.
  // The port in the cookie's name tells them apart.
  const std::string cookies = "theme=dark; temprix_token_8437=T1; temprix_token_9000=T2";
  EXPECT_EQ(CookieValue(cookies, TokenCookieName(8437)).value_or("-"), "T1");
  EXPECT_EQ(CookieValue(cookies, TokenCookieName(9000)).value_or("-"), "T2");
  EXPECT_FALSE(CookieValue(cookies, TokenCookieName(1234)));
  EXPECT_FALSE(CookieValue("", "a"));
}

TEST(RequestRules, OnlyKnownAssetsAreServed) {
  for (std::string_view path :
       {"/screens", "/page.js", "/page.css", "/xterm.js", "/xterm.css", "/addon-fit.js",
        "/addon-image.js", "/addon-webgl.js", "/screen-font.ttf"}) {
    const Asset* a = FindAsset(path);
    // The pointer is followed below, so a missing asset has to end the test here.
    ASSERT_NE(a, nullptr) << path;
    // Without a slash in its file name, an asset cannot lead out of the folder it is served from.
    EXPECT_EQ(a->fileName.find('/'), std::string_view::npos);
  }
  // A path matches whole and in its exact case or not at all; nothing is tidied first, so a
  // doubled or trailing slash is enough to miss.
  for (std::string_view path :
       {"", "/", "/index.html/..", "/../TEMPRIX.CFG", "/DATA/SMITH.TST", "//page.js", "/page.js/",
        "/PAGE.JS", "/web/page.js", "/temprix", "/%2e%2e/etc/passwd"}) {
    EXPECT_EQ(FindAsset(path), nullptr) << path;
  }
}

TEST(RequestRules, OriginMustBeThisHost) {
  struct Case {
    std::string_view origin, host;
    bool allowed;
  } cases[] = {
      {"http://127.0.0.1:8437", "127.0.0.1:8437", true},
      {"https://tests.example.org", "tests.example.org", true},  // behind a TLS proxy
      {"http://LOCALHOST:8437", "localhost:8437", true},
      {"http://127.0.0.1:8438", "127.0.0.1:8437", false},  // another port's page
      {"http://evil.example", "127.0.0.1:8437", false},
      {"http://127.0.0.1:8437.evil.example", "127.0.0.1:8437", false},
      {"null", "127.0.0.1:8437", false},  // a file or sandboxed page
      {"", "127.0.0.1:8437", false},
      {"http://127.0.0.1:8437", "", false},
      {"ws://127.0.0.1:8437", "127.0.0.1:8437", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OriginAllowed(c.origin, c.host), c.allowed) << c.origin << " for " << c.host;
  }
}

// Without a token, only this server's own names pass; a page on another name that resolves
// to this machine gets nowhere. With a token, the token guards.
TEST(RequestRules, TheDoorChecksTheHostWithoutATokenAndTheTokenWithOne) {
  // The last member is the token, and an empty one means that none is asked for.
  const DoorRules open{"127.0.0.1", 8437, {"tests.example.org"}, ""};
  const DoorRules open6{"::1", 8437, {}, ""};
  const DoorRules guarded{"127.0.0.1", 8437, {"tests.example.org"}, "secret-token-0123"};
  struct Case {
    // The rows refer to the rules above without copying them, so those must outlive the table.
    const DoorRules& rules;
    std::string_view host, query, cookies;
    DoorVerdict verdict;
  } cases[] = {
      {open, "127.0.0.1:8437", "", "", DoorVerdict::Open},
      {open, "localhost:8437", "", "", DoorVerdict::Open},
      {open, "LocalHost:8437", "", "", DoorVerdict::Open},
      {open, "[::1]:8437", "", "", DoorVerdict::Open},
      {open6, "[::1]:8437", "", "", DoorVerdict::Open},
      {open, "tests.example.org", "", "", DoorVerdict::Open},  // a proxy's name, any port
      {open, "tests.example.org:443", "", "", DoorVerdict::Open},
      {open, "evil.example:8437", "", "", DoorVerdict::ForeignHost},  // DNS rebinding
      {open, "evil.example", "", "", DoorVerdict::ForeignHost},
      {open, "localhost:8438", "", "", DoorVerdict::ForeignHost},  // the port counts
      {open, "localhost", "", "", DoorVerdict::ForeignHost},       // port 80
      {open, "127.0.0.1:8437.evil.example", "", "", DoorVerdict::ForeignHost},
      {open, "localhost.:8437", "", "", DoorVerdict::ForeignHost},
      {open, "tests.example.org.evil:80", "", "", DoorVerdict::ForeignHost},
      {open, "localhost:", "", "", DoorVerdict::ForeignHost},
      {open, "localhost:x8437", "", "", DoorVerdict::ForeignHost},
      {open, "", "", "", DoorVerdict::ForeignHost},
      {open6, "[::2]:8437", "", "", DoorVerdict::ForeignHost},
      {guarded, "anything.example", "token=secret-token-0123", "", DoorVerdict::Open},
      {guarded, "127.0.0.1:8437", "", "temprix_token_8437=secret-token-0123", DoorVerdict::Open},
      {guarded, "127.0.0.1:8437", "", "", DoorVerdict::NoToken},
      {guarded, "tests.example.org", "token=wrong", "", DoorVerdict::NoToken},
      {guarded, "127.0.0.1:8437", "", "temprix_token_9000=secret-token-0123", DoorVerdict::NoToken},
  };
  for (const Case& c : cases) {
    // Without a token, "localhost" alone fails because it means port 80, not 8437, while an
    // allowed host passes with any port. With a token the host is not looked at, and either the
    // query or the cookie will do; the right value under port 9000's cookie name still fails.
    EXPECT_EQ(CheckDoor(c.rules, {c.host, c.query, c.cookies}), c.verdict)
        << c.host << " ? " << c.query << " ; " << c.cookies;
  }
}

TEST(RequestRules, BrowserKeys) {
  EXPECT_TRUE(ValidBrowserKey("0123456789abcdef0123456789abcdef"));
  // The key becomes the name of a folder under PRIVATE, so no slash or dot may get through. The
  // first keys are 0, 31 and 33 characters long; the last has the right 32, but one is a space.
  for (std::string_view key :
       {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
        "0123456789ABCDEF0123456789abcdef", "../../../../etc/passwd0123456789a",
        "0123456789abcdef 123456789abcdef"}) {
    EXPECT_FALSE(ValidBrowserKey(key)) << key;
  }
}

TEST(InputBudget, TypingPassesAndAFloodIsCut) {
  // The times are passed in, so the test needs no clock and no waiting.
  InputBudget budget(1000, 2000);  // 1000 bytes a second, 2000 at once
  // A burst up to the bucket passes, the byte beyond it does not.
  EXPECT_TRUE(budget.Take(2000, Millis(0)));
  // A refused Take must cost nothing: if this byte were kept as a debt, the 500 taken below would
  // find only 499.
  EXPECT_FALSE(budget.Take(1, Millis(0)));
  // It refills with time, never beyond the burst.
  EXPECT_TRUE(budget.Take(500, Millis(500)));
  // Half a second at 1000 bytes a second brought back 500 bytes, and the Take above used them all.
  EXPECT_FALSE(budget.Take(1, Millis(500)));
  // The 59.5 seconds since then would bring 59,500 bytes, but the bucket stops at 2000.
  EXPECT_TRUE(budget.Take(2000, Millis(60'000)));
  EXPECT_FALSE(budget.Take(1, Millis(60'000)));
  // A person typing ten keys a second for a minute never runs dry.
  InputBudget typing(1000, 2000);
  // Each step takes 12 bytes and the 100 ms between steps bring back up to 100, so the bucket is
  // full again every time.
  for (int i = 0; i < 600; ++i) EXPECT_TRUE(typing.Take(12, Millis(i * 100))) << i;
  // A message larger than the bucket never passes.
  EXPECT_FALSE(InputBudget(1000, 2000).Take(2001, Millis(0)));
}

TEST(WireProtocol, PageMessages) {
  // The first byte tells the kind of message, "h" or "k", and the rest is its content.
  auto parse = [](std::string_view bytes) {
    return ParsePageMessage(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  };
  auto hello = parse("h");
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->kind, PageMessage::Kind::Hello);
  EXPECT_EQ(hello->pixelWidth, 0);
  // The screen's size in pixels, when it is one a window can have.
  struct Size {
    // Both sides must lie within 80 to 16000. One bad side sets both to 0, as in "h960x16001", and
    // the message still counts as a Hello, so a strange size does not stop a session from
    // starting. 99999999999 does not fit a 32-bit int and must not wrap to a size that looks
    // valid.
    std::string_view message;
    int width, height;
  } sizes[] = {{"h960x600", 960, 600}, {"h80x80", 80, 80},        {"h16000x16000", 16000, 16000},
               {"h79x600", 0, 0},      {"h960x16001", 0, 0},      {"h960", 0, 0},
               {"h960x", 0, 0},        {"hx600", 0, 0},           {"h-960x600", 0, 0},
               {"h960x600x1", 0, 0},   {"h99999999999x600", 0, 0}};
  for (const Size& c : sizes) {
    auto m = parse(c.message);
    ASSERT_TRUE(m) << c.message;
    EXPECT_EQ(m->kind, PageMessage::Kind::Hello);
    EXPECT_EQ(m->pixelWidth, c.width) << c.message;
    EXPECT_EQ(m->pixelHeight, c.height) << c.message;
  }
  // These bytes are a terminal's mouse report. They come through unchanged, without the leading
  // "k".
  auto keys = parse("k\x1b[<0;10;5M");
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->kind, PageMessage::Kind::Keys);
  EXPECT_EQ(keys->bytes, "\x1b[<0;10;5M");
  EXPECT_FALSE(parse(""));
  EXPECT_FALSE(parse("k"));  // keys without a key
  EXPECT_FALSE(parse("x123"));
  // The limit counts the kind byte too: "k" and kMostMessageBytes - 1 letters just fit, and one
  // letter more is refused.
  EXPECT_TRUE(parse("k" + std::string(kMostMessageBytes - 1, 'a')));
  EXPECT_FALSE(parse("k" + std::string(kMostMessageBytes, 'a')));
}

TEST(WireProtocol, OnlyCuesGoOnToThePage) {
  struct Case {
    // A cue is two numbers with a colon between, cues are parted by one space, and a single
    // newline at the end is optional and dropped. One flaw refuses the whole message; no good part
    // of it is passed on.
    std::string_view message;
    const char* cue;  // nullptr: refused
  } cases[] = {
      {"1500:5 1700:5 1900:5\n", "1500:5 1700:5 1900:5"},
      {"0:500\n", "0:500"},
      {"440:1000", "440:1000"},
      {"", nullptr},
      {"\n", nullptr},
      {"1500:5 \n", nullptr},
      {"1500:\n", nullptr},
      {":5\n", nullptr},
      {"1500:5\n\n", nullptr},
      {"<script>\n", nullptr},
      {"123456:5\n", nullptr},  // beyond any speaker
  };
  for (const Case& c : cases) {
    auto got = CheckedCue(c.message);
    if (c.cue) {
      EXPECT_EQ(got.value_or("(refused)"), c.cue) << c.message;
    } else {
      EXPECT_FALSE(got) << c.message;
    }
  }
  std::string many;
  // Every cue here is well formed and no space is left at the end, so it is the amount that gets
  // the message refused.
  for (int i = 0; i < 33; ++i) many += (i ? " " : "") + std::string("100:1");
  EXPECT_FALSE(CheckedCue(many));
}

}  // namespace
}  // namespace temprix::web
