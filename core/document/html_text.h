#pragma once
#include <string>
#include <string_view>

namespace temprix {

// Text for HTML: &, <, >, " and ' as entities, so that nothing a taker typed or a file holds
// can become markup.
std::string HtmlEscaped(std::string_view utf8);

}  // namespace temprix
