// SPDX-License-Identifier: GPL-3.0-or-later
// The real downloader against a local server: what arrives whole is delivered, everything
// else is an input/output error, and a cancelled download is never heard from again.

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <optional>
#include <thread>

#include "../support/http_server.h"
#include "../support/thread_clock.h"
#include "../support/pictures.h"
#include "platform/curl_downloader.h"
#include "platform/picture_decoder.h"

namespace lawha::test {
namespace {

// Keeps what the callbacks of one download reported. A later call of the same callback overwrites
// the earlier value, so this tells which kinds of ending came, not how often.
struct Outcome {
  std::optional<DownloadResult> done;
  std::optional<std::string> error;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  // 0 means nothing has been delivered, 1 one kind of ending, 2 both a result and an error for the
  // same download.
  int events() const { return (done ? 1 : 0) + (error ? 1 : 0); }
};

// Member order matters: dl is built from loop, so loop must be declared before it. Destruction
// runs the other way, so the downloader goes while its loop and the server still exist.
struct Net {
  explicit Net(DownloadLimits limits = {}) : dl(loop, limits) {}
  // The callbacks hold out by reference, so it has to stay at the same address until the download
  // has ended or been cancelled.
  Downloader::Id get(const std::string& path, DownloadKind kind, Outcome& out) {
    DownloadCallbacks cb;
    cb.progress = [&out](std::uint64_t a, std::uint64_t b) { out.progress.emplace_back(a, b); };
    cb.complete = [&out](const DownloadResult& r) { out.done = r; };
    cb.ioError = [&out](const std::string& why) { out.error = why; };
    return dl.start(path.rfind("/", 0) == 0 ? server.url() + path : path, kind, std::move(cb));
  }
  // Runs the loop until nothing is running, within a bound.
  void drain(int ms = 8000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (dl.busy() && std::chrono::steady_clock::now() < until) {
      // The two calls go together: poll moves the transfers on, and runPending then runs the
      // callbacks waiting on the loop.
      dl.poll(20);
      loop.runPending();
    }
    // If dl is already idle on entry, as after a cancel, the loop above never turns and this call
    // alone delivers what is still queued.
    loop.runPending();
  }
  TestHttpServer server;
  EventLoop loop;
  CurlDownloader dl;
};

TEST(Downloads, OnlyWholeBodiesArriveEverythingElseIsAnError) {
  const std::string png = pngBytes(3, 2);
  // The limits come from a default DownloadLimits, the same that Net uses here, so the rows follow
  // a changed default. A text of cap bytes must pass and one of cap + 1 must fail, whether or not
  // its length was announced.
  const std::size_t cap = DownloadLimits{}.maxTextBytes, pictureCap = DownloadLimits{}.maxBodyBytes;
  // The what text is more than a label: the row named "redirect loop" is found by it below, so
  // renaming that row changes its path.
  struct Row {
    const char* what;
    Reply reply;
    DownloadKind kind;
    bool ok;
  } rows[] = {
      {"text", Reply::body("<b>hi</b>"), DownloadKind::Text, true},
      {"text without a length", Reply{.parts = {"abc"}, .length = false}, DownloadKind::Text, true},
      {"picture", Reply::body(png), DownloadKind::Picture, true},
      {"not found", Reply::status_(404), DownloadKind::Text, false},
      {"server error", Reply::status_(500), DownloadKind::Picture, false},
      {"dropped half way", Reply{.parts = {std::string(1000, 'x')}, .dropAfter = 500}, DownloadKind::Text, false},
      {"picture dropped half way", Reply{.parts = {png}, .dropAfter = png.size() / 2}, DownloadKind::Picture, false},
      {"over the cap, announced", Reply::body(std::string(cap + 1, 'x')), DownloadKind::Text, false},
      {"over the cap, unannounced", Reply{.parts = {std::string(cap + 1, 'x')}, .length = false}, DownloadKind::Text, false},
      {"at the cap", Reply::body(std::string(cap, 'x')), DownloadKind::Text, true},
      {"picture over its cap", Reply::body(png + std::string(pictureCap, 'x')), DownloadKind::Picture, false},
      {"not a picture", Reply::body("<html>sorry</html>"), DownloadKind::Picture, false},
      {"a broken PNG", Reply::body(png.substr(0, 40)), DownloadKind::Picture, false},
      {"redirect to a file", Reply{.status = 302, .location = "file:///etc/passwd"}, DownloadKind::Text, false},
      {"redirect loop", Reply{.status = 302, .location = "/r"}, DownloadKind::Text, false},
  };
  Net net;
  // Sized in full before the first start, because the callbacks keep references to the elements
  // and a growing vector would move them.
  std::vector<Outcome> out(std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    std::string path = "/f" + std::to_string(i);
    // This row's Location is "/r", so it has to be served there to loop: /r answers 302 to /r, and
    // so on until the downloader gives up.
    if (std::string(rows[i].what) == "redirect loop") path = "/r";
    net.server.route(path, {rows[i].reply});
    net.get(path, rows[i].kind, out[i]);
  }
  EXPECT_TRUE(net.loop.empty()) << "nothing is delivered inside start()";
  net.drain();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(out[i].events(), 1);
    // Together with exactly one event, a missing result here means that the error came instead.
    EXPECT_EQ(out[i].done.has_value(), rows[i].ok);
  }
  EXPECT_EQ(out[0].done->text, "<b>hi</b>");
  EXPECT_EQ(out[1].done->text, "abc");
  // Stops the test before the picture is dereferenced. The fixed indices 0, 1 and 2 are the first
  // three rows of the table, so new rows belong after them.
  ASSERT_TRUE(out[2].done && out[2].done->picture);
  EXPECT_EQ(out[2].done->picture->width, 3);
  // bytes counts the encoded body as it was sent, not the decoded pixels.
  EXPECT_EQ(out[2].done->bytes, png.size());
  // The count includes the first request, so 4 allows at most three followed redirects.
  EXPECT_LE(net.server.count("/r"), 4) << "redirects are limited";
}

TEST(Downloads, OnlyHttpAndHttpsAreFetched) {
  Net net;
  Outcome file, ftp, junk;
  // None of the three addresses starts with a slash, so get() adds no server URL and the
  // downloader has to judge the text itself.
  net.get("file:///etc/hostname", DownloadKind::Text, file);
  net.get("ftp://127.0.0.1/x", DownloadKind::Text, ftp);
  net.get("not a url", DownloadKind::Text, junk);
  net.drain();
  EXPECT_TRUE(file.error && ftp.error && junk.error);
  EXPECT_FALSE(file.done || ftp.done || junk.done);
}

TEST(Downloads, TimeoutsEndASlowServer) {
  // The local server takes the connection at once and then holds its reply, so it is the total
  // limit of 300 ms that has to end this download, not the connect limit.
  Net net(DownloadLimits{.connectTimeoutMs = 2000, .totalTimeoutMs = 300});
  net.server.route("/slow", {Reply{.hold = true}});
  Outcome out;
  net.get("/slow", DownloadKind::Text, out);
  auto t0 = std::chrono::steady_clock::now();
  net.drain();
  EXPECT_TRUE(out.error);
  // Three seconds leaves room for a busy machine but stays below the 8 seconds after which drain()
  // gives up by itself, so a timeout that never fires can't pass.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
}

// Covers two states at the moment of cancelling: /a has a completion queued on the loop, and /held
// is still waiting for its reply.
TEST(Downloads, ACancelledDownloadDeliversNothingEvenWhenItHadFinished) {
  Net net;
  net.server.route("/a", {Reply::body("aaa")});
  net.server.route("/held", {Reply{.hold = true}});
  Outcome finished, running;
  auto a = net.get("/a", DownloadKind::Text, finished);
  auto held = net.get("/held", DownloadKind::Text, running);
  // Move the transfers on until the first one's completion waits on the loop, undelivered.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (net.loop.empty() && std::chrono::steady_clock::now() < until) net.dl.poll(20);
  // The wait above polls without runPending, so what was queued is still undelivered here. If
  // nothing were queued, the rest would prove nothing about a finished download.
  ASSERT_FALSE(net.loop.empty());
  net.dl.cancel(a);
  net.dl.cancel(held);
  // Checked before any further poll: cancel itself must end the downloader's work on both.
  EXPECT_FALSE(net.dl.busy());
  // Gives the queued completion its chance to run. Without this turn the zero events below would
  // hold even if cancel had left it in place.
  net.loop.runPending();
  EXPECT_EQ(finished.events() + running.events(), 0);
}

TEST(Downloads, ProgressReportsBytesLoadedAndExpected) {
  Net net;
  // The check for exactly 3000 bytes relies on the second part being held back until release() is
  // called.
  net.server.route("/p", {Reply{.parts = {std::string(3000, 'x'), pngBytes(2, 2)}, .length = true}});
  Outcome out;
  net.get("/p", DownloadKind::Picture, out);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The first report may come with the headers, before any byte of the body.
  while ((out.progress.empty() || out.progress.back().first < 3000) && std::chrono::steady_clock::now() < until) {
    net.dl.poll(20);
    net.loop.runPending();
  }
  ASSERT_FALSE(out.progress.empty());
  EXPECT_EQ(out.progress.back().first, 3000u);
  // The expected size covers both parts, 3000 bytes plus the PNG, so it must be larger than what
  // has been loaded so far.
  EXPECT_GT(out.progress.back().second, 3000u);
  // Has to come before drain(), which waits for the whole body.
  net.server.release();
  net.drain();
  // The PNG at the end is whole, but a picture is recognised from the start of the body, and this
  // one starts with x.
  EXPECT_TRUE(out.error) << "3000 bytes of x before a PNG is no picture";
}

// Hostile bodies end in an input/output error, and while they download and are decoded the
// loop moves on: no poll and delivery between ticks takes more than 50 ms.
TEST(Downloads, HostilePicturesAreUndecodableAndNeverHoldUpTheLoop) {
  // The last two rows are valid but large, since honest pictures that take long to decode must
  // keep the loop free as well. The 1x1 PNG inflates to 67,108,864 bytes for a single pixel.
  struct Row {
    const char* what;
    std::string body;
    bool ok;
  } rows[] = {
      {"a JPEG that repeats a refinement scan 4000 times", manyScanJpeg(512, 512, 4000), false},
      {"a 1x1 PNG whose data inflates to 64 MB", idatBombPng(64u << 20), false},
      {"a PNG with data past its rows", idatBombPng(1), false},
      {"a JPEG cut short", jpegBytes(64, 64).substr(0, 400), false},
      {"a large picture, slow to decode", pngBytes(2048, 2048), true},
      {"a large JPEG", jpegBytes(2048, 2048), true},
  };
  Net net;
  std::vector<Outcome> out(std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    net.server.route("/h" + std::to_string(i), {Reply::body(rows[i].body)});
    net.get("/h" + std::to_string(i), DownloadKind::Picture, out[i]);
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::chrono::nanoseconds longest{};  // the loop thread's own time, however busy the machine
  while (net.dl.busy() && std::chrono::steady_clock::now() < until) {
    // CPU time of this thread alone: neither waiting nor decoding done on another thread counts,
    // but decoding on the loop's thread would.
    auto t0 = threadCpuTime();
    net.dl.poll(0);
    net.loop.runPending();
    // Keeps the worst turn, not the sum: a hundred turns of 1 ms pass, a single one of 60 ms
    // fails.
    longest = std::max(longest, threadCpuTime() - t0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Tells downloads that all ended from a wait that ran into its 20 seconds.
  EXPECT_FALSE(net.dl.busy());
  EXPECT_LT(longest, std::chrono::milliseconds(50));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(out[i].events(), 1);
    EXPECT_EQ(out[i].done.has_value(), rows[i].ok) << out[i].error.value_or("");
  }
  // The exact words show that the decoder refused these bodies, and not, say, a transfer that
  // failed. The indices are tied to the order of the rows.
  EXPECT_EQ(*out[0].error, "undecodable JPEG");
  EXPECT_EQ(*out[1].error, "damaged PNG");
}

TEST(Downloads, APictureCancelledWhileItIsDecodedDeliversNothing) {
  Net net;
  const std::string big = pngBytes(2048, 2048);
  net.server.route("/big", {Reply::body(big)});
  // The rounds wait 0, 10 and 20 ms after the body has arrived, so the cancel falls at different
  // moments of the decoding.
  for (int round = 0; round < 3; ++round) {
    Outcome out;
    auto id = net.get("/big", DownloadKind::Picture, out);
    // Until the whole body has arrived (its last progress report), then a little later.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // big.size() is the encoded length, so reaching it means that the transfer is done and what
    // remains is the decoding.
    while ((out.progress.empty() || out.progress.back().first < big.size()) && std::chrono::steady_clock::now() < until) {
      net.dl.poll(5);
      net.loop.runPending();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 10));
    // Lets the downloader take up whatever happened during the sleep. runPending is left out on
    // purpose, so a result that is already finished stays undelivered when cancel comes.
    net.dl.poll(0);
    net.dl.cancel(id);
    EXPECT_FALSE(net.dl.busy());
    // Time for a decode that was under way to finish, so that a late result would show up in the
    // drain() that follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    net.drain();
    EXPECT_EQ(out.events(), 0) << round;
  }
}

// Six HTTPS downloads starting at once (the exit panel's) read the system's certificates
// once, on the worker, not once each on the loop: no turn of the loop's thread takes long.
TEST(Downloads, HttpsDownloadsShareOneCertificateStoreReadOffTheLoop) {
  // A host that takes the connection and never answers: each download gets as far as TLS.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, which lets the kernel choose a free one. getsockname reads the choice back
  // into a for the URL.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // Nothing ever calls accept: the kernel completes the TCP connections by itself and queues them,
  // so the clients connect and then wait for a TLS answer. The backlog of 64 is ample for six.
  ASSERT_EQ(::listen(fd, 64), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const std::string url = "https://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/drive/";
  EventLoop loop;
  CurlDownloader dl(loop, DownloadLimits{.connectTimeoutMs = 3000, .totalTimeoutMs = 3000});
  // Must stay ahead of t0, so that the one-time cost of loading the library isn't counted against
  // the downloads measured below.
  dl.start("ftp://127.0.0.1/", DownloadKind::Text, {});  // libcurl itself is loaded with the first download
  std::vector<Outcome> out(6);
  auto t0 = threadCpuTime();
  for (int i = 0; i < 6; ++i) {
    DownloadCallbacks cb;
    // i is captured by value because the loop variable changes, out by reference because the
    // errors have to land in the shared vector.
    cb.ioError = [&out, i](const std::string& why) { out[i].error = why; };
    dl.start(url + std::to_string(i) + ".txt", DownloadKind::Text, std::move(cb));
  }
  // The six starts count together as one turn, so their sum has to stay under the limit, not each
  // one alone.
  std::chrono::nanoseconds longest = threadCpuTime() - t0;
  // One second of turns is well inside the 3000 ms limits, so the downloads can't have timed out
  // when busy() is checked at the end.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1); std::chrono::steady_clock::now() < until;) {
    auto t = threadCpuTime();
    dl.poll(0);
    loop.runPending();
    longest = std::max(longest, threadCpuTime() - t);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_LT(longest, std::chrono::milliseconds(50));
  EXPECT_TRUE(dl.busy()) << "each waits for its host's answer";
  ::close(fd);
}

// With a proxy in the environment the connection goes to the proxy, whatever the host: each
// redirect's own host is checked before it is asked for. The proxy is a local server that
// answers for every host, so no other address is ever contacted.
TEST(Downloads, AProxyLetsNoRedirectPastTheGuard) {
  // was tells a variable that was unset from one set to an empty text, so the environment can be
  // put back as it was. All five are cleared first, because an inherited no_proxy could bypass the
  // test's proxy.
  struct Env {
    const char* name;
    std::optional<std::string> was;
  } env[] = {{"http_proxy", {}}, {"ALL_PROXY", {}}, {"all_proxy", {}}, {"no_proxy", {}}, {"NO_PROXY", {}}};
  for (auto& e : env) {
    // getenv returns a pointer into the environment, so the value is copied before unsetenv can
    // invalidate it.
    if (const char* v = std::getenv(e.name)) e.was = v;
    ::unsetenv(e.name);
  }
  struct Row {
    const char* what;
    std::string target;
    bool ok;
  } rows[] = {
      {"the metadata service", "http://169.254.169.254/latest/meta-data/", false},
      {"a private address", "http://10.0.0.1/ok", false},
      {"IPv6 link-local", "http://[fe80::1]/ok", false},
      {"the host's own kind", "http://127.0.0.1:1/ok", true},
      {"the host's own kind by name", "http://localhost:1/ok", true},
  };
  for (const char* variable : {"http_proxy", "ALL_PROXY"}) {
    SCOPED_TRACE(variable);
    // A new server for each variable starts its request counts at zero, which the exact counts
    // below depend on.
    Net net(DownloadLimits{.connectTimeoutMs = 2000});
    ::setenv(variable, net.server.url().c_str(), 1);
    std::vector<Outcome> out(std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      // Port 1 is served by nobody: only the proxy answers.
      const std::string first = "http://127.0.0.1:1/r" + std::to_string(i);
      // Routes are keyed by the whole URL here, since a client asks a proxy for the full address
      // and not just the path.
      net.server.route(first, {Reply{.status = 302, .location = rows[i].target}});
      net.server.route(rows[i].target, {Reply::body("secret")});
      net.get(first, DownloadKind::Text, out[i]);
    }
    net.drain();
    ::unsetenv(variable);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].what);
      EXPECT_EQ(out[i].events(), 1);
      // Nobody listens on port 1, so a request seen under this address can only have come through
      // the proxy.
      EXPECT_EQ(net.server.count("http://127.0.0.1:1/r" + std::to_string(i)), 1) << "the proxy was used";
      EXPECT_EQ(out[i].done.has_value(), rows[i].ok) << out[i].error.value_or("");
      // The proxy would have answered "secret" for the refused targets too, so a count of 0 shows
      // that the check came before the request.
      EXPECT_EQ(net.server.count(rows[i].target), rows[i].ok ? 1 : 0) << "a refused hop is never asked for";
      if (!rows[i].ok && out[i].error) {
        EXPECT_NE(out[i].error->find("which is no public address"), std::string::npos) << *out[i].error;
      }
    }
  }
  // Variables without a saved value need nothing: each round above has already unset the one it
  // used.
  for (auto& e : env)
    if (e.was) ::setenv(e.name, e.was->c_str(), 1);
}

