// SPDX-License-Identifier: GPL-3.0-or-later
// The exit panel on the whole app, downloading from a local server.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../support/http_server.h"
#include "../support/thread_clock.h"
#include "../support/pictures.h"
#include "shell/exit_panel.h"
#include "shell/parts.h"
#include "../support/app_fixture.h"
#include "platform/curl_downloader.h"

namespace lawha::test {
namespace {

const char* const kError = "There has been an error loading the image. The server may be busy. Refresh the page and try again.";

// The app with its downloads going to a local server. The panel of the start screen starts
// on the fixture's second tick; `fraction` draws its download set.
struct PanelFixture {
  // The routes are set before the app exists, because the panel asks for its files as soon as it
  // starts and would otherwise meet a server without answers.
  explicit PanelFixture(const std::function<void(TestHttpServer&)>& routes, double fraction = 0.2) {
    routes(server);
    f = std::make_unique<AppFixture>([&](AppFixture& fx) {
      fx.services.useNetwork(std::make_unique<CurlDownloader>(fx.services.loop));
      fx.services.promoHost = server.url();
      // Queued before the panel draws its set; queued later, the draw would not be the test's
      // choice.
      fx.services.random.queue({fraction});
    });
    // This is the tick that starts the panel, so its downloads are under way when the constructor
    // returns.
    f->tick();
  }
  void settle() {
    // A wait of 0 takes in only what has already arrived. The loop runs second, so callbacks
    // posted by the poll are delivered in the same call.
    f->services.downloads.poll(0);
    f->services.loop.runPending();
  }
  // Runs the loop until `done` holds (or nothing is running, when no condition is given).
  bool pump(const std::function<bool()>& done = {}, int ms = 8000) {
    // The deadline uses the steady clock, so a change of the system time can neither cut the wait
    // short nor stretch it.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      f->services.downloads.poll(10);
      f->services.loop.runPending();
      // Tested after a round of work, so even a condition that already holds costs one poll.
      // Without a condition, the wait ends when no download is running.
      if (done ? done() : !f->services.downloads.busy()) return true;
    }
    // Reached only at the deadline, so false means that the condition was not met in time.
    return false;
  }
  void tap(const std::string& path) {
    f->tap(path);
    settle();
  }
  std::string info() { return f->stage().control("ExitClipe.infoBox").text(); }
  bool shown(const std::string& path) { return f->stage().control(path).visible(); }
  std::shared_ptr<Bitmap> picture(int n) {
    auto p = f->stage().find("ExitClipe.image" + std::to_string(n) + "Ax");
    // Null both when the picture has not arrived and when the child is no bitmap, so the tests use
    // it as the sign of arrival.
    return std::dynamic_pointer_cast<Bitmap>(p);
  }

