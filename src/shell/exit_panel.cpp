// SPDX-License-Identifier: GPL-3.0-or-later
// The exit panel. Each panel clip gets its own state (its download set, downloads and
// pictures), kept on the clip: when the clip goes with its screen, the state goes too and
// cancels every download still running, so no event ever reaches a panel that is gone.

#include "shell/exit_panel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/build_config.h"
#include "shell/parts.h"
#include "platform/web_address.h"

namespace lawha::shell {

namespace {

constexpr const char* kPanelClass = "Symbol3copy27_15";
constexpr const char* kClickArrow = "Click the arrow button to load an image.";
constexpr const char* kLoadingStarts = "Loading starts...";
constexpr const char* kLoadError =
    "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

// The members of one promotion, and its two files in each download set.
struct PromotionDef {
  const char* text;
  const char* frame;
  const char* button;
  const char* image;
  const char* completeHandler;
  const char* clickHandler;
  const char* doLoad;
  const char* updateInfo;
  const char* loadingError;
  const char* doneLoad;
  std::array<const char*, 2> textPath;
  std::array<const char*, 2> picturePath;
};
constexpr std::array<PromotionDef, 3> kPromotions{{
    {"textA1", "demo1Ax", "btnLoad1Ax", "image1Ax", "completeHandler_xxd1", "fl_ClickToGoToWebPage1", "doLoad1Ax",
     "updateInfo1Ax", "loadingError1Ax", "doneLoad1Ax", {"/drive/1.txt", "/drive/11.txt"}, {"/drive/1.jpg", "/drive/11.jpg"}},
    {"textA2", "demo2Ax", "btnLoad2Ax", "image2Ax", "completeHandler_xxd2", "fl_ClickToGoToWebPage2", "doLoad2Ax",
     "updateInfo2Ax", "loadingError2Ax", "doneLoad2Ax", {"/drive/2.txt", "/drive/22.txt"}, {"/drive/2.jpg", "/drive/22.jpg"}},
    {"textA3", "demo3Ax", "btnLoad3Ax", "image3Ax", "completeHandler_xxd3", "fl_ClickToGoToWebPage3", "doLoad3Ax",
     "updateInfo3Ax", "loadingError3Ax", "doneLoad3Ax", {"/drive/3.txt", "/drive/33.txt"}, {"/drive/3.jpg", "/drive/33.jpg"}},
}};

class Panel : public std::enable_shared_from_this<Panel> {
 public:
  Panel(AppRoot& root, Clip& clip) : root_(root), clip_(std::static_pointer_cast<Clip>(clip.shared_from_this())) {}
  ~Panel() { cancelAll(); }
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // The entry script of the panel's state 2.
  void enter() {
    auto clip = clip_.lock();
    if (!clip) return;
    wireButtons(*clip);
    double f = root_.services.random->fraction();
    randomNumber = std::floor(f + 0.5);
    startTexts();
    startPictures();
  }

  std::shared_ptr<Clip> clip() const { return clip_.lock(); }

 private:
  // The store button, yes and no; the panel hides until it is asked for.
  void wireButtons(Clip& clip) {
    Ctl self(clip.shared_from_this());
    self.child("ourApps1m1").on(EventType::PointerUp, "fl_GoogolePlayButtonm2", [this](Event&) {
      root_.services.browser->open(storePageUrl(), "_blank");
    });
    clip.stop();
    clip.visible = false;
    self.child("playHand").stop();
    self.child("button_yes").on(EventType::PointerDown, "fl_CloseWindoww1", [this](Event&) {
      root_.services.host->command("quit");
      root_.services.host->exit();
    });
    self.child("button_No").on(EventType::PointerDown, "fl_CloseWindowwn1", [this](Event&) {
      if (auto c = clip_.lock()) c->visible = false;
    });
  }

  // The promotions' texts, from one of the two sets the random number picks.
  void startTexts() {
    std::weak_ptr<Panel> weak = weak_from_this();
    int set = randomNumber == 1 ? 1 : 0;
    for (std::size_t n = 0; n < kPromotions.size(); ++n) {
      Promotion& p = promos_[n];
      p.url_xxd = host() + kPromotions[n].textPath[set];
      DownloadCallbacks cb;
      cb.complete = [weak, n](const DownloadResult& r) {
        if (auto panel = weak.lock(); panel && panel->onDisplay()) panel->completeHandler(n, r);
      };
      p.loadit_xxd = start(*p.url_xxd, DownloadKind::Text, std::move(cb));
    }
  }