TEST(Downloads, RedirectsReachNoAddressOutsideTheHostsOwnKinds) {
  struct Row {
    const char* what;
    std::string target;  // "PORT" stands for the server's port
    bool ok;
  } rows[] = {
      {"the same host", "http://127.0.0.1:PORT/ok", true},
      {"loopback by name", "http://localhost:PORT/ok", true},
      {"loopback as a mapped IPv6 address", "http://[::ffff:127.0.0.1]:PORT/ok", true},
      {"a private address", "http://10.0.0.1:PORT/ok", false},
      {"a private address in hexadecimal", "http://0x0a000001:PORT/ok", false},
      {"a private address mapped into IPv6", "http://[::ffff:10.0.0.1]:PORT/ok", false},
      {"the metadata service, link-local", "http://169.254.169.254/latest/meta-data/", false},
      {"192.168 private", "http://192.168.1.1/", false},
      {"172.16 private", "http://172.20.0.1/", false},
      {"the unspecified address, which Linux connects to itself", "http://0.0.0.0:PORT/ok", false},
      {"IPv6 link-local", "http://[fe80::1]:PORT/ok", false},
      {"IPv6 unique-local", "http://[fd00::1]:PORT/ok", false},
      {"multicast", "http://224.0.0.1:PORT/ok", false},
  };
  Net net(DownloadLimits{.connectTimeoutMs = 2000});
  net.server.route("/ok", {Reply::body("arrived")});
  const std::string port = net.server.url().substr(net.server.url().rfind(':') + 1);
  std::vector<Outcome> out(std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    std::string target = rows[i].target;
    if (auto at = target.find("PORT"); at != std::string::npos) target.replace(at, 4, port);
    net.server.route("/r" + std::to_string(i), {Reply{.status = 302, .location = target}});
    net.get("/r" + std::to_string(i), DownloadKind::Text, out[i]);
  }
  net.drain();
  int allowed = 0;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(out[i].events(), 1);
    EXPECT_EQ(out[i].done.has_value(), rows[i].ok) << out[i].error.value_or("");
    if (out[i].error) {
      // The wording matters: a private address that was really tried could also end in an error,
      // by timing out, and would otherwise look like a refusal.
      EXPECT_NE(out[i].error->find("which is no public address"), std::string::npos) << *out[i].error;
    }
    allowed += rows[i].ok;
  }
  EXPECT_EQ(net.server.count("/ok"), allowed) << "no refused redirect reached the server";

  // What counts as which kind of address.
  struct Kind {
    const char* address;
    AddressKind kind;
  } kinds[] = {{"8.8.8.8", AddressKind::Public},        {"127.1.2.3", AddressKind::Loopback},
               {"10.1.1.1", AddressKind::Private},      {"172.31.255.255", AddressKind::Private},
               {"172.32.0.1", AddressKind::Public},     {"192.168.0.1", AddressKind::Private},
               {"169.254.169.254", AddressKind::LinkLocal}, {"224.0.0.1", AddressKind::Multicast},
               {"255.255.255.255", AddressKind::Multicast}, {"0.0.0.0", AddressKind::Unspecified},
               {"::", AddressKind::Unspecified},        {"::1", AddressKind::Loopback},
               {"::ffff:10.0.0.1", AddressKind::Private}, {"::ffff:8.8.8.8", AddressKind::Public},
               {"fe80::1", AddressKind::LinkLocal},     {"fc00::1", AddressKind::UniqueLocal},
               {"ff02::1", AddressKind::Multicast},     {"2001:4860:4860::8888", AddressKind::Public}};
  for (const auto& k : kinds) {
    sockaddr_storage ss{};
    // inet_pton returns 1 only for a valid IPv4 text, so "::1" falls through to the IPv6 branch.
    // It writes just the address bytes, which is why the family is set by hand in both branches.
    if (inet_pton(AF_INET, k.address, &reinterpret_cast<sockaddr_in*>(&ss)->sin_addr) == 1) {
      ss.ss_family = AF_INET;
    } else {
      ASSERT_EQ(inet_pton(AF_INET6, k.address, &reinterpret_cast<sockaddr_in6*>(&ss)->sin6_addr), 1) << k.address;
      ss.ss_family = AF_INET6;
    }
    EXPECT_EQ(addressKind(reinterpret_cast<sockaddr*>(&ss)), k.kind) << k.address;
  }
}

