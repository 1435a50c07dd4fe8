#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// The paper a PDF's pages have, in PostScript points.
struct Paper {
  const char* name;
  double width;
  double height;
};

inline constexpr Paper kA4{"a4", 595.276, 841.890};
inline constexpr Paper kLetter{"letter", 612.0, 792.0};

// "a4" or "letter", in any case; nothing for another name.
std::optional<Paper> PaperNamed(std::string_view name);

// The paper the system prints on, as Debian's paper settings say: the PAPERSIZE value, else
// the first word of /etc/papersize, else A4.
Paper SystemPaper(const std::optional<std::string>& papersize);

}  // namespace temprix