  // Each promotion's frame opens its page; its picture starts loading, and its button loads it again.
  void startPictures() {
    Ctl self(clip_.lock());
    for (std::size_t n = 0; n < kPromotions.size(); ++n)
      self.child(kPromotions[n].frame).on(EventType::PointerDown, kPromotions[n].clickHandler,
                                          [this, n](Event&) { fl_ClickToGoToWebPage(n); });
    for (std::size_t n = 0; n < kPromotions.size(); ++n) {
      promos_[n].loaderSet = true;
      promos_[n].subscribed = true;
      loadPicture(n);
      self.child(kPromotions[n].button).on(EventType::Click, kPromotions[n].doLoad, [this, n](Event&) { doLoad(n); });
      self.child("infoBox").setText(kClickArrow);
    }
  }

 public:
  Int32 randomNumber;

  std::string field(const std::string& name) const {
    for (std::size_t n = 0; n < kPromotions.size(); ++n) {
      std::string k = std::to_string(n + 1);
      if (name == "url_xxd" + k) return printValue(promos_[n].url_xxd);
      if (name == std::string("loader") + k + "Ax") return promos_[n].loaderSet ? "set" : "unset";
    }
    return printValue(randomNumber);
  }

 private:
  struct Promotion {
    Text url_xxd;
    Downloader::Id loadit_xxd = 0;
    bool loaderSet = false;   // loaderNAx: unset once its picture has arrived
    bool subscribed = false;  // its picture download's three subscriptions
    Downloader::Id loaderDownload = 0;
    std::shared_ptr<Bitmap> image;  // imageNAx
  };

  std::string host() const {
    std::string h = root_.services.promoHost.empty() ? build::kPromoHost : root_.services.promoHost;
    while (!h.empty() && h.back() == '/') h.pop_back();
    return h;
  }
  std::string pictureUrl(std::size_t n) const { return host() + kPromotions[n].picturePath[randomNumber == 1 ? 1 : 0]; }

  Ctl child(const char* name) const { return Ctl(clip_.lock()).child(name); }

  // A panel taken off the display hears nothing more, and stops what it still downloads.
  bool onDisplay() {
    auto c = clip_.lock();
    if (c && root_.stage.root().contains(c.get())) return true;
    cancelAll();
    return false;
  }

  Downloader::Id start(const std::string& url, DownloadKind kind, DownloadCallbacks cb) {
    return root_.services.downloads->start(url, kind, std::move(cb));
  }
  void cancel(Downloader::Id& id) {
    if (id) root_.services.downloads->cancel(id);
    id = 0;
  }
  void cancelAll() {
    for (auto& p : promos_) {
      cancel(p.loadit_xxd);
      cancel(p.loaderDownload);
    }
  }

  // Starts promotion n's picture on its loader, replacing a download still running.
  void loadPicture(std::size_t n) {
    Promotion& p = promos_[n];
    cancel(p.loaderDownload);
    std::weak_ptr<Panel> weak = weak_from_this();
    auto id = std::make_shared<Downloader::Id>(0);
    // Events of a download that is no longer the loader's, or after the picture arrived, are dropped.
    auto current = [weak, n, id]() -> std::shared_ptr<Panel> {
      auto panel = weak.lock();
      if (!panel || !panel->onDisplay()) return nullptr;
      const Promotion& pr = panel->promos_[n];
      return pr.loaderSet && pr.subscribed && pr.loaderDownload == *id ? panel : nullptr;
    };
    DownloadCallbacks cb;
    cb.progress = [current, n](std::uint64_t loaded, std::uint64_t expected) {
      if (auto panel = current()) panel->updateInfo(n, loaded, expected);
    };
    cb.ioError = [current, n](const std::string&) {
      if (auto panel = current()) panel->loadingError(n);
    };
    cb.complete = [current, n](const DownloadResult& r) {
      if (auto panel = current()) panel->doneLoad(n, r.picture);
    };
    // The picture arrives at the size its frame shows it.
    if (auto frame = child(kPromotions[n].frame).lock()) {
      auto side = [](double v) { return v > 0 ? static_cast<int>(std::ceil(std::min(v, 4096.0))) : 0; };
      cb.pictureWidth = side(frame->width * frame->scaleX);
      cb.pictureHeight = side(frame->height * frame->scaleY);
    }
    p.loaderDownload = *id = start(pictureUrl(n), DownloadKind::Picture, std::move(cb));
  }

