// Building a text line of 60 characters with the text engine, in the
// default native font HELVM.FNT and in the TrueType font Liberation Sans,
// against FreeType laying out the same string itself: each glyph loaded
// unscaled and unhinted, its outline walked into points and the pen moved
// by its advance and the pair kerning. The peer is the least a build of the
// letters must do.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/DefaultFontManager.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

// All three benchmarks build this one string and count its strlen as the items of each iteration,
// so their items per second compare directly as characters.
constexpr const char* kLine = "Lumaform signs: LED letters on a page, wired and powered 2026";
constexpr const char* kFontFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

CFontManager& Manager() { return DefaultFontManager("textbuild"); }

// The graphic is created once, before timing starts, and the loop then rebuilds that same graphic,
// so the creation cost stays out of the result. The engine is a shared instance, so the font
// manager set here is taken out again after the loop.
void BuildLine(benchmark::State& state, const char* font) {
  CTextEngine& engine = CTextEngine::Instance();
  engine.SetFontManager(&Manager());
  TEXTDEF def;
  std::strcpy(def.FontName, font);
  std::strcpy(def.Text, kLine);
  def.FlagBits = PF_NEWSPACING;
  def.CharSpacing = 0;
  CGraphic text;
  if (!engine.CreateText(&text, def, nullptr, 1)) {
    state.SkipWithError("no font");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine.RecreateText(&text, 0x40, 0));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::strlen(kLine)));
  engine.SetFontManager(nullptr);
}

void BM_NativeLine(benchmark::State& state) { BuildLine(state, "HELVM.FNT"); }
void BM_TrueTypeLine(benchmark::State& state) { BuildLine(state, "_Liberation Sans.ptt"); }

void BM_FreeTypeLayout(benchmark::State& state) {
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  if (FT_New_Face(library, kFontFile, 0, &face) != 0) {
    state.SkipWithError("no Liberation Sans");
    return;
  }
  // The callbacks below capture nothing, as FreeType takes plain C function pointers, so the pen
  // position and the collected points reach them through the user pointer.
  struct Walk {
    std::vector<FPOINT> points;
    float x = 0;
  } walk;
  // Zeroed shift and delta make FreeType pass the outline coordinates on unchanged.
  FT_Outline_Funcs funcs{};
  // Returning 0 lets the decomposition go on; any other value would stop it.
  funcs.move_to = [](const FT_Vector* to, void* w) {
    auto* s = static_cast<Walk*>(w);
    s->points.emplace_back(s->x + to->x, to->y);
    return 0;
  };
  funcs.line_to = funcs.move_to;
  funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* w) {
    auto* s = static_cast<Walk*>(w);
    s->points.emplace_back(s->x + c->x, c->y);
    s->points.emplace_back(s->x + to->x, to->y);
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* w) {
    auto* s = static_cast<Walk*>(w);
    s->points.emplace_back(s->x + c1->x, c1->y);
    s->points.emplace_back(s->x + c2->x, c2->y);
    s->points.emplace_back(s->x + to->x, to->y);
    return 0;
  };
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so later iterations reuse the memory of the first.
    walk.points.clear();
    walk.x = 0;
    // Zero means no left neighbour, so the first character gets no kerning.
    FT_UInt previous = 0;
    for (const char* p = kLine; *p; ++p) {
      const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(*p));
      if (previous) {
        FT_Vector kern{};
        FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kern);
        // Kerning must move the pen before the outline is walked, because the callbacks add x to
        // each point. With an advance of 1000 and a kerning of -50, the next glyph starts at 950.
        walk.x += static_cast<float>(kern.x);
      }
      // Unscaled loading needs no pixel size on the face and gives the advance in font units, the
      // same units as the kerning.
      FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
      FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
      walk.x += static_cast<float>(face->glyph->advance.x);
      previous = glyph;
    }
    benchmark::DoNotOptimize(walk.points.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::strlen(kLine)));
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

BENCHMARK(BM_NativeLine);
BENCHMARK(BM_TrueTypeLine);
BENCHMARK(BM_FreeTypeLayout);

}  // namespace

BENCHMARK_MAIN();
