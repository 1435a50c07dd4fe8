#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core/document/document.h"
#include "platform/host.h"
#include "viewer/document_search.h"
#include "viewer/page_view.h"
#include "viewer/text_pattern.h"
#include "viewer/viewer_palette.h"

namespace temprix {

// Search in the display loop, as in less: / asks for a text and finds it below the top
// line, ? above it; n repeats the last search in its own direction, N in the other. A hit
// brings its line to the top of the page (as far as the clamp lets it) with every
// occurrence on the page marked; no hit leaves the page as it is and says so on the key
// line's row for a moment.
class PageSearch {
 public:
  static constexpr Millis kNotFoundShown{2000};

  explicit PageSearch(std::string fileName = {}, PageRows rows = {})
      : fileName_(std::move(fileName)), rows_(rows) {}
  // The window changed between 24 rows and more.
  void SetRows(PageRows rows) { rows_ = rows; }

  // Acts on one of search's keys (/, ?, n, N) with the page at topLine; returns the new top line.
  long long OnKey(Host& host, ViewerPalette& palette, const Document& document, long long topLine,
                  int key);

  // Called once the page is drawn, before the next key is read: marks the occurrences on the
  // page after a hit, or after a search that found nothing shows "Not found" until the
  // time is up or a key comes. Either only for the page drawn right after the search.
  void ShowOutcome(Host& host, ViewerPalette& palette, const Document& document, long long topLine);

 private:
  struct Search {
    TextPattern pattern;
    SearchDirection direction;
  };
  enum class Outcome { None, Hit, NotFound };

  long long Find(const Document& document, long long topLine, long long from,
                 SearchDirection direction);
  // Where a repeated search goes on from.
  long long RepeatFrom(long long topLine) const;

  std::optional<Search> last_;
  Outcome outcome_ = Outcome::None;
  // The last hit's line and the top line it gave the page.
  std::optional<std::size_t> hitLine_;
  long long hitTop_ = -1;
  std::string fileName_;  // for the status line, which the message may share
  PageRows rows_;
};

}  // namespace temprix