TEST(Pictures, PngAndJpegDecodeToArgbWithinTheSizeCap) {
  auto png = decodePicture(pngBytes(4, 3));
  ASSERT_TRUE(png.bitmap) << png.error;
  EXPECT_EQ(png.bitmap->width, 4);
  EXPECT_EQ(png.bitmap->height, 3);
  // Row 1, column 2 of a picture 4 wide is index 6. Blue 200 * 253 / 255 is 198.4, hence C6, while
  // red 2 and green 1 round back to themselves.
  EXPECT_EQ(png.bitmap->argb[1 * 4 + 2], 0xFD0201C6u) << "pixel (2,1): alpha 253, red 2, green 1, blue 200, premultiplied";

  auto jpeg = decodePicture(jpegBytes(16, 8));
  ASSERT_TRUE(jpeg.bitmap) << jpeg.error;
  EXPECT_EQ(jpeg.bitmap->width, 16);
  // JPEG has no alpha, so the top byte must be FF. The colours get ranges instead of exact values
  // because the compression is lossy.
  std::uint32_t p = jpeg.bitmap->argb[0];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_GT((p >> 16) & 0xFF, 230u);
  EXPECT_LT((p >> 8) & 0xFF, 30u);

  // The other side, 5, is within 16: one side over the cap is enough to refuse a picture.
  EXPECT_FALSE(decodePicture(pngBytes(20, 5), 16).bitmap) << "wider than the cap";
  EXPECT_FALSE(decodePicture(jpegBytes(8, 20), 16).bitmap) << "taller than the cap";
  EXPECT_FALSE(decodePicture("").bitmap);
  // The first three bytes are how a JPEG starts, so this gets past a look at the signature and has
  // to fail in the decoding itself.
  EXPECT_FALSE(decodePicture(std::string("\xFF\xD8\xFF garbage", 11)).bitmap);
}