  TestHttpServer server;  // outlives the app and its downloads
  std::unique_ptr<AppFixture> f;
};

// Set 0 names a file by its digit, set 1 by the digit twice: file 2 is /drive/2.txt or
// /drive/22.txt. This works for one-digit numbers only.
std::string text(int n, int set) { return set ? "/drive/" + std::string(2, char('0' + n)) + ".txt" : "/drive/" + std::to_string(n) + ".txt"; }
std::string jpg(int n, int set) { return set ? "/drive/" + std::string(2, char('0' + n)) + ".jpg" : "/drive/" + std::to_string(n) + ".jpg"; }

TEST(ExitPanel, OneDownloadSetForAllSixFilesAndTheLoadButtons) {
  // The pairs sit on both sides of the halfway mark: 0.4999 still gives set 0, and 0.5 already
  // gives set 1.
  for (auto [fraction, set] : {std::pair{0.2, 0}, std::pair{0.4999, 0}, std::pair{0.5, 1}, std::pair{0.9, 1}}) {
    SCOPED_TRACE(fraction);
    PanelFixture p([&, set = set](TestHttpServer& s) {  // a structured binding goes in by value
      for (int n = 1; n <= 3; ++n) {
        s.route(text(n, set), {Reply::body("<font color=\"#ff0000\">https://apps.example/app" + std::to_string(n) + "</font>")});
        // The replies are used in turn. Each picture fails on the first request and succeeds on
        // the second, which only its load button sends.
        s.route(jpg(n, set), {Reply::status_(500), Reply::body(jpegBytes(70, 50))});
      }
    }, fraction);
    ASSERT_TRUE(p.pump());
    EXPECT_EQ(p.info(), kError);
    for (int n = 1; n <= 3; ++n) p.tap("ExitClipe.btnLoad" + std::to_string(n) + "Ax");
    ASSERT_TRUE(p.pump());

    auto requests = p.server.requests();
    // Three texts, three failed pictures and three repeated ones make nine.
    EXPECT_EQ(requests.size(), 9u);
    for (const auto& r : requests) EXPECT_EQ(r.find(set ? "/drive/11" : "/drive/1") == 0 || r.find(set ? "/drive/22" : "/drive/2") == 0 ||
                                                 r.find(set ? "/drive/33" : "/drive/3") == 0, true) << r;
    for (int n = 1; n <= 3; ++n) {
      // Two requests for each picture and one for each text add up to all nine, so none went to
      // the other set.
      EXPECT_EQ(p.server.count(jpg(n, set)), 2);
      EXPECT_EQ(p.server.count(text(n, set)), 1);
      auto pic = p.picture(n);
      ASSERT_TRUE(pic);
      EXPECT_EQ(pic->pixels->width, 70);
      auto frame = p.f->stage().find("ExitClipe.demo" + std::to_string(n) + "Ax");
      EXPECT_EQ(pic->x, frame->x);
      // The bitmap keeps its 70 by 50 pixels and is stretched by its scale until it covers the
      // frame.
      EXPECT_DOUBLE_EQ(pic->width * pic->scaleX, frame->width);
      EXPECT_DOUBLE_EQ(pic->height * pic->scaleY, frame->height);
    }
    EXPECT_EQ(p.f->stage().control("ExitClipe.textA2").text(), "https://apps.example/app2");
    EXPECT_EQ(p.f->root().fields.print("ExitClipe.randomNumber"), std::to_string(set));

    // The picture lies over its frame and lets the finger through to it.
    p.tap("exit_btn");
    auto frame = p.f->stage().find("ExitClipe.demo3Ax");
    // A point 10 units inside the frame, turned into stage coordinates. It is sent as a raw
    // pointer event instead of a tap on the frame by name, so whatever lies on top at that point
    // takes part in the outcome.
    Point mid = frame->localToRoot({10, 10});
    p.f->stage().pointer(EventType::PointerDown, mid.x, mid.y);
    EXPECT_TRUE(p.f->traced("browser open https://apps.example/app3"));
  }
}

// Hostile files from the promotion host: each ends in the Part's outcome (an error text, a
// field left as drawn), the app keeps ticking, and no tick while they download and decode
// takes more than 50 ms.
TEST(ExitPanel, HostileFilesEndCleanlyAndNoTickWaitsForThem) {
  // The drawn text is read from a separate app that is gone before the panel under test is built,
  // so the comparison does not depend on a copied string.
  const std::string drawn = [] {
    AppFixture f;
    return f.stage().control("ExitClipe.textA1").text();
  }();
  PanelFixture p([](TestHttpServer& s) {
    s.route(text(1, 0), {Reply::body("<b>" + std::string(4u << 20, 'x') + "</b>")});  // over the text cap
    // The address is followed by a byte, 0xff, that cannot occur in UTF-8, so the test later
    // compares only the beginning of the text.
    s.route(text(2, 0), {Reply::body("<b>https://apps.example/2</b>\xe2\x80\xa8\xff")});
    // A hundred thousand unclosed tag openers before the address. No particular text is expected
    // from it; what counts is that no tick spends long on it.
    s.route(text(3, 0), {Reply::body(std::string(100000, '<') + "<b>https://apps.example/3")});
    s.route(jpg(1, 0), {Reply::body(manyScanJpeg(512, 512, 4000))});
    s.route(jpg(2, 0), {Reply::body(idatBombPng(64u << 20))});
    // A valid picture at the accepted limit, so the large but good case is measured along with the
    // bad ones.
    s.route(jpg(3, 0), {Reply::body(pngBytes(2048, 2048))});
  });
  // A limit for the whole run. The loop ends when the downloads are done or the time is up, and
  // the busy() check after it tells which.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::chrono::nanoseconds longest{};  // the loop thread's own time, however busy the machine
  while (p.f->services.downloads.busy() && std::chrono::steady_clock::now() < until) {
    auto t0 = threadCpuTime();
    p.f->tick();
    // Keeps the worst single tick, since an average would hide one long stall among many short
    // ones.
    longest = std::max(longest, threadCpuTime() - t0);
    // Leaves time for the transfers and the decoding to go on; sleeping costs no thread CPU time
    // and lies outside the measured span anyway.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(p.f->services.downloads.busy());
  EXPECT_LT(longest, std::chrono::milliseconds(50));
  EXPECT_FALSE(p.picture(1)) << "a JPEG of 4000 scans is undecodable";
  EXPECT_FALSE(p.picture(2)) << "a PNG that inflates past its rows is undecodable";
  EXPECT_TRUE(p.picture(3));
  // The oversized text, the many-scan JPEG and the PNG bomb. The other two texts and the large PNG
  // do not count as errors.
  EXPECT_EQ(p.f->count("download error"), 3);
  EXPECT_EQ(p.f->stage().control("ExitClipe.textA1").text(), drawn) << "an oversized text changes nothing";
  EXPECT_EQ(p.f->stage().control("ExitClipe.textA2").text().rfind("https://apps.example/2", 0), 0u);
  p.tap("exit_btn");
  EXPECT_TRUE(p.shown("ExitClipe"));
}

// The largest pictures accepted arrive at the size their frames show them, so no frame of
// the panel filters four million pixels of each again.
TEST(ExitPanel, LargePicturesArriveAtTheSizeTheyAreShown) {
  struct Case {
    int width, height;
  } cases[] = {{2048, 2048}, {2048, 16}, {16, 2048}, {4, 4}};
  // The two narrow shapes test each axis by itself, and the 4 by 4 picture tests that a small one
  // is left at its size.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    PanelFixture p([&](TestHttpServer& s) {
      for (int n = 1; n <= 3; ++n) s.route(jpg(n, 0), {Reply::body(pngBytes(c.width, c.height))});
    });
    // Waits for the pictures themselves, because the texts have no route here and end in their own
    // way.
    ASSERT_TRUE(p.pump([&] { return p.picture(1) && p.picture(2) && p.picture(3); }));
    for (int n = 1; n <= 3; ++n) {
      auto pic = p.picture(n);
      auto frame = p.f->stage().find("ExitClipe.demo" + std::to_string(n) + "Ax");
      ASSERT_TRUE(frame) << n;
      const auto& px = *pic->pixels.value();
      // The size on the panel is the frame's own size times its scale; the pixel counts are held
      // against this.
      const double shownW = frame->width * frame->scaleX, shownH = frame->height * frame->scaleY;
      EXPECT_LE(px.width, std::ceil(shownW)) << n;
      EXPECT_LE(px.height, std::ceil(shownH)) << n;
      // Rounded up to whole pixels: a 2048 wide picture comes down to the frame's width, while a 4
      // wide one stays at 4.
      EXPECT_EQ(px.width, std::min<int>(c.width, static_cast<int>(std::ceil(shownW)))) << "never enlarged";
      // The scale makes up for rounding and for small sources, so pixels times scale still give
      // the frame's exact size.
      EXPECT_NEAR(px.width * pic->scaleX, shownW, 1e-6) << "it still fills its frame";
      EXPECT_NEAR(px.height * pic->scaleY, shownH, 1e-6);
    }
  }
}

