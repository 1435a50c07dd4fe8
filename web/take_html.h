#pragma once
#include <string>
#include <string_view>

#include "web/take_rules.h"

namespace temprix::web {

// The pages of the test as HTML: plain forms that work without any script, one fieldset
// per group, every refusal in a live region. Every text a taker typed goes through HtmlEscaped.

// What every form carries besides its fields.
struct FormStamp {
  std::string token;  // the form token of this browser
  int version = 0;    // the change the page was made at
};

// The page for where the taker's test stands.
std::string RenderTakePage(const Taker& taker, const FormStamp& stamp);
// The name page of a browser that has no test yet (nothing is held for it until it posts).
std::string RenderFirstNamePage(const FormStamp& stamp);

// The start page: the two ways to take the test, or the notice that the server is full.
// With a stamp, the browser has a test under way: a New test button as well.
std::string RenderStartPage(bool full, const FormStamp* newTest = nullptr);

// A document of the package (ADDINFO.DOC) as HTML: its chapters as sections, its page
// headers dropped, and its fixed-width charts in boxes of their own.
std::string DocumentAsHtml(std::string_view cp437Bytes);

}  // namespace temprix::web
