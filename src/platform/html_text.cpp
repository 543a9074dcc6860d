// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/lazy_library.h"

namespace lawha {

namespace {

// libxml2's functions, from the library opened with the first text to parse.
struct Xml {
  // The types are taken from libxml2's headers, so calls through these pointers are checked like
  // direct ones.
  decltype(&::xmlInitParser) xmlInitParser = nullptr;
  decltype(&::htmlReadMemory) htmlReadMemory = nullptr;
  decltype(&::xmlDocGetRootElement) xmlDocGetRootElement = nullptr;
  decltype(&::xmlFreeDoc) xmlFreeDoc = nullptr;
  decltype(&::xmlGetProp) xmlGetProp = nullptr;
  xmlFreeFunc xmlFree = nullptr;
  // Set only when every symbol was found; otherwise parseSimpleHtml returns its input as one
  // unformatted run.
  bool ok = false;
};

// The static's initialiser runs once even if several threads parse their first text together. The
// library object is static as well, so it is not closed while these pointers are in use.
const Xml& xml() {
  static const Xml loaded = [] {
    static LazyLibrary lib("libxml2.so.2");
    Xml x;
    x.xmlInitParser = reinterpret_cast<decltype(x.xmlInitParser)>(lib.symbol("xmlInitParser"));
    x.htmlReadMemory = reinterpret_cast<decltype(x.htmlReadMemory)>(lib.symbol("htmlReadMemory"));
    x.xmlDocGetRootElement = reinterpret_cast<decltype(x.xmlDocGetRootElement)>(lib.symbol("xmlDocGetRootElement"));
    x.xmlFreeDoc = reinterpret_cast<decltype(x.xmlFreeDoc)>(lib.symbol("xmlFreeDoc"));
    x.xmlGetProp = reinterpret_cast<decltype(x.xmlGetProp)>(lib.symbol("xmlGetProp"));
    // The library's own deallocator is a variable of it, not a function.
    if (auto* f = static_cast<xmlFreeFunc*>(lib.symbol("xmlFree"))) x.xmlFree = *f;
    x.ok = x.xmlInitParser && x.htmlReadMemory && x.xmlDocGetRootElement && x.xmlFreeDoc && x.xmlGetProp && x.xmlFree;
    // Done inside the one-time initialiser, so the parser is set up before any thread can parse
    // with it.
    if (x.ok) x.xmlInitParser();
    return x;
  }();
  return loaded;
}

// Elements whose content is not text to show, or names something to load.
bool dropped(const char* name) {
  // Lower case is enough, as libxml2's HTML parser lowers element names. The walker skips such an
  // element with everything inside it.
  static const char* const kDropped[] = {"script", "style", "head", "title", "img", "image", "iframe", "object",
                                         "embed", "video", "audio", "svg", "math", "noscript", "template",
                                         "link", "meta", "base", "input", "select", "textarea", "canvas"};
  for (const char* d : kDropped)
    if (std::strcmp(name, d) == 0) return true;
  return false;
}

// Elements that stand on lines of their own: the walker asks for a paragraph break before and
// after each.
bool block(const char* name) {
  static const char* const kBlocks[] = {"p", "div", "li", "ul", "ol", "h1", "h2", "h3", "h4", "h5", "h6",
                                        "tr", "table", "blockquote", "pre", "textformat"};
  for (const char* b : kBlocks)
    if (std::strcmp(name, b) == 0) return true;
  return false;
}

// Takes only '#' and six hex digits: "#ff8000" gives 0xff8000, while "#fff" and "red" give
// nothing, which leaves the surrounding colour in force.
std::optional<std::uint32_t> parseColor(const char* v) {
  if (!v || v[0] != '#') return std::nullopt;
  std::size_t n = std::strlen(v + 1);
  if (n != 6) return std::nullopt;
  for (std::size_t i = 1; i <= n; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
  return static_cast<std::uint32_t>(std::strtoul(v + 1, nullptr, 16));
}

std::optional<double> parseSize(const char* v) {
  if (!v) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(v, &end);
  // The whole value must be a number: "12" passes, "12px" and "" do not. Writing !(d > 0) turns
  // away NaN along with zero and negatives.
  if (end == v || *end != '\0' || !(d > 0) || d > kMaxTextSize) return std::nullopt;
  return d;
}

// Flattens the tree into runs, depth first. The style goes down as a copy per element, so leaving
// an element restores the outer form by itself, while `runs` and the pending blank carry over from
// node to node.
class Walker {
 public:
  std::vector<TextRun> runs;

  void walk(xmlNode* node, const TextRun& style, int depth = 0) {
    // Nesting this deep is no simple formatting; its content is dropped to bound the stack.
    if (depth > kMaxDepth) return;
    // Siblings are taken by the loop and only children by recursion, so a long flat text costs no
    // stack.
    for (xmlNode* n = node; n; n = n->next) {
      if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
        text(reinterpret_cast<const char*>(n->content), style);
      } else if (n->type == XML_ELEMENT_NODE) {
        const char* name = reinterpret_cast<const char*>(n->name);
        if (dropped(name)) continue;
        if (std::strcmp(name, "br") == 0) {
          lineBreak(style);
          continue;
        }
        TextRun inner = style;
        inner.text.clear();
        if (!std::strcmp(name, "b") || !std::strcmp(name, "strong")) inner.bold = true;
        if (!std::strcmp(name, "i") || !std::strcmp(name, "em")) inner.italic = true;
        if (!std::strcmp(name, "u")) inner.underline = true;
        if (!std::strcmp(name, "font")) {
          auto attr = [&](const char* a) {
            // xmlGetProp returns an allocated copy, or null when the attribute is absent; it is
            // copied into a string, then given back to the library's own deallocator.
            xmlChar* v = xml().xmlGetProp(n, reinterpret_cast<const xmlChar*>(a));
            std::string s = v ? reinterpret_cast<const char*>(v) : "";
            xml().xmlFree(v);
            return s;
          };
          std::string color = attr("color"), size = attr("size");
          if (auto c = parseColor(color.c_str())) inner.color = c;
          if (auto s = parseSize(size.empty() ? nullptr : size.c_str())) inner.size = s;
        }
        bool isBlock = block(name);
        // Both breaks take the outer style. "<p>a</p><p>b</p>" gives "a", a break, "b" and a
        // break: the second opening adds none because the text is already at a line start.
        if (isBlock) paragraph(style);
        walk(n->children, inner, depth + 1);
        if (isBlock) paragraph(style);
      }
    }
  }

 private:
  static constexpr int kMaxDepth = 200;
  // Whitespace runs show as one blank, as browsers show them.
  void text(const char* s, const TextRun& style) {
    if (!s) return;
    std::string out;
    for (const char* p = s; *p; ++p) {
      bool blank = *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f';
      if (blank) {
        // A blank is only remembered here and written before the next visible character, which may
        // be in a later element: "a <b> b</b>" gives a plain "a" and a bold " b". Blanks at a line
        // start are forgotten.
        if (!out.empty() || !atLineStart()) pendingBlank_ = true;
        continue;
      }
      if (pendingBlank_) {
        out += ' ';
        pendingBlank_ = false;
      }
      out += *p;
    }
    if (!out.empty()) append(out, style);
  }
  void lineBreak(const TextRun& style) {
    // A blank just before a break is dropped. Unlike paragraph(), this adds a break every time, so
    // two br elements leave an empty line.
    pendingBlank_ = false;
    append("\n", style);
  }
  // Paragraphs are separated by one line break, with none before the first.
  void paragraph(const TextRun& style) {
    pendingBlank_ = false;
    if (!atLineStart()) lineBreak(style);
  }
  bool atLineStart() const { return runs.empty() || runs.back().text.empty() || runs.back().text.back() == '\n'; }
  void append(const std::string& s, const TextRun& style) {
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // The probe borrows the last run's text so that the comparison below turns on the form
      // alone; equal forms are merged into one run.
      TextRun probe = style;
      probe.text = last.text;
      // Past the bound of runs the text goes on in the last one's form.
      if (probe == last || runs.size() >= kMaxTextRuns) {
        last.text += s;
        return;
      }
    }
    TextRun r = style;
    r.text = s;
    runs.push_back(std::move(r));
  }
  bool pendingBlank_ = false;
};

}  // namespace