TEST(ExitPanel, ProgressShowsWholeKilobytesLoadedAndExpected) {
  PanelFixture p([](TestHttpServer& s) {
    // No length: the expected size stays 0. 1023 bytes, then one more, then the rest.
    s.route("/drive/1.jpg", {Reply{.parts = {std::string(1023, 'x'), "x", std::string(5000, 'x')}, .length = false}});
    // Pictures 2 and 3 are held back so that neither writes to the shared status line while
    // picture 1 is being followed.
    s.route("/drive/2.jpg", {Reply{.hold = true}});
    s.route("/drive/3.jpg", {Reply{.hold = true}});
  });
  // 1023 bytes are less than one kilobyte, so the line still says 0.
  EXPECT_TRUE(p.pump([&] { return p.info() == "Loading: 0 KB of 0 KB."; })) << p.info();
  p.server.release();
  // The one extra byte makes 1024, the first whole kilobyte.
  EXPECT_TRUE(p.pump([&] { return p.info() == "Loading: 1 KB of 0 KB."; })) << p.info();
  p.server.release();
  // All the bytes came through, but they do not decode, and that ends in the same text as a failed
  // transfer.
  EXPECT_TRUE(p.pump([&] { return p.info() == kError; })) << "bytes that are no picture: " << p.info();
  EXPECT_TRUE(p.shown("ExitClipe.infoBox"));
  // The remainder of 1023 bytes is dropped, not rounded up: 2048 KB, not 2049.
  EXPECT_EQ(shell::progressText(2048 * 1024 + 1023, 3 * 1024 * 1024), "Loading: 2048 KB of 3072 KB.");
}

