/*
 * Works out how to drive the terminal in stages, each refining one TerminalProfile. The process
 * environment gives a first guess, then the terminfo entry and the terminal's own replies correct
 * it in place. Both corrections need a profile already built from the environment, but they touch
 * different fields, so neither depends on the other. Nothing here reads or writes the terminal:
 * the query is handed out as bytes and the replies come in as bytes.
 */
#include "platform/terminal_profile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace temprix {

namespace {

std::string Env(const char* name) {
  // An unset variable reads the same as an empty one, since a null pointer cannot become a
  // std::string.
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Terminals that speak UTF-8 whatever the locale says.
bool KnownUtf8Terminal(std::string_view term) {
  for (std::string_view t :
       {"xterm-kitty", "alacritty", "foot", "wezterm", "contour", "xterm-ghostty"}) {
    if (StartsWith(term, t)) return true;
  }
  return false;
}

}  // namespace

TerminalEnvironment TerminalEnvironment::FromProcess() {
  TerminalEnvironment env;
  env.term = Env("TERM");
  env.colorTerm = Env("COLORTERM");
  // The first non-empty value wins, so an empty LC_ALL falls through to LC_CTYPE.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    env.locale = Env(name);
    if (!env.locale.empty()) break;
  }
  env.noColor = !Env("NO_COLOR").empty();
  env.mouse = Env("TEMPRIX_MOUSE");
  env.escDelay = Env("ESCDELAY");
  return env;
}

TerminalProfile ProfileFromEnvironment(const TerminalEnvironment& env, bool onTty) {
  TerminalProfile p;
  std::string term = Lower(env.term);
  std::string colorTerm = Lower(env.colorTerm);
  bool dumb = term.empty() || term == "dumb";

  if (env.noColor || dumb) {
    p.depth = ColorDepth::None;
  } else if (colorTerm == "truecolor" || colorTerm == "24bit" ||
             term.find("-direct") != std::string::npos) {
    p.depth = ColorDepth::TrueColor;
  } else if (term.find("256color") != std::string::npos) {
    p.depth = ColorDepth::Xterm256;
  } else {
    p.depth = ColorDepth::Ansi16;
  }

  std::string locale = Lower(env.locale);
  bool utf8 = locale.find("utf-8") != std::string::npos ||
              locale.find("utf8") != std::string::npos || KnownUtf8Terminal(term);
  p.unicode = utf8 && !dumb;
  p.utf8Input = utf8;
  p.mouse = onTty && !dumb && Lower(env.mouse) != "off";
  // The Linux console has its own cursor-size sequence and no DECSCUSR.
  p.cursorShapes = !dumb && term != "linux";

  int delay = 0;
  const std::string& d = env.escDelay;
  auto [ptr, ec] = std::from_chars(d.data(), d.data() + d.size(), delay);
  // The whole string must be a number that fits an int, else the default delay stays: "50ms" is
  // ignored, "9000" becomes 5000 and "-5" becomes 0.
  if (!d.empty() && ec == std::errc() && ptr == d.data() + d.size()) {
    p.escDelay = Millis(std::clamp(delay, 0, 5000));
  }
  return p;
}

void ApplyTerminfo(TerminalProfile& profile, const std::optional<TerminfoCaps>& caps) {
  if (!caps) return;
  profile.backColorErase = caps->backColorErase;
  constexpr int kXtermColors = 256;
  // Only Ansi16 is raised, so None survives even where the entry counts 256 colours.
  if (profile.depth == ColorDepth::Ansi16 && caps->colors >= kXtermColors) {
    profile.depth = ColorDepth::Xterm256;
  }
}

std::string_view TerminalQuery() {
  // CR, U+FFFD, where is the cursor; CR and erase the line again; device attributes;
  // device status. U+FFFD is of ambiguous width like the box characters, and its bytes
  // are all printable in Latin-1 (no C1 control that would swallow the queries).
  return "\r\xEF\xBF\xBD\x1b[6n\r\x1b[K\x1b[c\x1b[5n";
}

QueryAnswers ParseQueryAnswers(std::string_view bytes) {
  QueryAnswers a;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\x1b' || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      a.rest.push_back(bytes[i++]);
      continue;
    }
    // ESC [ [?] params final
    std::size_t j = i + 2;
    bool priv = j < bytes.size() && bytes[j] == '?';
    if (priv) ++j;
    std::vector<int> params;
    // -1 means no digit seen yet: ";5" gives 0 and 5, while "5;" gives just 5.
    int value = -1;
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
      if (bytes[j] == ';') {
        params.push_back(std::max(value, 0));
        value = -1;
      } else {
        // The cap keeps a long run of digits from overflowing the int.
        value = std::min(std::max(value, 0) * 10 + (bytes[j] - '0'), 100000);
      }
      ++j;
    }
    if (value >= 0) params.push_back(value);
    char final = j < bytes.size() ? bytes[j] : '\0';
    bool answer = false;
    if (priv && final == 'c') {
      answer = true;
      a.sixel =
          std::find(params.begin() + (params.empty() ? 0 : 1), params.end(), 4) != params.end();
    } else if (!priv && final == 'R' && params.size() == 2 && !a.probeWidth) {
      answer = true;
      // The probe starts at column 1, so a cursor reported at column 2 means a width of 1.
      a.probeWidth = params[1] - 1;
    } else if (!priv && final == 'n' && params.size() == 1) {
      answer = true;
      a.finished = true;
    }
    if (answer) {
      i = j + 1;
    } else {
      // Only the Esc is passed on here; the bytes after it are scanned again as ordinary input,
      // which keeps typed sequences, and ones cut off at the end, whole and in order.
      a.rest.push_back(bytes[i++]);
    }
  }
  return a;
}

void ApplyQueryAnswers(TerminalProfile& profile, const QueryAnswers& answers) {
  profile.sixel = answers.sixel;
  if (!answers.probeWidth) return;
  switch (*answers.probeWidth) {
    case 1:
      profile.unicode = profile.utf8Input = true;
      break;
    case 2:  // UTF-8, but box characters would be drawn two cells wide
      profile.unicode = false;
      profile.utf8Input = true;
      break;
    // Without UTF-8 each of the probe's three bytes is drawn as its own character.
    case 3:
      profile.unicode = profile.utf8Input = false;
      break;
    default:
      break;
  }
}

}  // namespace temprix
