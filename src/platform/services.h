#pragma once
// Every platform service the app reaches, bundled. Headless implementations sit beside the
// interfaces; the window front end brings real ones.

#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/downloads.h"
#include "platform/event_loop.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace lawha {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url, const std::string& window) = 0;
};

class DebugOutput {
 public:
  virtual ~DebugOutput() = default;
  virtual void write(std::string_view text) = 0;
};

// The host of the app: the "quit" command ends it.
class AppHost {
 public:
  virtual ~AppHost() = default;
  virtual void command(const std::string& cmd) = 0;
  virtual void exit() = 0;
  virtual bool exited() const = 0;
};

struct Services {
  SoundService* sound = nullptr;
  Storage* storage = nullptr;
  Browser* browser = nullptr;
  DebugOutput* debug = nullptr;
  AppHost* host = nullptr;
  Downloader* downloads = nullptr;  // none: every download is left undone
  AdvertPackage* ads = nullptr;     // none: no advertising package
  RandomSource* random = nullptr;
  EventLoop* loop = nullptr;
  Clock* clock = nullptr;
  std::string promoHost;  // where the exit panel's promotions come from; empty: the build setting
};

}  // namespace lawha
