#include "platform/curl_downloader.h"

#include <curl/curl.h>

#include <map>
#include <mutex>

#include "platform/picture_decoder.h"

namespace lawha {

namespace {

bool httpUrl(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = false;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* scheme = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
      std::string s(scheme);
      ok = s == "http" || s == "https";
      curl_free(scheme);
    }
  }
  curl_url_cleanup(u);
  return ok;
}

}  // namespace

struct CurlDownloader::Impl : std::enable_shared_from_this<Impl> {
  struct Transfer {
    Id id = 0;
    DownloadKind kind = DownloadKind::Text;
    DownloadCallbacks callbacks;
    CURL* easy = nullptr;  // null once finished (the final event waits on the loop)
    std::string body;
    bool overCap = false;
    curl_off_t loaded = 0, expected = 0;  // latest progress seen
    curl_off_t postedLoaded = 0, postedExpected = 0;
    bool progressPosted = false;  // a progress event waits on the loop
    Impl* impl = nullptr;
    char error[CURL_ERROR_SIZE] = {};
  };

  EventLoop& loop;
  DownloadLimits limits;
  CURLM* multi = nullptr;
  Id nextId = 1;
  std::map<Id, std::unique_ptr<Transfer>> transfers;  // every download that may still deliver

  Impl(EventLoop& l, DownloadLimits lim) : loop(l), limits(lim) {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
  }

  ~Impl() {
    for (auto& [_, t] : transfers) release(*t);
    if (multi) curl_multi_cleanup(multi);
  }

  void release(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  static std::size_t onWrite(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t len = size * n;
    if (t->body.size() + len > t->impl->limits.maxBodyBytes) {
      t->overCap = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, len);
    return len;
  }

  static int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (dlnow == t->loaded && dltotal == t->expected) return 0;
    t->loaded = dlnow;
    t->expected = dltotal;
    if (!t->progressPosted && t->kind == DownloadKind::Picture) t->impl->postProgress(*t);
    return 0;
  }

  // One progress event waits on the loop at a time; it reports the latest figures.
  void postProgress(Transfer& t) {
    t.progressPosted = true;
    std::weak_ptr<Impl> self = weak_from_this();
    Id id = t.id;
    loop.post([self, id] {
      auto impl = self.lock();
      if (!impl) return;
      auto it = impl->transfers.find(id);
      if (it == impl->transfers.end()) return;
      Transfer& tr = *it->second;
      tr.progressPosted = false;
      if (tr.loaded == tr.postedLoaded && tr.expected == tr.postedExpected) return;
      tr.postedLoaded = tr.loaded;
      tr.postedExpected = tr.expected;
      if (tr.callbacks.progress)
        tr.callbacks.progress(static_cast<std::uint64_t>(tr.loaded), static_cast<std::uint64_t>(tr.expected));
    });
  }

  // The last event of a download: it is forgotten before its handler runs.
  void postFinal(Id id, DownloadResult result, std::string error, bool ok) {
    std::weak_ptr<Impl> self = weak_from_this();
    loop.post([self, id, result = std::move(result), error = std::move(error), ok] {
      auto impl = self.lock();
      if (!impl) return;
      auto it = impl->transfers.find(id);
      if (it == impl->transfers.end()) return;
      DownloadCallbacks cb = std::move(it->second->callbacks);
      impl->transfers.erase(it);
      if (ok) {
        if (cb.complete) cb.complete(result);
      } else if (cb.ioError) {
        cb.ioError(error);
      }
    });
  }

  Id start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId++;
    t->kind = kind;
    t->callbacks = std::move(callbacks);
    t->impl = this;
    Id id = t->id;
    Transfer& tr = *t;
    transfers.emplace(id, std::move(t));

    if (!multi || !httpUrl(url)) {
      postFinal(id, {}, "only http and https addresses are fetched", false);
      return id;
    }
    CURL* e = curl_easy_init();
    if (!e) {
      postFinal(id, {}, "no transfer handle", false);
      return id;
    }
    tr.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &tr);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &tr);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tr.error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &tr);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      tr.easy = nullptr;
      postFinal(id, {}, "transfer not accepted", false);
    }
    return id;
  }

  void cancel(Id id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    release(*it->second);
    transfers.erase(it);
  }

  void finish(CURL* easy, CURLcode code) {
    Transfer* t = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
    if (!t) return;
    release(*t);
    if (code != CURLE_OK) {
      std::string why = t->overCap || code == CURLE_FILESIZE_EXCEEDED ? "body too large"
                        : t->error[0]                                 ? t->error
                                                                      : curl_easy_strerror(code);
      postFinal(t->id, {}, why, false);
      return;
    }
    DownloadResult r;
    r.bytes = t->body.size();
    if (t->kind == DownloadKind::Picture) {
      auto decoded = decodePicture(t->body, limits.maxPictureSide);
      if (!decoded.bitmap) return postFinal(t->id, {}, decoded.error, false);
      r.picture = std::move(decoded.bitmap);
    } else {
      r.text = std::move(t->body);
    }
    t->body.clear();
    t->body.shrink_to_fit();
    postFinal(t->id, std::move(r), {}, true);
  }


  void poll(int waitMs) {
    if (!multi) return;
    int still = 0;
    curl_multi_perform(multi, &still);
    if (waitMs > 0 && still > 0) {
      curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
      curl_multi_perform(multi, &still);
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left))
      if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
  }
};

CurlDownloader::CurlDownloader(EventLoop& loop, DownloadLimits limits) : impl_(std::make_shared<Impl>(loop, limits)) {}
CurlDownloader::~CurlDownloader() = default;

Downloader::Id CurlDownloader::start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) {
  return impl_->start(url, kind, std::move(callbacks));
}
void CurlDownloader::cancel(Id id) { impl_->cancel(id); }
bool CurlDownloader::busy() const { return !impl_->transfers.empty(); }
void CurlDownloader::poll(int waitMs) { impl_->poll(waitMs); }

}  // namespace lawha
