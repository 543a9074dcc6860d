// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_address.h"

#include "platform/curl_api.h"


#include <cctype>
#include <memory>

namespace lawha {

std::optional<std::string> webAddress(std::string_view text) {
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty() || text.size() > kMaxWebAddress) return std::nullopt;
  // Only plain ASCII: a byte past it may be a blank, a control or an invisible character of
  // Unicode (no-break space, line separator, zero-width space), and none belongs in a link.
  for (unsigned char c : text)
    if (c <= 0x20 || c >= 0x7F) return std::nullopt;

  const curl::Api& c = curl::api();
  if (!c.ok) return std::nullopt;  // no parser to vouch for it: not a link
  std::string url(text);
  std::unique_ptr<CURLU, decltype(c.curl_url_cleanup)> u(c.curl_url(), c.curl_url_cleanup);
  if (!u || c.curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  auto part = [&](CURLUPart what) -> std::string {
    char* v = nullptr;
    if (c.curl_url_get(u.get(), what, &v, 0) != CURLUE_OK || !v) return {};
    std::string s(v);
    c.curl_free(v);
    return s;
  };
  std::string scheme = part(CURLUPART_SCHEME);
  for (auto& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (scheme != "http" && scheme != "https") return std::nullopt;
  // The parser guesses a scheme for "example.com"; only an address that names its own counts.
  std::string lead = url.substr(0, scheme.size() + 3);
  for (auto& ch : lead) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lead != scheme + "://") return std::nullopt;
  // "https:///path" names no host of its own; the parser would take the path for one.
  if (url.size() > lead.size() && url[lead.size()] == '/') return std::nullopt;
  if (part(CURLUPART_HOST).empty()) return std::nullopt;
  return url;
}

}  // namespace lawha