TEST(Pictures, AShrunkPictureIsTheMeanOfWhatEachPixelCovers) {
  auto px = std::make_shared<Pixels>();
  px->width = 4;
  px->height = 2;
  // Opaque white and transparent in a checkerboard, then two opaque red pixels beside two blue.
  px->argb = {0xFFFFFFFFu, 0, 0xFFFF0000u, 0xFF0000FFu, 0, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF0000FFu};
  // Each new pixel covers a 2x2 block. The left one holds two white and two transparent pixels: 2
  // * 255 / 4 = 127.5, rounded up to 80 in all four channels. The right one holds two red and two
  // blue, so alpha stays FF.
  auto half = shrinkPicture(px, 2, 1);
  ASSERT_EQ(half->width, 2);
  ASSERT_EQ(half->height, 1);
  EXPECT_EQ(half->argb[0], 0x80808080u) << "half-covered white, premultiplied";
  EXPECT_EQ(half->argb[1], 0xFF800080u);
  // Compares pointers, not pixels: the very same picture has to come back, without a copy.
  EXPECT_EQ(shrinkPicture(px, 8, 8), px) << "never enlarged";
  EXPECT_EQ(shrinkPicture(px, 0, 0), px) << "no size: as it is";
  // The width is already at its limit of 4 and stays, while the height goes from 2 to 1, so the
  // proportions may change.
  EXPECT_EQ(shrinkPicture(px, 4, 1)->width, 4) << "each side only as far as it must";
}

