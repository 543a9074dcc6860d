// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curl_downloader.h"

#include "platform/curl_api.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <strings.h>
#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ca_store.h"
#include "platform/html_text.h"
#include "platform/picture_decoder.h"

namespace lawha {

namespace {

bool httpUrl(const std::string& url) {
  CURLU* u = curl::api().curl_url();
  if (!u) return false;
  bool ok = false;
  // The flag lets the parser accept schemes libcurl does not support, so the comparison below
  // decides. Text without a scheme, such as "host/a.png", fails here because no default scheme is
  // allowed for.
  if (curl::api().curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* scheme = nullptr;
    if (curl::api().curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
      std::string s(scheme);
      ok = s == "http" || s == "https";
      curl::api().curl_free(scheme);
    }
  }
  curl::api().curl_url_cleanup(u);
  return ok;
}

// Any other address family gives an empty string, and finish() then falls back on curl's own error
// text.
std::string addressText(const sockaddr* a) {
  char buf[INET6_ADDRSTRLEN] = {};
  if (a->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, buf, sizeof buf);
  else if (a->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, buf, sizeof buf);
  return buf;
}

AddressKind ipv4Kind(std::uint32_t a) {
  // Compares the top `bits` bits, with both values in host byte order; `bits` must be 1 to 32. For
  // the 12-bit net, 0xAC140101 >> 20 is 0xAC1 and matches 0xAC100000 >> 20, while 0xAC200001 gives
  // 0xAC2 and does not.
  auto in = [a](std::uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
  if (in(0x7F000000, 8)) return AddressKind::Loopback;
  if (in(0x0A000000, 8) || in(0xAC100000, 12) || in(0xC0A80000, 16)) return AddressKind::Private;
  if (in(0xA9FE0000, 16)) return AddressKind::LinkLocal;
  if (in(0xE0000000, 4) || a == 0xFFFFFFFF) return AddressKind::Multicast;  // and the broadcast address
  if (in(0x00000000, 8)) return AddressKind::Unspecified;  // "this network": Linux connects 0.0.0.0 to itself
  return AddressKind::Public;
}

// The host and port a URL names, the host without the brackets of an IPv6 address.
bool hostOf(const std::string& url, std::string& host, std::string& port) {
  CURLU* u = curl::api().curl_url();
  if (!u) return false;
  char* h = nullptr;
  char* p = nullptr;
  bool ok = curl::api().curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl::api().curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK &&
            curl::api().curl_url_get(u, CURLUPART_PORT, &p, CURLU_DEFAULT_PORT) == CURLUE_OK && h && p;
  if (ok) {
    host = h;
    port = p;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  }
  curl::api().curl_free(h);
  curl::api().curl_free(p);
  curl::api().curl_url_cleanup(u);
  return ok;
}

std::vector<sockaddr_storage> resolve(const std::string& host, const std::string& port) {
  std::vector<sockaddr_storage> out;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &list) != 0) return out;
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    sockaddr_storage ss{};
    std::memcpy(&ss, a->ai_addr, a->ai_addrlen);
    out.push_back(ss);
  }
  ::freeaddrinfo(list);
  return out;
}

// The next hop of a download, checked before it is asked for: every address its host has is
// public or of a kind the download's first host has. The names are resolved here, not by a
// proxy, so a proxy between the app and the host changes nothing. On success `pin` is the
// host's entry for libcurl's own resolver (host:port:addresses), so the connection goes to
// the addresses checked and to no other the name resolves to later.
std::string checkHop(const std::string& origin, const std::string& target, std::string& pin) {
  std::string host, port, originHost, originPort;
  if (!hostOf(target, host, port) || !hostOf(origin, originHost, originPort)) return "a redirect to no usable address";
  std::set<AddressKind> own;
  for (const auto& a : resolve(originHost, originPort)) own.insert(addressKind(reinterpret_cast<const sockaddr*>(&a)));
  const auto addresses = resolve(host, port);
  if (addresses.empty()) return "cannot resolve " + host;
  std::string list;
  for (const auto& a : addresses) {
    const auto* sa = reinterpret_cast<const sockaddr*>(&a);
    const AddressKind kind = addressKind(sa);
    if (kind != AddressKind::Public && !own.count(kind))
      return "not connected to " + addressText(sa) + ", which is no public address";
    const std::string text = sa->sa_family == AF_INET6 ? "[" + addressText(sa) + "]" : addressText(sa);
    if (list.find(text) == std::string::npos) list += (list.empty() ? "" : ",") + text;
  }
  pin = host.find(':') == std::string::npos ? host + ":" + port + ":" + list : "";
  return {};
}

