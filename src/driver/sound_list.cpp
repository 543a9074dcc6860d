// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/sound_list.h"

#include "modules.h"

namespace lawha {

namespace {

constexpr std::string_view kBegin = "<!-- sounds: made by lawha_sounds --doc, do not edit -->\n";
constexpr std::string_view kEnd = "<!-- end of sounds -->\n";

// A table cell holds its text on one line, its bars escaped.
std::string cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\\|";
    else if (c == '\n' || c == '\r' || c == '\t')
      out += ' ';
    else
      out += c;
  }
  return out;
}

std::string source(const content::SoundDef& s) {
  if (!s.recording.empty())
    return "recording `" + s.recording + "`" + (s.speech.empty() ? ", else tone" : ", else voice");
  return s.speech.empty() ? "tone" : "voice";
}

}  // namespace

std::string voiceList() {
  std::string out;
  for (const auto& s : content::embedded().sounds) {
    if (s.speech.empty()) continue;
    out += s.name + '\t' + cell(s.speech) + '\n';
  }
  return out;
}

std::vector<std::pair<std::string, std::vector<content::SoundDef>>> soundsByModule() {
  // Made as the embedded content is, module by module, to tell which feature each belongs to.
  std::vector<std::pair<std::string, std::vector<content::SoundDef>>> out;
  for (const Module& m : modules()) {
    content::Content c = content::assemble({m}, screenOrder());
    if (c.sounds.empty()) continue;
    out.emplace_back(m.name, std::move(c.sounds));
  }
  return out;
}

std::string soundDoc() {
  std::string out;
  for (const auto& [module, sounds] : soundsByModule()) {
    out += "\n### " + module + "\n\n| class | words | source |\n| --- | --- | --- |\n";
    for (const auto& s : sounds) out += "| `" + s.name + "` | " + cell(s.speech) + " | " + source(s) + " |\n";
  }
  return out;
}

std::string withSoundDoc(const std::string& doc) {
  const auto begin = doc.find(kBegin);
  const auto end = begin == std::string::npos ? begin : doc.find(kEnd, begin);
  if (end == std::string::npos) return {};
  return doc.substr(0, begin + kBegin.size()) + soundDoc() + "\n" + doc.substr(end);
}

}  // namespace lawha
