// The real downloader against a local server: what arrives whole is delivered, everything
// else is an input/output error, and a cancelled download is never heard from again.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "../support/http_server.h"
#include "../support/pictures.h"
#include "platform/curl_downloader.h"
#include "platform/picture_decoder.h"

namespace lawha::test {
namespace {

struct Outcome {
  std::optional<DownloadResult> done;
  std::optional<std::string> error;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  int events() const { return (done ? 1 : 0) + (error ? 1 : 0); }
};

struct Net {
  explicit Net(DownloadLimits limits = {}) : dl(loop, limits) {}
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
      dl.poll(20);
      loop.runPending();
    }
    loop.runPending();
  }
  TestHttpServer server;
  EventLoop loop;
  CurlDownloader dl;
};

TEST(Downloads, OnlyWholeBodiesArriveEverythingElseIsAnError) {
  const std::string png = pngBytes(3, 2);
  const std::size_t cap = DownloadLimits{}.maxBodyBytes;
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
      {"not a picture", Reply::body("<html>sorry</html>"), DownloadKind::Picture, false},
      {"a broken PNG", Reply::body(png.substr(0, 40)), DownloadKind::Picture, false},
      {"redirect to a file", Reply{.status = 302, .location = "file:///etc/passwd"}, DownloadKind::Text, false},
      {"redirect loop", Reply{.status = 302, .location = "/r"}, DownloadKind::Text, false},
  };
  Net net;
  std::vector<Outcome> out(std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    std::string path = "/f" + std::to_string(i);
    if (std::string(rows[i].what) == "redirect loop") path = "/r";
    net.server.route(path, {rows[i].reply});
    net.get(path, rows[i].kind, out[i]);
  }
  EXPECT_TRUE(net.loop.empty()) << "nothing is delivered inside start()";
  net.drain();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(out[i].events(), 1);
    EXPECT_EQ(out[i].done.has_value(), rows[i].ok);
  }
  EXPECT_EQ(out[0].done->text, "<b>hi</b>");
  EXPECT_EQ(out[1].done->text, "abc");
  ASSERT_TRUE(out[2].done && out[2].done->picture);
  EXPECT_EQ(out[2].done->picture->width, 3);
  EXPECT_EQ(out[2].done->bytes, png.size());
  EXPECT_LE(net.server.count("/r"), 4) << "redirects are limited";
}

TEST(Downloads, OnlyHttpAndHttpsAreFetched) {
  Net net;
  Outcome file, ftp, junk;
  net.get("file:///etc/hostname", DownloadKind::Text, file);
  net.get("ftp://127.0.0.1/x", DownloadKind::Text, ftp);
  net.get("not a url", DownloadKind::Text, junk);
  net.drain();
  EXPECT_TRUE(file.error && ftp.error && junk.error);
  EXPECT_FALSE(file.done || ftp.done || junk.done);
}

TEST(Downloads, TimeoutsEndASlowServer) {
  Net net(DownloadLimits{.connectTimeoutMs = 2000, .totalTimeoutMs = 300});
  net.server.route("/slow", {Reply{.hold = true}});
  Outcome out;
  net.get("/slow", DownloadKind::Text, out);
  auto t0 = std::chrono::steady_clock::now();
  net.drain();
  EXPECT_TRUE(out.error);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
}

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
  ASSERT_FALSE(net.loop.empty());
  net.dl.cancel(a);
  net.dl.cancel(held);
  EXPECT_FALSE(net.dl.busy());
  net.loop.runPending();
  EXPECT_EQ(finished.events() + running.events(), 0);
}

TEST(Downloads, ProgressReportsBytesLoadedAndExpected) {
  Net net;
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
  EXPECT_GT(out.progress.back().second, 3000u);
  net.server.release();
  net.drain();
  EXPECT_TRUE(out.error) << "3000 bytes of x before a PNG is no picture";
}

TEST(Pictures, PngAndJpegDecodeToArgbWithinTheSizeCap) {
  auto png = decodePicture(pngBytes(4, 3));
  ASSERT_TRUE(png.bitmap) << png.error;
  EXPECT_EQ(png.bitmap->width, 4);
  EXPECT_EQ(png.bitmap->height, 3);
  EXPECT_EQ(png.bitmap->argb[1 * 4 + 2], 0xFD0201C6u) << "pixel (2,1): alpha 253, red 2, green 1, blue 200, premultiplied";

  auto jpeg = decodePicture(jpegBytes(16, 8));
  ASSERT_TRUE(jpeg.bitmap) << jpeg.error;
  EXPECT_EQ(jpeg.bitmap->width, 16);
  std::uint32_t p = jpeg.bitmap->argb[0];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_GT((p >> 16) & 0xFF, 230u);
  EXPECT_LT((p >> 8) & 0xFF, 30u);

  EXPECT_FALSE(decodePicture(pngBytes(20, 5), 16).bitmap) << "wider than the cap";
  EXPECT_FALSE(decodePicture(jpegBytes(8, 20), 16).bitmap) << "taller than the cap";
  EXPECT_FALSE(decodePicture("").bitmap);
  EXPECT_FALSE(decodePicture(std::string("\xFF\xD8\xFF garbage", 11)).bitmap);
}

}  // namespace
}  // namespace lawha::test
