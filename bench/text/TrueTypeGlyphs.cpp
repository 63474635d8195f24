// Letter outlines of the 95 printable ASCII characters of Liberation Sans
// at the open height of 4000: built cold (the system's outline stream read,
// parsed, scaled to cap height 10 and its loops ordered) and served from
// the glyph cache of letter records, against FreeType loading and
// decomposing the same glyphs unhinted: the peer is the least any build
// must do to have the outlines.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstring>
#include <string>

#include "graphics/Graphic.h"
#include "text/NewLetter.h"
#include "text/fonts/PTTCache.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

constexpr const char* kFontFile =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

CPTT SansProxy() {
  LOGFONT lf{};
  lf.lfWeight = 400;
  std::strcpy(lf.lfFaceName, "Liberation Sans");
  return CPTT("_Liberation Sans.ptt", "Liberation Sans", lf);
}

void BM_BuildCold(benchmark::State& state) {
  CTrueTypeFont font(SansProxy());
  for (auto _ : state) {
    for (int code = 32; code < 127; ++code) {
      CGraphic letter;
      benchmark::DoNotOptimize(
          BuildGlyphGraphic(letter, code, font.GetDC(), 0, font.GetCapHeight()));
    }
  }
  state.SetItemsProcessed(state.iterations() * 95);
}

void BM_FromGlyphCache(benchmark::State& state) {
  CTrueTypeFont font(SansProxy());
  CNewLetter warm;
  for (int code = 33; code < 127; ++code) font.BuildCharOutline(warm, code);
  for (auto _ : state) {
    for (int code = 32; code < 127; ++code) {
      CNewLetter letter;
      benchmark::DoNotOptimize(font.BuildCharOutline(letter, code));
    }
  }
  state.SetItemsProcessed(state.iterations() * 95);
}

void BM_FreeTypeDecompose(benchmark::State& state) {
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  if (FT_New_Face(library, kFontFile, 0, &face) != 0) {
    state.SkipWithError("no Liberation Sans");
    return;
  }
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector*, void* n) { return ++*static_cast<int*>(n), 0; };
  funcs.line_to = [](const FT_Vector*, void* n) { return ++*static_cast<int*>(n), 0; };
  funcs.conic_to = [](const FT_Vector*, const FT_Vector*, void* n) {
    return ++*static_cast<int*>(n), 0;
  };
  funcs.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector*, void* n) {
    return ++*static_cast<int*>(n), 0;
  };
  for (auto _ : state) {
    int segments = 0;
    for (int code = 32; code < 127; ++code) {
      FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
      FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
    }
    benchmark::DoNotOptimize(segments);
  }
  state.SetItemsProcessed(state.iterations() * 95);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

}  // namespace

BENCHMARK(BM_BuildCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromGlyphCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTypeDecompose)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
