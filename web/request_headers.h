#pragma once
#include <libwebsockets.h>
#include <string>

namespace temprix::web {

// A request header's value, empty when it is absent or longer than any header of ours needs.
std::string Header(lws* wsi, lws_token_indexes token);

// The query as "a=1&b=2", from the fragments libwebsockets has split it into.
std::string Query(lws* wsi);

}  // namespace temprix::web
