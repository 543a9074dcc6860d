#pragma once
// Downloads over HTTP and HTTPS with libcurl's multi interface, moved on by poll() from the
// event loop's thread. Finished transfers post their events to the loop.

#include <cstddef>
#include <memory>

#include "platform/downloads.h"
#include "platform/event_loop.h"

namespace lawha {

struct DownloadLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  long maxRedirects = 3;
  std::size_t maxBodyBytes = 4u << 20;  // a longer body is an input/output error
  int maxPictureSide = 2048;
};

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
