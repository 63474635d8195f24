// The font search of a photographed sign: three letter samples ("A", "g"
// and "R" of the default data's sans serif, 120 pixels high) matched
// against every font of a category of 20 native fonts at the default
// compare height of 200 pixels, against FreeType alone opening 20 TrueType
// faces and rendering the same three characters into 32-bit bitmaps 150
// pixels high (the height the search draws its candidates at): the peer is
// the least any search must do to have the candidates' pixels.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "graphics/Graphic.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "tests/support/TestPaths.h"
#include "text/TextEngine.h"
#include "text/fonts/FontDivinor.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFonts = 20;
constexpr const char* kLetters = "AgR";
constexpr const char* kTrueTypeFolder = "/usr/share/fonts/truetype/liberation2";

fs::path Root() { return fs::temp_directory_path() / "lumaform-bench-FontDivinor"; }

// 20 native fonts (the default data's two, retitled by turns) in the
// category "Bench".
CFontManager& Fonts() {
  static std::unique_ptr<CFontManager> manager = [] {
    const fs::path root = Root();
    fs::remove_all(root);
    fs::create_directories(root / "data");
    fs::create_directories(root / "Fonts");
    std::ofstream category(root / "data" / "FONTCAT.INI");
    category << "[General]\nFontCatagories=Bench|\n[FontCat-Bench]\n";
    for (int i = 0; i < kFonts; ++i) {
      const char* source = i % 2 ? "SERIFM.FNT" : "HELVM.FNT";
      std::ifstream in(fs::path(DefaultDataFolder()) / "Fonts" / source, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      char title[40];
      std::snprintf(title, sizeof title, "Bench %02d", i);
      std::fill(bytes.begin() + 18, bytes.begin() + 58, '\0');
      std::copy(title, title + std::strlen(title), bytes.begin() + 18);
      char file[20];
      std::snprintf(file, sizeof file, "BENCH%02d.FNT", i);
      std::ofstream(root / "Fonts" / file, std::ios::binary) << bytes;
      category << file << "=1\n";
    }
    category.close();
    auto made = std::make_unique<CFontManager>((root / "data").string(), (root / "Fonts").string());
    made->Reload(0);
    return made;
  }();
  return *manager;
}

// The three samples as bitmap graphics, each a letter on white.
std::vector<std::unique_ptr<CGraphic>> Samples() {
  std::vector<std::unique_ptr<CGraphic>> out;
  for (const char* c = kLetters; *c; ++c) {
    CLetterSample glyph;
    glyph.RenderChar("BENCH00.FNT", static_cast<unsigned char>(*c));
    glyph.TrimToInk();
    glyph.ScaleToHeight(120);
    ImageBitmap image;
    image.Allocate(glyph.GetWidth() + 20, 140, 32);
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < image.Width(); ++x) {
        const unsigned pixel = y >= 10 && y < 130 && x >= 10 && x < 10 + glyph.GetWidth()
                                   ? glyph.GetPixel(x - 10, y - 10)
                                   : 0xFFFFFFFFu;
        image.SetPixel(x, y, pixel);
      }
    const std::string path = (Root() / (std::string("sample-") + *c + ".png")).string();
    SaveImageBitmapFile(image, path, IMAGE_FORMAT_PNG, 0);
    auto graphic = std::make_unique<CGraphic>();
    graphic->MakeBitmapGraphic(path.c_str(), 2, nullptr);
    out.push_back(std::move(graphic));
  }
  return out;
}

// Keeps the three best-match lines (font and score) of a search.
struct MatchLines : CFontDivinorProgress {
  std::string text;
  void BeginSearch(int) override {}
  void SetStatus(const std::string&) override {}
  bool CheckStop() override { return false; }
  int GetStopFlag() const override { return 0; }
  int GetThumbnailHeight() const override { return 40; }
  void SetMatches(const std::array<std::string, 3>&) override {}
  void SetThumbnail(int, const CLetterSample&) override {}
  void SetMatchLines(const std::vector<std::string>& lines) override {
    text.clear();
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  }
  void EndSearch(const std::string&) override {}
  std::string GetChosenFont() const override { return std::string(); }
};

void BM_FindMatchingFont(benchmark::State& state) {
  CTextEngine::Instance().SetFontManager(&Fonts());
  std::vector<std::unique_ptr<CGraphic>> samples = Samples();
  std::vector<CGraphic*> graphics;
  for (auto& g : samples) graphics.push_back(g.get());
  std::vector<float> ratios;
  // The scores, from one search outside the timing: a change that speeds
  // the search up must leave them as they are.
  MatchLines lines;
  FindMatchingFont(graphics, kLetters, 200, ratios, "Bench", false, &lines);
  state.SetLabel(lines.text);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        FindMatchingFont(graphics, kLetters, 200, ratios, "Bench", false, nullptr));
  state.SetItemsProcessed(state.iterations() * kFonts * 3);
  for (auto& g : samples) g->Delete();
  CTextEngine::Instance().SetFontManager(nullptr);
}

void BM_FreeTypeRender(benchmark::State& state) {
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(kTrueTypeFolder))
    if (e.path().extension() == ".ttf") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  FT_Library library;
  FT_Init_FreeType(&library);
  std::vector<unsigned char> pixels;
  for (auto _ : state) {
    for (int i = 0; i < kFonts && !files.empty(); ++i) {
      FT_Face face;
      if (FT_New_Face(library, files[static_cast<std::size_t>(i) % files.size()].c_str(), 0,
                      &face))
        continue;
      FT_Set_Pixel_Sizes(face, 0, 150);
      for (const char* c = kLetters; *c; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_RENDER)) continue;
        const FT_Bitmap& b = face->glyph->bitmap;
        // Black on white at 32 bits, as the search's candidates are.
        pixels.assign(static_cast<std::size_t>(b.width) * b.rows * 4, 255);
        for (unsigned y = 0; y < b.rows; ++y)
          for (unsigned x = 0; x < b.width; ++x) {
            const unsigned char level = 255 - b.buffer[y * b.pitch + x];
            unsigned char* px = &pixels[(static_cast<std::size_t>(y) * b.width + x) * 4];
            px[0] = px[1] = px[2] = level;
          }
        benchmark::DoNotOptimize(pixels.data());
      }
      FT_Done_Face(face);
    }
  }
  FT_Done_FreeType(library);
  state.SetItemsProcessed(state.iterations() * kFonts * 3);
}

BENCHMARK(BM_FindMatchingFont)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeRender)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
