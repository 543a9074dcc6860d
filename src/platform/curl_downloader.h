// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Downloads over HTTP and HTTPS with libcurl's multi interface, moved on by poll() from the
// event loop's thread. A finished body is decoded (a picture) or parsed (a text, as simple
// HTML) on a worker thread of the downloader's own, so no body however hostile holds up the
// loop; poll() posts the result to the loop as the download's final event.

#include <sys/socket.h>

#include <cstddef>
#include <memory>

#include "platform/downloads.h"
#include "platform/event_loop.h"

namespace lawha {

struct DownloadLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  long maxRedirects = 3;
  std::size_t maxBodyBytes = 4u << 20;    // of a picture; a longer body is an input/output error
  std::size_t maxTextBytes = 256u << 10;  // of a text, likewise
  int maxPictureSide = 2048;
};

// What an address a download would connect to is. Only public addresses are reached, and
// those of the kinds the download's own host has (a promotion host on 127.0.0.1 may redirect
// to 127.0.0.1, never to 10.0.0.1), whatever the address was written as or resolved from.
enum class AddressKind { Public, Loopback, Private, LinkLocal, UniqueLocal, Multicast, Unspecified };
AddressKind addressKind(const sockaddr* address);

class CurlDownloader : public Downloader {
 public:
  explicit CurlDownloader(EventLoop& loop, DownloadLimits limits = {});
  ~CurlDownloader() override;
  CurlDownloader(const CurlDownloader&) = delete;
  CurlDownloader& operator=(const CurlDownloader&) = delete;

  Id start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) override;
  void cancel(Id id) override;
  bool busy() const override;
  void poll(int waitMs) override;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;  // posted events hold it weakly: none outlives the downloader
};

}  // namespace lawha