TEST(ExitPanel, ALoadButtonRestartsARunningDownloadAndDoesNothingAfterArrival) {
  PanelFixture p([](TestHttpServer& s) {
    // The first request hangs, so its download is still running when the button is pressed; the
    // second request gets the picture.
    s.route("/drive/1.jpg", {Reply{.hold = true}, Reply::body(pngBytes(10, 10))});
    s.route("/drive/2.jpg", {Reply::body(pngBytes(10, 10))});
    s.route("/drive/3.jpg", {Reply{.hold = true}});
  });
  ASSERT_TRUE(p.pump([&] { return p.picture(2) != nullptr; }));
  // The first request must have reached the server before the tap. If it were cancelled earlier,
  // the later count of 2 would not come about.
  ASSERT_TRUE(p.pump([&] { return p.server.count("/drive/1.jpg") == 1; }));

  p.tap("ExitClipe.btnLoad1Ax");
  EXPECT_EQ(p.info(), "Loading starts...");
  EXPECT_FALSE(p.shown("ExitClipe.btnLoad1Ax"));
  // Hidden and also without its listener, so a second press cannot start yet another download.
  EXPECT_FALSE(p.f->stage().find("ExitClipe.btnLoad1Ax")->hasListener(EventType::Click, "doLoad1Ax"));
  EXPECT_EQ(p.f->count("download cancel " + p.server.url() + "/drive/1.jpg"), 1) << "the running one is replaced";
  ASSERT_TRUE(p.pump([&] { return p.picture(1) != nullptr; }));
  EXPECT_EQ(p.server.count("/drive/1.jpg"), 2);
  EXPECT_EQ(p.f->root().fields.print("ExitClipe.loader1Ax"), "unset");

  // Counted just before the tap, so that any new start shows as a difference.
  int starts = p.f->count("download start");
  p.tap("ExitClipe.btnLoad2Ax");
  EXPECT_EQ(p.f->count("download start"), starts) << "picture 2 has arrived";
  EXPECT_TRUE(p.shown("ExitClipe.btnLoad2Ax"));
  EXPECT_TRUE(p.f->stage().find("ExitClipe.btnLoad2Ax")->hasListener(EventType::Click, "doLoad2Ax"));
  // A button that acted would have written "Loading starts..." here.
  EXPECT_EQ(p.info(), "");
}

