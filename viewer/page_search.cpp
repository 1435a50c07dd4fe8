#include "viewer/page_search.h"

#include <string>
#include <string_view>

#include "viewer/page_view.h"
#include "viewer/search_box.h"

namespace temprix {

namespace {

// Draws the occurrences on the page anew in the bar colours.
void MarkOccurrences(TextScreen& screen, ViewerPalette& palette, const Document& document,
                     long long topLine, const TextPattern& pattern, int pageLines) {
  palette.Bars(screen);
  for (int j = 0; j < pageLines; ++j) {
    const auto index = static_cast<std::size_t>(topLine + j);
    if (index >= document.LineCount()) break;
    const std::string_view line = document.Line(index);
    pattern.ForEachIn(line, [&](std::size_t start) {
      screen.Locate(j + 2, static_cast<int>(start) + 1);
      screen.Print(line.substr(start, pattern.Text().size()));
    });
  }
  palette.Page(screen);
}

// Waits until a key comes or the time is up, whichever is first; the key stays for the
// next reader.
void WaitForKeyOrTime(Host& host, Millis duration) {
  const Millis deadline = host.Time().Now() + duration;
  while (host.Keys().Empty()) {
    const Millis left = deadline - host.Time().Now();
    if (left <= Millis(0)) return;
    host.IdleFor(left);
  }
}

}  // namespace

long long PageSearch::OnKey(Host& host, ViewerPalette& palette, const Document& document,
                            long long topLine, int key) {
  if (key == '/' || key == '?') {
    const auto direction = key == '/' ? SearchDirection::Forward : SearchDirection::Backward;
    std::optional<std::string> text = AskForSearchText(host, palette, direction);
    if (!text) return topLine;  // cancelled: the last search stays what it was
    if (text->empty()) {
      // As in less, an empty text means the last one again, now in this direction.
      if (!last_) return topLine;
      last_->direction = direction;
      return Find(document, topLine, RepeatFrom(topLine), direction);
    }
    last_ = Search{TextPattern(*text), direction};
    hitLine_.reset();  // the last hit was of another text
    return Find(document, topLine, topLine, direction);
  }
  if (!last_) return topLine;  // n and N before any search
  const SearchDirection direction = key == 'n' ? last_->direction : Reversed(last_->direction);
  return Find(document, topLine, RepeatFrom(topLine), direction);
}

long long PageSearch::RepeatFrom(long long topLine) const {
  // Near the end the clamp can leave a hit below the top line; going on from the top line
  // would find that hit again and again, so a repeat goes on from the hit while the page
  // still shows it as the search left it.
  if (hitLine_ && topLine == hitTop_) return static_cast<long long>(*hitLine_);
  return topLine;
}

long long PageSearch::Find(const Document& document, long long topLine, long long from,
                           SearchDirection direction) {
  std::optional<std::size_t> hit =
      FindLine(document, last_->pattern, static_cast<std::size_t>(from), direction);
  if (!hit) {
    outcome_ = Outcome::NotFound;
    return topLine;
  }
  outcome_ = Outcome::Hit;
  hitLine_ = hit;
  hitTop_ =
      ClampTopLine(static_cast<long long>(*hit), static_cast<long long>(document.LineCount()));
  return hitTop_;
}

void PageSearch::ShowOutcome(Host& host, ViewerPalette& palette, const Document& document,
                             long long topLine) {
  TextScreen& screen = host.Screen();
  switch (outcome_) {
    case Outcome::None:
      return;
    case Outcome::Hit:
      MarkOccurrences(screen, palette, document, topLine, last_->pattern, rows_.lines);
      break;
    case Outcome::NotFound:
      ShowOnKeyLine(screen, palette, "Not found", rows_);
      WaitForKeyOrTime(host, kNotFoundShown);
      DrawKeyLine(screen, palette, fileName_, rows_);
      break;
  }
  outcome_ = Outcome::None;
}

}  // namespace temprix