  // The downloader has parsed the HTML away from the event loop, when it can.
  void completeHandler(std::size_t n, const DownloadResult& r) {
    promos_[n].loadit_xxd = 0;  // finished
    auto field = child(kPromotions[n].text).lock();
    if (!field || field->kind() != content::Kind::Text) return;
    auto& text = static_cast<TextField&>(*field);
    if (r.html)
      text.setRuns(*r.html);
    else
      text.setHtml(r.text);
  }

  // Only a real web address is opened: the text comes from the network (or the drawn art).
  void fl_ClickToGoToWebPage(std::size_t n) {
    std::string plain = child(kPromotions[n].text).text();
    auto url = webAddress(plain);
    if (!url) {
      root_.debug(std::string("not a web address in ") + kPromotions[n].text + "; nothing opened");
      return;
    }
    root_.services.browser->open(*url, "_blank");
  }

  void doLoad(std::size_t n) {
    if (!promos_[n].loaderSet) return;  // the picture has arrived: the button stays and does nothing
    loadPicture(n);
    child("infoBox").setText(kLoadingStarts);
    Ctl button = child(kPromotions[n].button);
    button.off(EventType::Click, kPromotions[n].doLoad);
    button.setVisible(false);
  }

  void updateInfo(std::size_t, std::uint64_t loaded, std::uint64_t expected) {
    child("infoBox").setText(progressText(loaded, expected));
  }

  // The download and its subscriptions stay, so an unused load button can try again.
  void loadingError(std::size_t n) {
    promos_[n].loaderDownload = 0;
    child("infoBox").setText(kLoadError);
  }

  void doneLoad(std::size_t n, const std::shared_ptr<Pixels>& bitmap) {
    auto clip = clip_.lock();
    if (!clip || !bitmap) return;
    Promotion& p = promos_[n];
    p.image = std::make_shared<Bitmap>(bitmap);
    p.image->pointerInput = false;  // taps go to the load button and link beneath
    p.image->name = kPromotions[n].image;
    clip->addChild(p.image);
    if (auto frame = child(kPromotions[n].frame).lock()) {
      p.image->x = frame->x;
      p.image->y = frame->y;
      if (bitmap->width > 0) p.image->scaleX = frame->width * frame->scaleX / bitmap->width;
      if (bitmap->height > 0) p.image->scaleY = frame->height * frame->scaleY / bitmap->height;
    }
    p.subscribed = false;
    Ctl info = child("infoBox");
    info.setText("");
    info.setVisible(false);
    p.loaderSet = false;
    p.loaderDownload = 0;
  }

  AppRoot& root_;
  std::weak_ptr<Clip> clip_;
  std::array<Promotion, 3> promos_;
};

class ExitPanelFeature : public Feature {
 public:
  explicit ExitPanelFeature(AppRoot& root) : root_(root) {
    root.stage.bindStateScript(kPanelClass, 2, [this](Clip& clip) {
      auto panel = std::make_shared<Panel>(root_, clip);
      clip.attach(panel);  // replaces (and so ends) a panel this clip had before
      panels_.push_back(panel);
      std::erase_if(panels_, [](const auto& w) { return w.expired(); });
      panel->enter();
    });
    root.fields.add("ExitClipe.randomNumber", [this] { return shown("randomNumber"); });
    for (int k = 1; k <= 3; ++k) {
      std::string url = "url_xxd" + std::to_string(k), loader = "loader" + std::to_string(k) + "Ax";
      root.fields.add("ExitClipe." + url, [this, url] { return shown(url); });
      root.fields.add("ExitClipe." + loader, [this, loader] { return shown(loader); });
    }
  }

 private:
  // A field of the panel on the screen shown; "none" before it has started.
  std::string shown(const std::string& name) const {
    auto obj = root_.stage.find("ExitClipe");
    for (const auto& w : panels_)
      if (auto p = w.lock(); p && obj && p->clip() == obj) return p->field(name);
    return "none";
  }

  AppRoot& root_;
  std::vector<std::weak_ptr<Panel>> panels_;
};

}  // namespace

std::string progressText(std::uint64_t loaded, std::uint64_t expected) {
  return "Loading: " + std::to_string(loaded / 1024) + " KB of " + std::to_string(expected / 1024) + " KB.";
}

void installExitPanel(AppRoot& root) { root.addFeature<ExitPanelFeature>(); }

}  // namespace lawha::shell
