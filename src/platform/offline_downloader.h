// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Downloaders for headless runs: one where every download fails at once with an input/output
// error, and a wrapper that traces what any downloader does.

#include <map>
#include <memory>
#include <set>

#include "platform/downloads.h"
#include "platform/event_loop.h"
#include "platform/trace.h"

namespace lawha {

class OfflineDownloader : public Downloader {
 public:
  explicit OfflineDownloader(EventLoop& loop) : loop_(loop), live_(std::make_shared<std::set<Id>>()) {}
  Id start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) override;
  void cancel(Id id) override { live_->erase(id); }
  bool busy() const override { return !live_->empty(); }
  void poll(int) override {}

 private:
  EventLoop& loop_;
  Id next_ = 1;
  std::shared_ptr<std::set<Id>> live_;  // failures still waiting on the loop
};

// Traces "download start URL", "download done URL BYTES", "download error URL" and
// "download cancel URL" (a running download cancelled or replaced).
class TracedDownloader : public Downloader {
 public:
  TracedDownloader(Downloader& inner, Trace& trace) : inner_(&inner), trace_(trace) {}
  void setInner(Downloader& inner) { inner_ = &inner; }

  Id start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) override;
  void cancel(Id id) override;
  bool busy() const override { return inner_->busy(); }
  void poll(int waitMs) override { inner_->poll(waitMs); }

 private:
  struct Running {
    std::string url;
    bool running = true;
  };
  Downloader* inner_;
  Trace& trace_;
  std::map<Id, std::shared_ptr<Running>> running_;
};

}  // namespace lawha
