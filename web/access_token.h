#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temprix::web {

// A fresh access token: 24 bytes of the system's random source as 48 hex digits. Throws
// std::runtime_error when the random source cannot be read.
std::string MakeAccessToken();

// Whether the token given by a request is the expected one, in a time that does not depend
// on where they first differ, so that the token cannot be found a character at a time.
bool TokensEqual(std::string_view expected, std::string_view given);

// Percent-decoding of a query's or a form's text, '+' as a blank; nothing for a broken
// escape.
std::optional<std::string> PercentDecode(std::string_view text);

// The value of a parameter in a URL query ("a=1&token=XYZ"), percent-decoded; nothing
// when it is absent or malformed.
std::optional<std::string> QueryValue(std::string_view query, std::string_view name);

// The value of a cookie in a Cookie header ("a=1; temprix_8437=XYZ").
std::optional<std::string> CookieValue(std::string_view header, std::string_view name);

// The cookie that carries the token for the page's assets. Cookies do not tell ports
// apart, so each port has a cookie name of its own.
std::string TokenCookieName(int port);

}  // namespace temprix::web
