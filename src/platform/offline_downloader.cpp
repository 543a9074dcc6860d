// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/offline_downloader.h"

namespace lawha {

// An offline start only posts a failure to the event loop; the set of live ids, which the posted
// task sees through a weak pointer, decides whether that failure is still delivered. The tracing
// downloader hands the work to another one and wraps the completion and error callbacks, so that
// each logs its outcome before the caller hears of it.
Downloader::Id OfflineDownloader::start(const std::string&, DownloadKind, DownloadCallbacks callbacks) {
  Id id = next_++;
  live_->insert(id);
  std::weak_ptr<std::set<Id>> live = live_;
  loop_.post([live, id, cb = std::move(callbacks)] {
    auto l = live.lock();
    if (!l || !l->erase(id)) return;  // cancelled, or the downloader is gone
    if (cb.ioError) cb.ioError("offline");
  });
  return id;
}

Downloader::Id TracedDownloader::start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) {
  trace_.line("download start " + url);
  // Shared by the wrapped callbacks and the table, so a callback can still read the url after its
  // table entry is erased.
  auto state = std::make_shared<Running>(Running{url});
  DownloadCallbacks wrapped;
  wrapped.pictureWidth = callbacks.pictureWidth;
  wrapped.pictureHeight = callbacks.pictureHeight;
  wrapped.progress = std::move(callbacks.progress);
  wrapped.complete = [this, state, cb = std::move(callbacks.complete)](const DownloadResult& r) {
    state->running = false;
    trace_.line("download done " + state->url + " " + std::to_string(r.bytes));
    if (cb) cb(r);
  };
  wrapped.ioError = [this, state, cb = std::move(callbacks.ioError)](const std::string& why) {
    state->running = false;
    trace_.line("download error " + state->url);
    if (cb) cb(why);
  };
  Id id = inner_->start(url, kind, std::move(wrapped));
  // Finished downloads are forgotten here as new ones start, so the table stays small.
  for (auto it = running_.begin(); it != running_.end();) it = it->second->running ? std::next(it) : running_.erase(it);
  running_[id] = state;
  return id;
}

void TracedDownloader::cancel(Id id) {
  auto it = running_.find(id);
  if (it != running_.end()) {
    // A download that has finished may still be in the table; it is not traced as cancelled.
    if (it->second->running) trace_.line("download cancel " + it->second->url);
    running_.erase(it);
  }
  inner_->cancel(id);
}

}  // namespace lawha
