// The whole-font preload of a native font of 200 characters (224-column
// spacing tables, 60 elements per character mixing lines, arcs and Beziers:
// 12,000 elements, 190 KB), against the plain read of the same file into
// memory that the preload begins with: the peer is the least any preload
// must do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/settings/GlobalSettings.h"
#include "text/fonts/KestrovaFont.h"

namespace {

constexpr int kChars = 200;
constexpr int kLoopsPerChar = 6;

// A character of six loops, each a start, lines, an arc and a Bezier.
void FillOutline(VECLIST& list, int code) {
  for (int loop = 0; loop < kLoopsPerChar; ++loop) {
    const float x = static_cast<float>(loop % 3) * 3 + static_cast<float>(code % 7) * 0.1f;
    const float y = static_cast<float>(loop / 3) * 4;
    list.AddVec(VEC(VT_START, x, y));
    list.AddVec(VEC(VT_LINE, x + 2, y));
    VEC arc;
    arc.SetArc(FPOINT(x + 2, y + 2), FPOINT(x + 2, y + 1), kPi, 0);
    list.AddVec(arc);
    list.AddVec(VEC(VT_LINE, x + 1, y + 3));
    VEC bez;
    bez.SetBezier(FPOINT(x + 0.5f, y + 3), FPOINT(x, y + 2.5f), FPOINT(x, y + 2));
    list.AddVec(bez);
    list.AddVec(VEC(VT_LINE, x, y + 1));
    list.AddVec(VEC(VT_LINE, x + 0.2f, y + 0.5f));
    list.AddVec(VEC(VT_LINE, x + 0.1f, y + 0.2f));
    list.AddVec(VEC(VT_LINE, x + 0.05f, y + 0.1f));
    list.AddVec(VEC(VT_LINE | VT_END, x, y));
  }
}

const std::string& FontPath() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / "lumaform-bench-preload.fnt").string();
    CKestrovaFont font;
    font.Open(file, DBFILE::create);
    font.InitNew();
    font.SetTitle("Benchmark");
    font.SetExpectedCharCount(kChars);
    for (int i = 0; i < kChars; ++i) {
      const int code = 0x20 + i;
      CGraphic letter;
      letter.Name[0] = static_cast<char>(code);
      letter.Size.cx = 10;
      letter.Size.cy = 10;
      letter.Actual.InitLBRT(0, 0, 9, 8);
      letter.Vecs = new VECLIST("VEC");
      FillOutline(*letter.Vecs, code);
      SetFontCharacterHook(letter, true);
      font.Append(&letter);
      font.SetCharMapEntry(code, static_cast<BYTE>(i + 1 > 224 ? 0 : i + 1));
    }
    font.Close();
    return file;
  }();
  return path;
}

// The preload with "Globals.SharedPTGlyphs" as the argument: on (the
// default), every character's point and path caches are built as well.
void BM_Preload(benchmark::State& state) {
  const std::string& path = FontPath();
  const int shared = Globals.SharedPTGlyphs;
  Globals.SharedPTGlyphs = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CKestrovaFont font;
    font.OpenReadOnly(path);
    font.ReadHeaderAndRecord();
    benchmark::DoNotOptimize(font.LoadMasterSpacingTable(true));
    font.Close();
  }
  Globals.SharedPTGlyphs = shared;
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_Preload)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The peer: the same file opened and read whole into memory.
void BM_PlainRead(benchmark::State& state) {
  const std::string& path = FontPath();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<unsigned char> bytes(std::filesystem::file_size(path));
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
