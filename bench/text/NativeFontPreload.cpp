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

#include "bench/SyntheticFont.h"
#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/settings/GlobalSettings.h"
#include "text/fonts/KestrovaFont.h"

namespace {

constexpr int kChars = 200;

const std::string& FontPath() {
  static const std::string path = bench::WriteSyntheticFont("lumaform-bench-preload.fnt", kChars);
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