// The progressive reader gives what libpng's whole-file reader gives, for every 8-bit colour
// type, palettes with transparency and interlacing (the seed pictures of the fuzz target).
TEST(Pictures, EveryKindOfPngDecodesAsLibpngReadsIt) {
  auto dir = std::filesystem::path(LAWHA_SOURCE_DIR) / "fuzz" / "corpus" / "picture_decode";
  int compared = 0;
  for (const char* name : {"rgba.png", "interlaced_gray.png", "palette_trns.png", "gray_alpha.png"}) {
    SCOPED_TRACE(name);
    std::ifstream in(dir / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    png_image image{};
    // libpng's simplified reader refuses an image whose version isn't set before the first call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    // Goes between the two calls: the first fills in the picture's own format, and this replaces
    // it with the one wanted. PNG_IMAGE_SIZE depends on it, here width * height * 4.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    auto got = decodePicture(bytes);
    ASSERT_TRUE(got.bitmap) << got.error;
    ASSERT_EQ(got.bitmap->width, static_cast<int>(image.width));
    ASSERT_EQ(got.bitmap->height, static_cast<int>(image.height));
    for (std::size_t i = 0; i < got.bitmap->argb.size(); ++i) {
      const unsigned char* p = &rgba[i * 4];
      // libpng gives straight alpha and decodePicture premultiplied, so the reference is
      // converted. Adding 127 rounds to the nearest: 200 at alpha 253 gives 50727 / 255 = 198.
      auto pre = [a = std::uint32_t{p[3]}](unsigned char c) { return (std::uint32_t{c} * a + 127) / 255; };
      std::uint32_t want = std::uint32_t{p[3]} << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
      ASSERT_EQ(got.bitmap->argb[i], want) << "pixel " << i;
    }
    ++compared;
  }
  // Has to match the number of names in the list above when a picture is added.
  EXPECT_EQ(compared, 4);
}

}  // namespace
}  // namespace lawha::test
