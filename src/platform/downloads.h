// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Web downloads of text and pictures. Events are delivered on the event loop, never inside
// start() or cancel(), in whatever order the transfers finish. The front end (or the driver)
// calls poll() between ticks so transfers move on without any thread blocking the loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/html_text.h"

namespace lawha {

enum class DownloadKind { Text, Picture };

// What a finished download delivers: the body, and for a picture its decoded pixels.
struct DownloadResult {
  std::string text;                       // the body of a text download
  std::shared_ptr<Pixels> picture;  // the decoded picture of a picture download
  std::size_t bytes = 0;                  // the body's length as it arrived
  // A text download's body read as simple HTML (every text the app downloads is shown so),
  // parsed away from the event loop; null when the downloader leaves that to the receiver.
  std::shared_ptr<const std::vector<TextRun>> html;
};

struct DownloadCallbacks {
  std::function<void(std::uint64_t loaded, std::uint64_t expected)> progress;  // expected 0 when unknown
  std::function<void(const DownloadResult& result)> complete;
  std::function<void(const std::string& why)> ioError;
  // The size a picture is shown at: it arrives no larger, scaled away from the event loop
  // (0 by 0: as it was decoded).
  int pictureWidth = 0, pictureHeight = 0;
};

class Downloader {
 public:
  using Id = std::uint64_t;  // never 0
  virtual ~Downloader() = default;
  virtual Id start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) = 0;
  // A cancelled download delivers nothing more, even an event already waiting on the loop.
  // Cancelling a finished or unknown download does nothing.
  virtual void cancel(Id id) = 0;
  // A download is running, or its last event still waits for delivery.
  virtual bool busy() const = 0;
  // Moves the transfers on and posts their events. Waits up to waitMs for network activity
  // when transfers are running; 0 never blocks.
  virtual void poll(int waitMs) = 0;
};

// Where no downloader is given: every download is left undone and reports nothing.
class NullDownloader : public Downloader {
 public:
  Id start(const std::string&, DownloadKind, DownloadCallbacks) override { return ++last_; }
  void cancel(Id) override {}
  bool busy() const override { return false; }
  void poll(int) override {}

 private:
  Id last_ = 0;
};

}  // namespace lawha
