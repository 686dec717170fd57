// SVG sources: the shared-kit include, numbered frame series, checks and rendering with librsvg.
//
// `<!-- #include kit/defs.svg -->` (path relative to content/art) is replaced by the children of that file's root
// element, on one line, so line numbers in messages stay those of the source. An include may pass arguments,
// `<!-- #include kit/button.svg x=190 y=865 w=340 h=100 fill=go edge=#17701f -->`, which fill the fragment's
// `{{ expression }}` tokens; a fragment states its defaults with `<!-- #param w=200 h=80 -->`. `<!-- #frames 8 -->`
// makes the drawing a series: it is rendered once per frame with every `{{ expression }}` evaluated for that frame,
// where i runs 1..n, t = (i-1)/(n-1) runs 0..1 and u = (i-1)/n is the phase of a loop (0 inclusive, 1 exclusive). Frame
// k of `fish.svg` is named `fish_0k`; `<!-- #frames 12 name=eff_glow00%02d -->` names them eff_glow0001 ..
// eff_glow0012 instead, and `from=0` numbers them from 0 (i still runs 1..n).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "image.h"

namespace pack {

struct SvgFrame {
  std::string name;  // output stem, without ".png"
  std::string text;  // SVG ready to render
};

// The source with its includes expanded. Included files are appended to `included` when given.
std::string expandIncludes(const std::filesystem::path& file, const std::string& display,
                           const std::filesystem::path& artDir, std::vector<std::filesystem::path>* included);
// One frame for a plain drawing, n for a series.
std::vector<SvgFrame> expandFrames(const std::string& text, const std::string& stem, const std::string& display);
// Well-formed XML, width and height present, and every url(#id) and href="#id" defined. Throws BuildError.
void checkSvg(const std::string& text, const std::string& display);
// Renders at `scale` times the drawing's own size. Throws BuildError.
Image renderSvg(const std::string& text, double scale, const std::string& display);

// All of the above for one source: checked, rendered frames named by stem.
struct RenderedFrame {
  std::string name;
  Image image;
};
std::vector<RenderedFrame> renderSource(const std::filesystem::path& file, const std::string& display,
                                        const std::filesystem::path& artDir, double scale);

// Makes the game fonts in `fontDir` (searched recursively) visible to text in SVG, once per process.
void registerFonts(const std::filesystem::path& fontDir);

}  // namespace pack
