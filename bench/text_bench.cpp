// SPDX-License-Identifier: GPL-3.0-or-later
// What a text field of the exit panel costs a frame: drawn again unchanged (its layout is
// kept), and laid out anew after a change, for the longest text a download may bring.

#include <benchmark/benchmark.h>

#include "content/content.h"
#include "platform/headless.h"
#include "platform/stage.h"
#include "render/renderer.h"

namespace {

lawha::content::Content oneField() {
  using namespace lawha::content;
  Content c;
  c.scenes = {{"S", 1}};
  c.classes = {{.name = "Field", .kind = Kind::Text, .width = 220, .height = 60}};
  c.placements = {{.id = "t", .name = "words", .cls = "Field", .scene = "S", .x = 100, .y = 100}};
  return c;
}

// The longest downloaded text: 256 KiB of words, some bold, some coloured.
std::string longHtml(int variant) {
  std::string html = "<p>" + std::to_string(variant) + "</p>";
  while (html.size() < (256u << 10) - 64) html += "https://apps.example/x <b>bold</b> <font color=\"#C00000\">red</font> ";
  return html;
}

struct Panel {
  Panel() : content(oneField()), services(content, trace), stage(content, trace) { stage.start(); }
  lawha::TextField& field() { return static_cast<lawha::TextField&>(*stage.find("words")); }
  lawha::content::Content content;
  lawha::NullTrace trace;
  lawha::HeadlessServices services;
  lawha::Stage stage;
  lawha::render::Renderer renderer;
};

void BM_FrameWithLongTextUnchanged(benchmark::State& state) {
  Panel p;
  p.field().setHtml(longHtml(0));
  p.renderer.render(p.stage.root());
  for (auto _ : state) {
    p.renderer.invalidate();
    p.renderer.render(p.stage.root());
  }
}
BENCHMARK(BM_FrameWithLongTextUnchanged)->Unit(benchmark::kMillisecond);

// The HTML of the longest text read into runs (on the downloader's worker, off the loop).
void BM_ParseLongHtml(benchmark::State& state) {
  const std::string html = longHtml(0);
  for (auto _ : state) benchmark::DoNotOptimize(lawha::parseSimpleHtml(html));
}
BENCHMARK(BM_ParseLongHtml)->Unit(benchmark::kMillisecond);

void BM_FrameWithLongTextChanged(benchmark::State& state) {
  Panel p;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.field().setHtml(longHtml(++k));
    state.ResumeTiming();
    p.renderer.render(p.stage.root());
  }
}
BENCHMARK(BM_FrameWithLongTextChanged)->Unit(benchmark::kMillisecond);

}  // namespace