// One thread that decodes and parses finished bodies in turn, and checks where a redirect
// leads (a name to resolve may take a while). Results wait for poll().
class Worker {
 public:
  struct Job {
    Downloader::Id id = 0;
    DownloadKind kind = DownloadKind::Text;
    std::string body;
    int maxSide = 0;
    int shownWidth = 0, shownHeight = 0;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::string origin, redirect;  // for a redirect to check: the first address and the next
    bool buildCa = false;          // the certificate store to build, from these two
    std::string caFile, caPath;
  };
  struct Done {
    Downloader::Id id = 0;
    DownloadResult result;
    std::string error;     // empty when it worked
    std::string redirect;  // the next hop, checked, when the job was one
    std::string pin;
    std::shared_ptr<CaStore> ca;  // the certificate store, when the job was to build it
  };

  // The multi handle must outlive the worker, since run() wakes it from its own thread.
  explicit Worker(CURLM* multi) : multi_(multi) {}
  ~Worker() {
    {
      std::lock_guard lock(mu_);
      stop_ = true;
    }
    wake_.notify_all();
    // Joining waits for the job in hand; jobs still queued are dropped, because run() tests stop_
    // before it takes another.
    if (thread_.joinable()) thread_.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void submit(Job job) {
    {
      std::lock_guard lock(mu_);
      jobs_.push_back(std::move(job));
      // The thread starts with the first job. It blocks on mu_ until this scope ends, so it finds
      // the job already queued.
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
  }
  std::deque<Done> take() {
    std::lock_guard lock(mu_);
    return std::exchange(done_, {});
  }

 private:
  static Done work(Job& job) {
    Done d;
    d.id = job.id;
    d.result.bytes = job.body.size();
    if (job.buildCa) {
      d.ca = std::make_shared<CaStore>(job.caFile, job.caPath);
    } else if (!job.redirect.empty()) {
      d.error = checkHop(job.origin, job.redirect, d.pin);
      d.redirect = job.redirect;
    } else if (job.kind == DownloadKind::Picture) {
      auto decoded = decodePicture(job.body, job.maxSide);
      if (decoded.bitmap)
        d.result.picture = shrinkPicture(decoded.bitmap, job.shownWidth, job.shownHeight);
      else
        d.error = decoded.error.empty() ? "undecodable picture" : decoded.error;
    } else {
      d.result.html = std::make_shared<const std::vector<TextRun>>(parseSimpleHtml(job.body));
      d.result.text = std::move(job.body);
    }
    return d;
  }

  void run() {
    std::unique_lock lock(mu_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      // Goes back to the wait with the mutex still held, as wait() requires.
      if (job.cancelled->load()) continue;
      lock.unlock();
      Done d = work(job);
      lock.lock();
      if (job.cancelled->load()) continue;  // its download went while it was decoded: nothing is delivered
      done_.push_back(std::move(d));
      curl::api().curl_multi_wakeup(multi_);  // a poll() waiting on the network returns to deliver it
    }
  }

  CURLM* multi_;
  std::mutex mu_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Done> done_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace

// Classifies by the address bytes alone. An IPv6 address that carries an IPv4 one is judged by the
// IPv4 part, so both spellings of a host get the same kind.
AddressKind addressKind(const sockaddr* address) {
  if (!address) return AddressKind::Unspecified;
  if (address->sa_family == AF_INET)
    return ipv4Kind(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
  if (address->sa_family != AF_INET6) return AddressKind::Unspecified;
  const unsigned char* b = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr.s6_addr;
  // Joins the last four bytes, most significant first: 7F 00 00 01 becomes 0x7F000001. Each is
  // widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit an int.
  auto ipv4At12 = [b] { return std::uint32_t{b[12]} << 24 | std::uint32_t{b[13]} << 16 | std::uint32_t{b[14]} << 8 | b[15]; };
  static const unsigned char kZero[10] = {};
  const bool zero10 = std::memcmp(b, kZero, 10) == 0;
  if (zero10 && b[10] == 0xFF && b[11] == 0xFF) return ipv4Kind(ipv4At12());  // ::ffff:a.b.c.d
  if (zero10 && b[10] == 0 && b[11] == 0) {
    std::uint32_t v4 = ipv4At12();
    if (v4 == 0) return AddressKind::Unspecified;  // ::
    // Must come before ipv4Kind(), which would put the value 1 in the 0x00000000 net and answer
    // Unspecified.
    if (v4 == 1) return AddressKind::Loopback;     // ::1
    return ipv4Kind(v4);                           // ::a.b.c.d, the old compatible form
  }
  // The mask ignores the lowest bit, so first bytes 0xFC and 0xFD both match.
  if ((b[0] & 0xFE) == 0xFC) return AddressKind::UniqueLocal;                    // fc00::/7
  if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return AddressKind::LinkLocal;      // fe80::/10
  if (b[0] == 0xFE && (b[1] & 0xC0) == 0xC0) return AddressKind::UniqueLocal;    // fec0::/10, the old site-local
  if (b[0] == 0xFF) return AddressKind::Multicast;                               // ff00::/8
  return AddressKind::Public;
}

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
    std::string origin;              // the address the app asked for
    int hops = 0;                    // redirects followed
    curl_slist* pins = nullptr;      // the checked addresses of the hop's host
    std::string waitingUrl, waitingPin;  // the hop that waits for the certificate store
    std::set<AddressKind> ownKinds;  // the kinds of address the download's own host has
    std::string refused;             // an address it was not let connect to
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  };

  EventLoop& loop;
  DownloadLimits limits;
  CURLM* multi = nullptr;
  Id nextId = 1;
  std::map<Id, std::unique_ptr<Transfer>> transfers;  // every download that may still deliver
  std::unique_ptr<Worker> worker;
  int working = 0;  // bodies handed to the worker whose results poll() has not taken yet
  // The certificates HTTPS checks against, built once on the worker; the HTTPS hops that wait.
  enum class Ca { Unasked, Building, Ready, Failed } ca = Ca::Unasked;
  std::shared_ptr<CaStore> caStore;
  std::vector<Id> waitingForCa;

  Impl(EventLoop& l, DownloadLimits lim) : loop(l), limits(lim) {}

  // libcurl is opened with the first download, not with the app.
  bool ready() {
    // api() remembers a failed load, so later downloads fail at once; a failed curl_multi_init()
    // is tried again with the next download.
    if (!multi && curl::api().ok) {
      multi = curl::api().curl_multi_init();
      if (multi) worker = std::make_unique<Worker>(multi);
    }
    return multi != nullptr;
  }

  // The order matters: the flags let the worker skip queued bodies, the worker must be joined
  // before the multi handle it wakes goes, and the easy handles leave the multi handle before its
  // cleanup.
  ~Impl() {
    for (auto& [_, t] : transfers) t->cancelled->store(true);
    worker.reset();  // waits for a body being decoded, which its bounds keep short
    for (auto& [_, t] : transfers) release(*t);
    if (multi) curl::api().curl_multi_cleanup(multi);
  }

  void release(Transfer& t) {
    if (t.easy) {
      curl::api().curl_multi_remove_handle(multi, t.easy);
      curl::api().curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
    if (t.pins) curl::api().curl_slist_free_all(t.pins);
    t.pins = nullptr;
  }

  static std::size_t onWrite(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t len = size * n;
    // Tested before appending, so the body stays within the cap even when the server announced no
    // size. With a cap of 262144 and 262000 bytes held, 144 more are accepted and 145 are refused.
    if (t->body.size() + len > t->impl->cap(t->kind)) {
      t->overCap = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, len);
    return len;
  }

  // Returning 0 lets the transfer go on; any other value except curl's own "continue" code would
  // abort it. Figures are stored for both kinds, but only pictures post progress events.
  static int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (dlnow == t->loaded && dltotal == t->expected) return 0;
    t->loaded = dlnow;
    t->expected = dltotal;
    if (!t->progressPosted && t->kind == DownloadKind::Picture) t->impl->postProgress(*t);
    return 0;
  }

  std::size_t cap(DownloadKind kind) const {
    return kind == DownloadKind::Picture ? limits.maxBodyBytes : limits.maxTextBytes;
  }

  // Every connection of a download passes here with the address it is about to reach. The
  // first hop is the host the app asked for; after a redirect, only a public address or one
  // of that host's own kinds is connected to. (Through a proxy this is the proxy's address:
  // the hop's own host was checked before it was asked for.)
  static curl_socket_t onOpenSocket(void* user, curlsocktype purpose, curl_sockaddr* a) {
    auto* t = static_cast<Transfer*>(user);
    if (purpose != CURLSOCKTYPE_IPCXN || !a) return CURL_SOCKET_BAD;
    const AddressKind kind = addressKind(&a->addr);
    if (t->hops == 0) {
      t->ownKinds.insert(kind);
    } else if (kind != AddressKind::Public && !t->ownKinds.count(kind)) {
      t->refused = addressText(&a->addr);
      return CURL_SOCKET_BAD;
    }
    return ::socket(a->family, a->socktype | SOCK_CLOEXEC, a->protocol);
  }

  // One progress event waits on the loop at a time; it reports the latest figures.
  void postProgress(Transfer& t) {
    t.progressPosted = true;
    std::weak_ptr<Impl> self = weak_from_this();
    Id id = t.id;
    loop.post([self, id] {
      auto impl = self.lock();
      if (!impl) return;
      // Looked up by id rather than through a captured pointer, since cancel() may have destroyed
      // the Transfer while the event waited.
      auto it = impl->transfers.find(id);
      if (it == impl->transfers.end()) return;
      Transfer& tr = *it->second;
      // Cleared before the handler runs, so figures that change from now on can post a new event.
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
      // Moved out because erase() destroys the Transfer. The handler may then start or cancel
      // downloads freely, and busy() no longer counts this one.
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

    if (!ready()) {
      postFinal(id, {}, "no download library (libcurl) on this device", false);
      return id;
    }
    if (!httpUrl(url)) {
      postFinal(id, {}, "only http and https addresses are fetched", false);
      return id;
    }
    tr.origin = url;
    launch(tr, url, {});
    return id;
  }

  static bool https(const std::string& url) { return url.size() > 6 && strncasecmp(url.c_str(), "https:", 6) == 0; }

  // The certificate store is built on the worker from libcurl's own bundle and folder.
  void requestCa() {
    ca = Ca::Building;
    Worker::Job job;
    job.buildCa = true;
    job.cancelled = std::make_shared<std::atomic<bool>>(false);
    if (CURL* e = curl::api().curl_easy_init()) {
      char* file = nullptr;
      char* path = nullptr;
      curl::api().curl_easy_getinfo(e, CURLINFO_CAINFO, &file);
      curl::api().curl_easy_getinfo(e, CURLINFO_CAPATH, &path);
      if (file) job.caFile = file;
      if (path) job.caPath = path;
      curl::api().curl_easy_cleanup(e);
    }
    ++working;
    worker->submit(std::move(job));
  }

  static CURLcode onSslContext(CURL*, void* sslContext, void* user) {
    static_cast<Impl*>(user)->caStore->installIn(sslContext);
    return CURLE_OK;
  }

  // Starts one hop of a transfer. Redirects are followed here, one hop at a time, each
  // checked first (checkHop), never by libcurl. An HTTPS hop waits for the certificate store.
  void launch(Transfer& tr, const std::string& url, const std::string& pin) {
    if (https(url) && (ca == Ca::Unasked || ca == Ca::Building)) {
      tr.waitingUrl = url;
      tr.waitingPin = pin;
      waitingForCa.push_back(tr.id);
      if (ca == Ca::Unasked) requestCa();
      return;
    }
    CURL* e = curl::api().curl_easy_init();
    if (!e) return postFinal(tr.id, {}, "no transfer handle", false);
    tr.easy = e;
    // The store replaces libcurl's parse of its bundle for each connection; where its TLS
    // library takes no such store, libcurl's own way stays.
    if (https(url) && ca == Ca::Ready &&
        curl::api().curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Impl::onSslContext) == CURLE_OK) {
      curl::api().curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, this);
      curl::api().curl_easy_setopt(e, CURLOPT_CAINFO, static_cast<char*>(nullptr));
      curl::api().curl_easy_setopt(e, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    }
    curl::api().curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl::api().curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl::api().curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    if (!pin.empty()) {
      tr.pins = curl::api().curl_slist_append(nullptr, pin.c_str());
      curl::api().curl_easy_setopt(e, CURLOPT_RESOLVE, tr.pins);
    }
    curl::api().curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl::api().curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl::api().curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap(tr.kind)));
    curl::api().curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &Impl::onOpenSocket);
    curl::api().curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &tr);
    curl::api().curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl::api().curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl::api().curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl::api().curl_easy_setopt(e, CURLOPT_WRITEDATA, &tr);
    curl::api().curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl::api().curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
    curl::api().curl_easy_setopt(e, CURLOPT_XFERINFODATA, &tr);
    curl::api().curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tr.error);
    curl::api().curl_easy_setopt(e, CURLOPT_PRIVATE, &tr);
    if (curl::api().curl_multi_add_handle(multi, e) != CURLM_OK) {
      release(tr);
      postFinal(tr.id, {}, "transfer not accepted", false);
    }
  }

  // Makes no callback. An unknown or already finished id is ignored, and an event still waiting on
  // the loop finds nothing in the map.
  void cancel(Id id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    it->second->cancelled->store(true);  // a body on the worker is dropped
    release(*it->second);
    transfers.erase(it);
  }

  void finish(CURL* easy, CURLcode code) {
    Transfer* t = nullptr;
    curl::api().curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
    if (!t) return;
    long status = 0;
    char* location = nullptr;
    curl::api().curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl::api().curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    const std::string next = code == CURLE_OK && status >= 300 && status < 400 && location ? location : "";
    release(*t);
    if (!next.empty()) {
      if (t->hops >= limits.maxRedirects) return postFinal(t->id, {}, "too many redirects", false);
      if (!httpUrl(next)) return postFinal(t->id, {}, "a redirect to no http or https address", false);
      t->body.clear();
      t->overCap = false;
      ++working;
      Worker::Job job{.id = t->id, .kind = t->kind, .cancelled = t->cancelled};
      job.origin = t->origin;
      job.redirect = next;
      worker->submit(std::move(job));
      return;
    }
    if (code != CURLE_OK) {
      std::string why = t->overCap || code == CURLE_FILESIZE_EXCEEDED ? "body too large"
                        : !t->refused.empty() ? "not connected to " + t->refused + ", which is no public address"
                        : t->error[0]         ? t->error
                                              : curl::api().curl_easy_strerror(code);
      postFinal(t->id, {}, why, false);
      return;
    }
    ++working;
    worker->submit({t->id, t->kind, std::exchange(t->body, {}), limits.maxPictureSide, t->callbacks.pictureWidth,
                    t->callbacks.pictureHeight, t->cancelled, {}, {}});
  }

  // Posts what the worker has finished; a result whose download was cancelled meanwhile is dropped.
  void deliverWorked() {
    for (auto& d : worker->take()) {
      --working;
      if (d.ca) {
        caStore = d.ca->ok() ? std::move(d.ca) : nullptr;
        ca = caStore ? Ca::Ready : Ca::Failed;
        for (Id id : std::exchange(waitingForCa, {}))
          if (auto w = transfers.find(id); w != transfers.end()) launch(*w->second, w->second->waitingUrl, w->second->waitingPin);
        continue;
      }
      auto it = transfers.find(d.id);
      if (it == transfers.end()) continue;
      bool ok = d.error.empty();
      if (!d.redirect.empty() && ok) {
        Transfer& t = *it->second;
        ++t.hops;
        t.error[0] = '\0';
        launch(t, d.redirect, d.pin);
        continue;
      }
      postFinal(d.id, std::move(d.result), std::move(d.error), ok);
    }
  }

  void poll(int waitMs) {
    if (!multi) return;
    int still = 0;
    // Starts newly added transfers and moves the others on without blocking. The second call after
    // the wait handles what arrived meanwhile, so it need not wait for the next poll().
    curl::api().curl_multi_perform(multi, &still);
    readDone();
    // The worker's wake-up ends the wait as soon as a result is ready.
    if (waitMs > 0 && (still > 0 || working > 0)) {
      curl::api().curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
      curl::api().curl_multi_perform(multi, &still);
      readDone();
    }
    deliverWorked();
  }

  void readDone() {
    int left = 0;
    // finish() removes the handle, which invalidates `m`; the handle and result are therefore
    // passed by value, and `m` is not used afterwards.
    while (CURLMsg* m = curl::api().curl_multi_info_read(multi, &left))
      if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
  }
};

// Impl must be owned by a shared_ptr, or weak_from_this() would give posted events an empty
// reference.
CurlDownloader::CurlDownloader(EventLoop& loop, DownloadLimits limits) : impl_(std::make_shared<Impl>(loop, limits)) {}
CurlDownloader::~CurlDownloader() = default;

Downloader::Id CurlDownloader::start(const std::string& url, DownloadKind kind, DownloadCallbacks callbacks) {
  return impl_->start(url, kind, std::move(callbacks));
}
void CurlDownloader::cancel(Id id) { impl_->cancel(id); }
// Stays true while a body is on the worker or its final event waits on the loop, not just during
// the network transfer.
bool CurlDownloader::busy() const { return !impl_->transfers.empty(); }
void CurlDownloader::poll(int waitMs) { impl_->poll(waitMs); }

}  // namespace lawha