TEST(ExitPanel, TheFirstPictureToArriveHidesTheStatusLineForGood) {
  PanelFixture p([](TestHttpServer& s) {
    // The empty first part lets the reply begin while its content waits for release(), so this
    // picture fails only after picture 2 has arrived.
    s.route("/drive/1.jpg", {Reply{.parts = {"", "not a picture"}}});
    s.route("/drive/2.jpg", {Reply::body(jpegBytes(8, 8))});
    s.route("/drive/3.jpg", {Reply{.hold = true}});
  });
  ASSERT_TRUE(p.pump([&] { return p.picture(2) != nullptr; }));
  EXPECT_EQ(p.info(), "");
  EXPECT_FALSE(p.shown("ExitClipe.infoBox"));
  EXPECT_TRUE(p.f->services.downloads.busy()) << "pictures 1 and 3 are still on their way";
  p.server.release();
  // The text is still written after the line has been hidden, so the next check is about
  // visibility and not about a missing message.
  ASSERT_TRUE(p.pump([&] { return p.info() == kError; }));
  EXPECT_FALSE(p.shown("ExitClipe.infoBox")) << "later texts are written but not seen";
}

TEST(ExitPanel, YesEndsTheAppWhileDownloadsRun) {
  PanelFixture p([](TestHttpServer& s) {
    for (int n = 1; n <= 3; ++n) {
      s.route(text(n, 0), {Reply{.hold = true}});
      s.route(jpg(n, 0), {Reply{.hold = true}});
    }
  });
  p.tap("exit_btn");
  // Makes sure that something really is running; without it the test could pass with idle
  // downloads.
  ASSERT_TRUE(p.f->services.downloads.busy());
  p.tap("ExitClipe.button_yes");
  EXPECT_TRUE(p.f->traced("quit"));
  EXPECT_TRUE(p.f->services.host.exited());
}

TEST(ExitPanel, NoHidesItAndShowingItAgainStartsNothing) {
  PanelFixture p([](TestHttpServer& s) {
    for (int n = 1; n <= 3; ++n) {
      s.route(text(n, 0), {Reply::body("https://apps.example/" + std::to_string(n))});
      s.route(jpg(n, 0), {Reply::body(pngBytes(5, 5))});
    }
  });
  ASSERT_TRUE(p.pump());
  // Kept to compare the object itself later: the same pointer means that the picture was not
  // loaded and built again.
  auto picture = p.picture(1);
  ASSERT_TRUE(picture);
  p.tap("exit_btn");
  EXPECT_TRUE(p.shown("ExitClipe"));
  p.tap("ExitClipe.button_No");
  EXPECT_FALSE(p.shown("ExitClipe"));
  // The Back key is the second way to open the panel, after the exit button.
  p.f->key(Key::Back);
  p.settle();
  EXPECT_TRUE(p.shown("ExitClipe"));
  // Three texts and three pictures from the first start, and nothing added by showing the panel
  // again.
  EXPECT_EQ(p.f->count("download start"), 6);
  EXPECT_EQ(p.server.requests().size(), 6u);
  EXPECT_EQ(p.picture(1), picture);
  EXPECT_EQ(p.f->stage().control("ExitClipe.textA3").text(), "https://apps.example/3");
}

