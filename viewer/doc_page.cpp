#include "viewer/doc_page.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <ostream>

#include "platform/file_error.h"
#include "viewer/help_screen.h"
#include "viewer/key_or_mouse.h"
#include "viewer/page_select.h"
#include "viewer/page_view.h"
#include "viewer/viewer_palette.h"

namespace temprix {

namespace {

// Opens a file for reading in blocks; nothing when it cannot be opened (or is a folder).
std::optional<std::ifstream> OpenForReading(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  return in;
}

// A path as the user's shell gave it is tried first; a DOS name (as TEMPRIX passes
// ADDINFO.DOC, or one with backslashes and a drive) is then found the DOS way.
std::optional<std::ifstream> OpenDocument(const DosFiles& files, const std::string& name) {
  std::error_code ec;
  if (!name.empty() && std::filesystem::exists(name, ec)) return OpenForReading(name);
  try {
    return OpenForReading(files.ToHost(name));
  } catch (const FileError&) {
    return std::nullopt;  // a drive with no host folder
  }
}

// The size of a file opened for reading, or 0 when it cannot be told (a pipe).
std::size_t SizeOf(std::ifstream& in) {
  in.seekg(0, std::ios::end);
  std::streamoff end = in.tellg();
  in.clear();
  in.seekg(0, std::ios::beg);
  in.clear();
  return end > 0 ? static_cast<std::size_t>(end) : 0;
}

// The colours from TEMPRIX.CFG in the current folder (its name in any case), or nothing
// when it cannot be opened.
std::optional<ViewerColors> ReadConfigurationFile(const DosFiles& files) {
  std::optional<std::ifstream> config = OpenForReading(files.ToHost("temprix.cfg"));
  if (!config) return std::nullopt;
  TextModeReader text = TextModeReader::Of(*config);
  return ReadViewerColors(text);
}

}  // namespace

std::variant<OpenedDocument, int> StartDocPage(const DosFiles& files,
                                               const std::vector<std::string>& args,
                                               std::ostream& out) {
  std::optional<ViewerColors> colors = ReadConfigurationFile(files);
  if (!colors) {
    out << "ERROR --- Can't find TEMPRIX.CFG\n\n\n\n\n " << std::flush;
    return 0;
  }

  if (args.size() != 1) {
    out << "Usage:  DOCPAGE filename.ext\n" << std::flush;
    return 1;
  }
  std::optional<std::ifstream> file = OpenDocument(files, args[0]);
  if (!file) {
    out << "Can't open file\n" << std::flush;
    return 1;
  }
  try {
    return OpenedDocument{*colors, args[0], std::move(*file), Document()};
  } catch (const std::bad_alloc&) {
    out << "Couldn't allocate string address list\n" << std::flush;
    return 1;
  }
}

int ShowDocPage(Host& host, OpenedDocument opened) {
  using namespace viewer_key;
  TextScreen& screen = host.Screen();
  ViewerPalette palette(opened.colors);
  palette.Probe(screen);
  DrawLoadingScreen(screen, palette, opened.name);
  host.Present();

  // The first page goes up as soon as its lines are in; the rest is read before the first
  // key is taken, so every key finds the whole document loaded.
  Document& document = opened.document;
  {
    std::size_t size = SizeOf(opened.file);
    TextModeReader text = TextModeReader::Of(opened.file);
    document.Load(text, size, kPageLines);
    if (!document.Complete()) {
      DrawPage(screen, palette, document, 0);
      host.Present();
      document.Load(text);
    }
  }
  opened.file.close();

  const auto lineCount = static_cast<long long>(document.LineCount());
  long long topLine = 0;
  KeyOrMouseReader reader;
  for (;;) {
    DrawPage(screen, palette, document, topLine);
    int key = reader.Read(host);
    bool leftHeld = KeyOrMouseReader::LeftButtonHeld(host.Mouse());
    if (key == kEsc || key == 'X' || key == 'x') break;
    switch (key) {
      case 'H':
      case 'h':
        ShowHelpScreen(host);
        break;
      case 'P':
      case 'p':
        topLine = AskForPage(host, palette);
        break;
      case kHome:
        topLine = 0;
        break;
      case kEnd:
        topLine = lineCount;
        break;
      case kPgUp:
        topLine -= kPageLines;
        break;
      case kPgDn:
        topLine += kPageLines;
        break;
      // The arrows page only with the left button held: that is how a mouse drag pages.
      case kUp:
        if (leftHeld) topLine -= kPageLines;
        break;
      case kDown:
        if (leftHeld) topLine += kPageLines;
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

int RunDocPage(Host& host, const std::vector<std::string>& args, std::ostream& out) {
  auto started = StartDocPage(host.Files(), args, out);
  if (const int* exitCode = std::get_if<int>(&started)) return *exitCode;
  return ShowDocPage(host, std::move(std::get<OpenedDocument>(started)));
}

}  // namespace temprix
