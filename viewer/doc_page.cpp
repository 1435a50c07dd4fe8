#include "viewer/doc_page.h"

#include <filesystem>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/host_error.h"
#include "viewer/help_screen.h"
#include "viewer/key_or_mouse.h"
#include "viewer/page_search.h"
#include "viewer/page_select.h"
#include "viewer/page_view.h"
#include "viewer/viewer_palette.h"

namespace temprix {

namespace {

constexpr std::string_view kCutMessage = "Only the first 99999 lines are shown";

// A path as the user's shell gave it is tried first; a DOS name (as TEMPRIX passes
// ADDINFO.DOC, or one with backslashes and a drive) is then found the DOS way.
std::optional<InputFile> OpenDocument(const DosFiles& files, const std::string& name) {
  std::error_code ec;
  if (!name.empty() && std::filesystem::exists(name, ec)) return InputFile::Open(name);
  try {
    return InputFile::Open(files.ToHost(name));
  } catch (const HostError&) {
    return std::nullopt;  // a drive with no host folder
  }
}

// The colours from TEMPRIX.CFG in the current folder (its name in any case), or nothing
// when it cannot be opened.
std::optional<ViewerColors> ReadConfigurationFile(const DosFiles& files) {
  std::optional<InputFile> config = InputFile::Open(files.ToHost("temprix.cfg"));
  if (!config) return std::nullopt;
  TextModeReader text = TextModeReader::Of(*config);
  return ReadViewerColors(text);
}

}  // namespace

std::variant<OpenedDocument, int> StartDocPage(const DosFiles& files,
                                               const std::vector<std::string>& args,
                                               std::string& out, const std::string& openAs) {
  std::optional<ViewerColors> colors = ReadConfigurationFile(files);
  if (!colors) {
    out += "ERROR --- Can't find TEMPRIX.CFG\n\n\n\n\n ";
    return 0;
  }

  if (args.size() != 1) {
    out += "Usage:  DOCPAGE filename.ext\n";
    return 1;
  }
  std::optional<InputFile> file = OpenDocument(files, openAs.empty() ? args[0] : openAs);
  if (!file) {
    out += "Can't open file\n";
    return 1;
  }
  try {
    return OpenedDocument{*colors, args[0], std::move(*file), Document()};
  } catch (const std::bad_alloc&) {
    out += "Couldn't allocate string address list\n";
    return 1;
  }
}

int ShowDocPage(Host& host, OpenedDocument opened) {
  using namespace viewer_key;
  TextScreen& screen = host.Screen();
  ViewerPalette palette(opened.colors);
  palette.Probe(screen);
  // The bars take the rows the window shows, and follow it when it changes.
  PageRows rows = PageRows::For(host.Display().ShownRows());
  DrawLoadingScreen(screen, palette, opened.name, rows);
  host.Present();

  // The first page goes up as soon as its lines are in; the rest is read before the first
  // key is taken, so every key finds the whole document loaded. Between the two the terminal
  // gets a moment (a millisecond at most, less when a key comes) to take the page: loading
  // straight on would keep the processor from a terminal that shares it, and the page could
  // show only once the whole document is in.
  Document& document = opened.document;
  {
    std::size_t size = opened.file.Size();
    TextModeReader text = TextModeReader::Of(opened.file);
    document.Load(text, size, static_cast<std::size_t>(rows.lines));
    if (!document.Complete()) {
      DrawPage(screen, palette, document, 0, rows);
      host.Pump(Millis(1));
      document.Load(text);
    }
  }
  opened.file.Close();

  const auto lineCount = static_cast<long long>(document.LineCount());
  long long topLine = 0;
  KeyOrMouseReader reader;
  PageSearch search(opened.name, rows);
  // A document cut at the line limit says so until the first key.
  bool sayCut = document.Cut();
  for (;;) {
    if (PageRows now = PageRows::For(host.Display().ShownRows()); now != rows) {
      rows = now;
      search.SetRows(rows);
      DrawBars(screen, palette, opened.name, rows);
    }
    DrawPage(screen, palette, document, topLine, rows);
    search.ShowOutcome(host, palette, document, topLine);
    if (sayCut) ShowOnKeyLine(screen, palette, kCutMessage, rows);
    int key = reader.Read(host);
    if (std::exchange(sayCut, false)) DrawKeyLine(screen, palette, opened.name, rows);
    bool leftHeld = KeyOrMouseReader::LeftButtonHeld(host.Mouse());
    if (key == kEsc || key == 'X' || key == 'x') break;
    switch (key) {
      case 'H':
      case 'h':
        ShowHelpScreen(host);
        break;
      case 'P':
      case 'p':
        topLine = AskForPage(host, palette, kPageLines);
        break;
      case '/':
      case '?':
      case 'n':
      case 'N':
        topLine = search.OnKey(host, palette, document, topLine, key);
        break;
      case kHome:
        topLine = 0;
        break;
      case kEnd:
        topLine = lineCount;
        break;
      case kPgUp:
        topLine -= rows.lines;
        break;
      case kPgDn:
        topLine += rows.lines;
        break;
      // The arrows page only with the left button held: that is how a mouse drag pages.
      case kUp:
        if (leftHeld) topLine -= rows.lines;
        break;
      case kDown:
        if (leftHeld) topLine += rows.lines;
        break;
      default:
        break;  // the page is drawn again
    }
    topLine = ClampTopLine(topLine, lineCount);
  }

  screen.SetCursorShape(CursorShape::Underline);
  screen.Cls();
  host.Present();
  return 0;
}

int RunDocPage(Host& host, const std::vector<std::string>& args, std::string& out) {
  auto started = StartDocPage(host.Files(), args, out);
  if (const int* exitCode = std::get_if<int>(&started)) return *exitCode;
  return ShowDocPage(host, std::move(std::get<OpenedDocument>(started)));
}

}  // namespace temprix
