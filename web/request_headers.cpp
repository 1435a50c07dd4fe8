/*
 * Copies a header or the query out of libwebsockets into a string, which is empty when there is
 * nothing to copy.
 */
#include "web/request_headers.h"

namespace temprix::web {

std::string Header(lws* wsi, lws_token_indexes token) {
  const int length = lws_hdr_total_length(wsi, token);
  if (length <= 0 || length > 4096) return {};
  // One byte more than the value, for the NUL that lws_hdr_copy appends; the resize below cuts it
  // off again.
  std::string value(static_cast<size_t>(length) + 1, '\0');
  const int got = lws_hdr_copy(wsi, value.data(), length + 1, token);
  if (got < 0) return {};
  value.resize(static_cast<size_t>(got));
  return value;
}

std::string Query(lws* wsi) {
  std::string query;
  char fragment[512];
  for (int i = 0; i < 16; ++i) {
    int n = lws_hdr_copy_fragment(wsi, fragment, sizeof fragment, WSI_TOKEN_HTTP_URI_ARGS, i);
    if (n < 0) break;
    if (!query.empty()) query += '&';
    query.append(fragment, static_cast<size_t>(n));
  }
  return query;
}

}  // namespace temprix::web