std::vector<TextRun> parseSimpleHtml(std::string_view html) {
  if (html.empty()) return {};
  const Xml& x = xml();
  if (!x.ok) return {TextRun{.text = std::string(html)}};  // no parser: the text as it came
  // No network, no error chatter, and whatever the bytes, a tree.
  int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
  // The length parameter is an int, so the size is capped at 2^30 before the cast; longer input is
  // cut there.
  htmlDocPtr doc = x.htmlReadMemory(html.data(), static_cast<int>(std::min<std::size_t>(html.size(), 1 << 30)),
                                    nullptr, "UTF-8", options);
  if (!doc) return {};
  Walker w;
  // A document without a root gives null, for which walk() does nothing. The runs hold their own
  // copies of the text, so the tree can be freed right after.
  w.walk(x.xmlDocGetRootElement(doc), TextRun{});
  x.xmlFreeDoc(doc);
  // A trailing paragraph break is not text.
  while (!w.runs.empty()) {
    // Breaks may fill runs of their own: "<p><b>a</b></p>" ends as a bold "a" and a plain break.
    // The emptied run is removed and the one before it trimmed in turn.
    auto& t = w.runs.back().text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    if (!t.empty()) break;
    w.runs.pop_back();
  }
  return w.runs;
}

// Line breaks are part of the runs' text, so they survive here while the formatting is lost.
std::string plainText(const std::vector<TextRun>& runs) {
  std::string out;
  for (const auto& r : runs) out += r.text;
  return out;
}

}  // namespace lawha