TEST(ExitPanel, APanelThatLeavesWithItsScreenHearsNothingAndStopsItsDownloads) {
  PanelFixture p([](TestHttpServer& s) {
    // Only this text arrives, 300 ms late, when the screen has already changed. The other five
    // downloads are held, so they can end only by being cancelled.
    s.route(text(1, 0), {Reply{.parts = {"https://apps.example/late"}, .delayMs = 300}});
    for (int n = 1; n <= 3; ++n) s.route(jpg(n, 0), {Reply{.hold = true}});
    for (int n = 2; n <= 3; ++n) s.route(text(n, 0), {Reply{.hold = true}});
  });
  // A panel kept alive off the display (as a stray reference would) still hears nothing.
  auto old = p.f->stage().find("ExitClipe");
  p.tap("a000");
  EXPECT_EQ(p.f->at(), "Scene_MAin/1");
  ASSERT_TRUE(p.pump());
  EXPECT_EQ(old->childByName("textA1")->kind(), content::Kind::Text);
  // The late text has come in by now, yet the field of the old panel was not written.
  EXPECT_EQ(static_cast<TextField&>(*old->childByName("textA1")).text, "");
  EXPECT_EQ(p.f->count("download cancel"), 5) << "the rest stop at the first event that finds the panel gone";
  // Gives up the stray reference so that the old panel can go before the main menu's panel is
  // looked at.
  old.reset();

  p.f->tick();  // the main menu's own panel
  // Six starts from the first panel and six from this one.
  EXPECT_EQ(p.f->count("download start"), 12);
  p.f->stage().gotoAndStop("Scene_1", 1);  // a clip nobody keeps goes at once, and with it its downloads
  // The five cancelled earlier plus all six of the second panel. No download event is needed this
  // time, because the clip itself goes when it leaves the stage.
  EXPECT_EQ(p.f->count("download cancel"), 11);
  EXPECT_FALSE(p.f->services.downloads.busy());
}

TEST(ExitPanel, OnlyAWebAddressIsOpened) {
  // The part before the letters has 21 characters, so 2979 more make exactly 3000.
  const std::string longAddress = "https://apps.example/" + std::string(2979, 'a');
  struct Row {
    const char* what;
    Reply reply;
    const char* opens;  // nullptr: nothing
  } rows[] = {
      {"https", Reply::body("https://apps.example/one"), "https://apps.example/one"},
      {"http in markup", Reply::body("<p><b>http://apps.example/two</b></p>\n"), "http://apps.example/two"},
      {"a leading blank", Reply::body(" https://apps.example/three"), "https://apps.example/three"},
      {"javascript", Reply::body("javascript:alert(1)"), nullptr},
      {"file", Reply::body("file:///etc/passwd"), nullptr},
      {"intent", Reply::body("intent://scan/#Intent;scheme=zxing;end"), nullptr},
      {"a blank inside", Reply::body("https://apps.example/a b"), nullptr},
      {"3000 characters", Reply::body(longAddress), nullptr},
      {"empty", Reply::body(""), nullptr},
      {"no text yet: the drawn text", Reply{.hold = true}, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    PanelFixture p([&](TestHttpServer& s) {
      s.route(text(1, 0), {row.reply});
      // The pictures fail at once, so they neither cover the frame nor keep the wait below going.
      for (int n = 1; n <= 3; ++n) s.route(jpg(n, 0), {Reply::status_(404)});
    });
    // Six downloads write a start and an end each, which makes 12 lines; a held text has no end,
    // which leaves 11. Waiting for them ensures that the text is in place before the frame is
    // tapped.
    p.pump([&] { return p.server.count(text(1, 0)) == 1 && p.f->count("download ") >= (row.reply.hold ? 11 : 12); });
    p.tap("exit_btn");
    p.tap("ExitClipe.demo1Ax");
    if (row.opens) {
      EXPECT_TRUE(p.f->traced(std::string("browser open ") + row.opens));
    } else {
      EXPECT_EQ(p.f->count("browser open"), 0) << p.f->stage().control("ExitClipe.textA1").text();
      // A refusal is written to the trace, which tells a rejected address apart from a tap that
      // never reached the frame.
      EXPECT_TRUE(p.f->traced("debug not a web address in textA1; nothing opened"));
    }
  }
}

TEST(ExitPanel, TheStoreButtonOpensTheDeveloperPage) {
  // The store address does not come from the downloaded files, so the server needs no routes.
  PanelFixture p([](TestHttpServer&) {});
  p.tap("exit_btn");
  p.tap("ExitClipe.ourApps1m1");
  EXPECT_TRUE(p.f->traced("browser open " + shell::storePageUrl()));
  EXPECT_EQ(p.f->stage().control("ExitClipe.playHand").clip()->playing(), false);
}

}  // namespace
}  // namespace lawha::test
