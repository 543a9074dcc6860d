#pragma once
// Web downloads of text and pictures. The real downloader and its headless twin come with
// the exit panel; this is the shape the app codes against.

#include <cstdint>
#include <functional>
#include <string>

namespace lawha {

struct DownloadCallbacks {
  std::function<void(double loaded, double total)> progress;  // total 0 when unknown
  std::function<void(const std::string& body)> complete;
  std::function<void(const std::string& error)> ioError;
};

enum class DownloadKind { Text, Picture };

class Downloader {
 public:
  using Id = std::uint64_t;
  virtual ~Downloader() = default;
  // Events arrive later on the event loop, never inside start().
  virtual Id start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) = 0;
  // A cancelled download delivers nothing more.
  virtual void cancel(Id id) = 0;
  virtual bool busy() const = 0;
};

}  // namespace lawha
