// The Font Divinor's engine: ink bounds and ratios of letter samples, the
// aspect gate, byte comparison of wide images, and the search over a
// category ranking the font a sample was drawn in first, skipping TrueType
// and neon fonts, keeping list order on equal scores, and ending on Stop
// (best so far) or on an outside cancel (nothing).
#include "text/fonts/FontDivinor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/GeometrySettings.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/images/ImageFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBitmap.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/SmoothScale.h"

namespace {

namespace fs = std::filesystem;

// A white bitmap with a black box of ink over the columns and rows given
// (inclusive).
CLetterSample Box(int width, int height, int left, int top, int right, int bottom) {
  CLetterSample s;
  s.Create(width, height, 32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.SetPixel(x, y,
                 x >= left && x <= right && y >= top && y <= bottom ? 0xFF000000u : 0xFFFFFFFFu);
  return s;
}

// Records what the search reports; stops at the given check or cancels
// from outside there.
struct Recorder : CFontDivinorProgress {
  int range = -1, checks = 0, stopAt = -1, cancelAt = -1, stopFlag = 0;
  std::array<std::string, 3> names;
  std::vector<CLetterSample> thumbnails = std::vector<CLetterSample>(3);
  std::vector<std::string> lines;
  std::string status;
  bool running = false;
  void BeginSearch(int r) override {
    range = r;
    running = true;
  }
  void SetStatus(const std::string&) override {}
  bool CheckStop() override {
    ++checks;
    if (checks == cancelAt) FontSearchCancelFlag() = true;
    if (checks == stopAt) stopFlag = 1;
    return stopFlag != 0;
  }
  int GetStopFlag() const override { return stopFlag; }
  int GetThumbnailHeight() const override { return 40; }
  void SetMatches(const std::array<std::string, 3>& n) override { names = n; }
  void SetThumbnail(int i, const CLetterSample& r) override { thumbnails[i] = r; }
  void SetMatchLines(const std::vector<std::string>& l) override { lines = l; }
  void EndSearch(const std::string& s) override {
    status = s;
    running = false;
  }
  std::string GetChosenFont() const override { return names[0]; }
  int Analysed() const { return std::atoi(status.c_str()); }
};

// A copy of the font under another title (the list keeps one entry per
// title).
void Retitled(const fs::path& from, const fs::path& to, const std::string& title) {
  std::string bytes = ReadBytes(from.string());
  std::memset(&bytes[18], 0, 40);
  std::memcpy(&bytes[18], title.data(), title.size());
  std::ofstream(to, std::ios::binary) << bytes;
}

class FontDivinorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TempPath(std::string("fd-") + info->name()));
    fs::remove_all(root_);
    for (const char* f : {"data", "Fonts"}) fs::create_directories(root_ / f);
    const fs::path fonts = fs::path(DefaultDataFolder()) / "Fonts";
    fs::copy_file(fonts / "HELVM.FNT", root_ / "Fonts" / "HELVM.FNT");
    fs::copy_file(fonts / "SERIFM.FNT", root_ / "Fonts" / "SERIFM.FNT");
    // The same letters under a second name, and a neon font drawn alike.
    Retitled(fonts / "HELVM.FNT", root_ / "Fonts" / "HELVTWIN.FNT", "Helv Twin");
    Retitled(fonts / "HELVM.FNT", root_ / "Fonts" / "NEONHELV.FNT", "Helv Neon");
    std::ofstream(root_ / "data" / "FONTCAT.INI")
        << "[General]\nFontCatagories=Shop|Pair|Neon|Empty|\n"
           "[FontCat-Shop]\nHELVM.FNT=1\nSERIFM.FNT=1\nNEONHELV.FNT=1\n_Liberation Sans.ptt=1\n"
           "[FontCat-Pair]\nHELVM.FNT=1\nHELVTWIN.FNT=1\n"
           "[FontCat-Neon]\nNEONHELV.FNT=1\n[FontCat-Empty]\n";
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    fonts_->Reload(0);
    CTextEngine::Instance().SetFontManager(fonts_.get());
  }
  void TearDown() override {
    graphics_.clear();
    CTextEngine::Instance().SetFontManager(nullptr);
    fs::remove_all(root_);
  }
  // An image graphic of the font's character, its ink `ink` rows high
  // (bottom - top) in an image `height` high with a white margin.
  CGraphic* Letter(const char* font, char ch, int ink, int height) {
    CLetterSample glyph;
    if (!glyph.RenderChar(font, static_cast<unsigned char>(ch))) return nullptr;
    glyph.TrimToInk();
    glyph.ScaleToHeight(ink + 1);
    const int width = glyph.GetWidth() + 20, top = (height - ink - 1) / 2;
    ImageBitmap image;
    if (!image.Allocate(width, height, 32)) return nullptr;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        unsigned argb = 0xFFFFFFFFu;
        if (x >= 10 && y >= top && y <= top + ink) argb = glyph.GetPixel(x - 10, y - top);
        image.SetPixel(x, y, argb ? argb : 0xFFFFFFFFu);
      }
    const std::string path = (root_ / (std::string(font) + ch + ".png")).string();
    if (!SaveImageBitmapFile(image, path, IMAGE_FORMAT_PNG, 0)) return nullptr;
    auto graphic = std::make_unique<CGraphic>();
    if (!graphic->MakeBitmapGraphic(path.c_str(), 2, nullptr)) return nullptr;
    graphics_.push_back(std::move(graphic));
    return graphics_.back().get();
  }
  std::string Search(std::vector<CGraphic*> samples, const std::string& letters,
                     const char* category, bool trueTypes, Recorder* recorder, float height = 100) {
    for (CGraphic* g : samples)
      if (!g) return "no sample";
    std::vector<float> ratios;
    return FindMatchingFont(samples, letters, height, ratios, category, trueTypes, recorder);
  }

  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  std::vector<std::unique_ptr<CGraphic>> graphics_;
};

TEST(LetterSampleTest, InkBoundsRatiosAndTheAspectGate) {
  // Ink 40 rows (bottom - top) in 80: the share is 0.5.
  CLetterSample letter = Box(30, 80, 5, 20, 25, 60);
  EXPECT_EQ(letter.GetInkTop(), 20);
  EXPECT_EQ(letter.GetInkBottom(), 60);
  EXPECT_EQ(letter.GetInkLeft(), 5);
  EXPECT_EQ(letter.GetInkRight(), 25);
  EXPECT_FLOAT_EQ(letter.GetAspectRatio(), 2.0f);
  CLetterSample trimmed = letter;
  EXPECT_FLOAT_EQ(trimmed.TrimToInk(), 0.5f);
  EXPECT_EQ(trimmed.GetWidth(), 21);
  EXPECT_EQ(trimmed.GetHeight(), 41);
  trimmed.ScaleToHeight(82);
  EXPECT_EQ(trimmed.GetHeight(), 82);
  EXPECT_EQ(trimmed.GetWidth(), 42);

  // No ink: the full size stays and the share is (height - 1) / height.
  CLetterSample blank = Box(16, 10, -1, -1, -1, -1);
  EXPECT_FLOAT_EQ(blank.TrimToInk(), 0.9f);
  EXPECT_EQ(blank.GetWidth(), 16);
  EXPECT_EQ(blank.GetHeight(), 10);

  // Sample 10 x 10 (ratio 1): 1.6 rejected, exactly 1.5 still compared.
  struct Case {
    int bottom;
    char reject;
  };
  for (const Case& c : {Case{16, 'a'}, Case{15, 0}, Case{10, 0}}) {
    SCOPED_TRACE(c.bottom);
    CLetterSample sample = Box(11, 11, 0, 0, 10, 10);
    CLetterSample candidate = Box(11, c.bottom + 1, 0, 0, 10, c.bottom);
    CFontMatch match;
    match.Compute(sample, candidate, nullptr);
    EXPECT_EQ(match.rejectCode, c.reject);
    EXPECT_EQ(match.candidate == nullptr, c.reject != 0);
    if (c.reject) {
      EXPECT_EQ(match.score, 0);
    } else {
      EXPECT_GT(match.score, 0.5f);
    }
    if (c.bottom == 10) {
      EXPECT_FLOAT_EQ(match.score, 1.0f);
    }
  }
}

TEST(LetterSampleTest, ImagesWiderThanFiveThousandBytesCompareWhole) {
  CLetterSample a = Box(2000, 4, 1500, 0, 1999, 3);
  const CLetterSample b = Box(2000, 4, 1500, 0, 1999, 3);
  EXPECT_FLOAT_EQ(a.CompareBytes(b, 0), 1.0f);
  // The difference lies beyond the first 1250 pixels of each row.
  CLetterSample c = Box(2000, 4, 1000, 0, 1999, 3);
  EXPECT_FLOAT_EQ(a.CompareBytes(c, 0), 1.0f - 500.0f * 3 / (2000 * 4));
  EXPECT_FLOAT_EQ(a.CompareBytes(c, 256), 1.0f);
}

TEST(LetterSampleTest, TheScoreCountsEveryEqualByteOfOddWidthsAndSingleBitChanges) {
  // Pixels that differ in one channel by one bit (the top bit among them),
  // in several channels, or not at all; widths whose rows end between
  // eight- and sixteen-byte steps, and rows long enough (4,400 bytes) that
  // a byte's count of agreements passes 255. The score is the share of
  // equal bytes.
  const unsigned kPixels[] = {0xFFFFFFFFu, 0xFF000000u, 0xFF800000u, 0xFF008000u, 0xFF000080u,
                              0xFF7F7F7Fu, 0xFF010000u, 0xFFFF7F80u, 0xFF000001u};
  for (const int width : {1, 2, 3, 5, 7, 9, 1100}) {
    CLetterSample a, b;
    a.Create(width, 3, 32);
    b.Create(width, 3, 32);
    std::size_t equal = 0, total = 0;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x) {
        const unsigned pa = kPixels[(x + 2 * y) % 9], pb = kPixels[(3 * x + y) % 9];
        a.SetPixel(x, y, pa);
        b.SetPixel(x, y, pb);
        for (int shift = 0; shift < 32; shift += 8)
          equal += ((pa >> shift) & 0xFF) == ((pb >> shift) & 0xFF) ? 1 : 0;
        total += 4;
      }
    EXPECT_FLOAT_EQ(a.CompareBytes(b, 0), static_cast<float>(equal) / total) << width;
    EXPECT_FLOAT_EQ(a.CompareBytes(a, 0), 1.0f) << width;
  }
}

TEST_F(FontDivinorTest, ASampleDrawnInAFontRanksThatFontFirst) {
  struct Case {
    const char* font;
    char ch;
  };
  for (const Case& c : {Case{"HELVM.FNT", 'A'}, Case{"SERIFM.FNT", 'R'}, Case{"HELVM.FNT", 'g'}}) {
    SCOPED_TRACE(std::string(c.font) + c.ch);
    CGraphic* sample = Letter(c.font, c.ch, 40, 80);
    ASSERT_NE(sample, nullptr);
    // The share of the image's height whatever the compare height.
    for (float height : {50.0f, 200.0f}) {
      CGraphic* copy = Letter(c.font, c.ch, 40, 80);
      std::vector<float> ratios;
      FindMatchingFont({copy}, std::string(1, c.ch), height, ratios, "Empty", false, nullptr);
      ASSERT_EQ(ratios.size(), 1u);
      EXPECT_FLOAT_EQ(ratios[0], 0.5f);
    }
    Recorder recorder;
    EXPECT_EQ(Search({sample}, std::string(1, c.ch), "Shop", false, &recorder), c.font);
    EXPECT_EQ(recorder.names[0], c.font);
    ASSERT_FALSE(recorder.lines.empty());
    EXPECT_EQ(recorder.lines[0].rfind("1. ", 0), 0u) << recorder.lines[0];
    EXPECT_FALSE(recorder.running);
    // The rendering shown outlives the font's release from the cache.
    EXPECT_EQ(recorder.thumbnails[0].GetHeight(), 40);
    EXPECT_GT(recorder.thumbnails[0].GetInkWidth(), 0);
  }
}

TEST_F(FontDivinorTest, ACandidateHasThePixelsOfItsCharacterSetAsAText) {
  // Drawn from the font's outline without a text line, at the search's
  // chord angle of 15 degrees.
  const double chords = GetChordAngleSpan();
  for (const auto& [font, ch] : {std::pair{"HELVM.FNT", 'A'}, std::pair{"HELVM.FNT", 'g'},
                                 std::pair{"SERIFM.FNT", 'R'}, std::pair{"SERIFM.FNT", '&'}}) {
    SCOPED_TRACE(std::string(font) + ch);
    CLetterSample drawn;
    ASSERT_TRUE(drawn.RenderChar(font, static_cast<unsigned char>(ch)));
    CFontBitmap asText;
    SetChordAngleSpan(15 * kPi / 180);
    const bool set = asText.RenderChar(font, ch, drawn.GetHeight());
    SetChordAngleSpan(chords);
    ASSERT_TRUE(set);
    ASSERT_EQ(asText.Width(), drawn.GetWidth());
    int differing = 0;
    for (int y = 0; y < drawn.GetHeight(); ++y)
      for (int x = 0; x < drawn.GetWidth(); ++x)
        differing += ((drawn.GetPixel(x, y) & 0xFFFFFF) == 0) != asText.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  CLetterSample none;
  EXPECT_FALSE(none.RenderChar("HELVM.FNT", 0xFF)) << "a character the font lacks";
}

TEST(FontBitmapTest, TheMaskCoversThePixelsInsideTheOutlineAndNoOthers) {
  // Bars on whole units at a scale of 1 (40 units to 40 rows), of widths
  // and places that put covered and uncovered pixels in every position of
  // the groups the mask is read in, one bar over a few rows only.
  struct Bar {
    int left, right, top, bottom;  // device pixels, right and bottom excluded
  };
  const Bar bars[] = {{0, 1, 0, 40},   {3, 5, 0, 40},   {6, 9, 0, 40},   {10, 13, 10, 20},
                      {14, 15, 0, 40}, {17, 25, 0, 40}, {29, 30, 0, 40}, {36, 37, 0, 40}};
  VECLIST outline;
  std::string shape;
  for (const Bar& b : bars) {
    // Outline y runs up: device row 0 is the outline's top, 40.
    const std::string l = std::to_string(b.left), r = std::to_string(b.right);
    const std::string t = std::to_string(40 - b.top), u = std::to_string(40 - b.bottom);
    shape += "S " + l + "," + u + " L " + l + "," + t + " L " + r + "," + t + " L " + r + "," + u +
             " L " + l + "," + u + " E ";
  }
  AddShape(outline, shape);
  CFontBitmap mask;
  ASSERT_TRUE(mask.FromOutline(outline, 40));
  ASSERT_EQ(mask.Width(), 37);
  ASSERT_EQ(mask.Height(), 40);
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 37; ++x) {
      bool inside = false;
      for (const Bar& b : bars)
        inside = inside || (x >= b.left && x < b.right && y >= b.top && y < b.bottom);
      wrong += mask.At(x, y) != inside ? 1 : 0;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(FontDivinorTest, ScaledCandidatesKeepTheResizesPixels) {
  // Every printable character of both fonts, trimmed as the search trims
  // it, at the compare heights of the tests and the default, a thumbnail's
  // and its own height doubled: the quick scaling takes every one scaled by
  // a half or more to at most 512 pixels wide, and gives the resize's bytes.
  int quick = 0;
  for (const char* font : {"HELVM.FNT", "SERIFM.FNT"})
    for (int ch = 33; ch < 127; ++ch) {
      CLetterSample glyph;
      if (!glyph.RenderChar(font, static_cast<unsigned char>(ch))) continue;
      glyph.TrimToInk();
      const int fromWidth = glyph.GetWidth(), fromHeight = glyph.GetHeight();
      const std::size_t line = static_cast<std::size_t>(glyph.GetBytesPerLine());
      std::vector<unsigned char> rows(line * fromHeight);
      for (int y = 0; y < fromHeight; ++y) glyph.GetRow(y, &rows[y * line], line);
      for (const int height : {40, 100, 120, 200, 2 * fromHeight}) {
        SCOPED_TRACE(testing::Message() << font << " '" << char(ch) << "' " << fromWidth << "x"
                                        << fromHeight << " to height " << height);
        CLetterSample shown = glyph;
        shown.ScaleToHeight(height);
        CLetterSample resized = glyph;
        const int width = shown.GetWidth();
        ASSERT_EQ(resized.Resample(width, height), LEAD_SUCCESS);
        std::vector<unsigned char> quickBytes(static_cast<std::size_t>(width) * height * 4);
        const bool taken = SmoothScaleOpaque(rows.data(), line, fromWidth, fromHeight, width,
                                             height, quickBytes.data());
        EXPECT_EQ(taken, 2 * width >= fromWidth && 2 * height >= fromHeight &&
                             (width != fromWidth || height != fromHeight) && width <= 512 &&
                             width * height <= 512 * 512);
        quick += taken ? 1 : 0;
        ASSERT_EQ(shown.GetHeight(), height);
        const std::size_t out = static_cast<std::size_t>(width) * 4;
        int differing = 0;
        for (int y = 0; y < height; ++y) {
          std::vector<unsigned char> a(out), b(out);
          shown.GetRow(y, a.data(), out);
          resized.GetRow(y, b.data(), out);
          differing += a != b ? 1 : 0;
          if (taken && !std::equal(a.begin(), a.end(), quickBytes.begin() + y * out)) ++differing;
        }
        EXPECT_EQ(differing, 0);
      }
    }
  EXPECT_GT(quick, 500);
}

TEST_F(FontDivinorTest, TheCategoryWalkSkipsTrueTypeAndNeonFontsAndKeepsListOrder) {
  CGraphic* a = Letter("HELVM.FNT", 'A', 40, 80);
  CGraphic* r = Letter("HELVM.FNT", 'R', 40, 80);
  ASSERT_TRUE(a && r);
  // Shop: HELVM, SERIFM, the neon font and a TrueType proxy. Without
  // TrueType three are counted (two samples each), two analysed.
  Recorder shop;
  EXPECT_EQ(Search({a, r}, "AR", "Shop", false, &shop), "HELVM.FNT");
  EXPECT_EQ(shop.range, 2 * 3);
  EXPECT_EQ(shop.Analysed(), 2);
  EXPECT_EQ(shop.names[2], "");
  Recorder withTrueType;
  Search({Letter("HELVM.FNT", 'A', 40, 80)}, "A", "Shop", true, &withTrueType);
  EXPECT_EQ(withTrueType.range, 4);
  EXPECT_EQ(withTrueType.Analysed(), 3);

  // Two fonts of the same letters: the one met first stays ahead.
  Recorder pair;
  const std::string first = Search({Letter("HELVM.FNT", 'A', 40, 80)}, "A", "Pair", false, &pair);
  const FONTDESC* firstEntry = fonts_->GetNextInCategory(nullptr, "Pair");
  ASSERT_NE(firstEntry, nullptr);
  EXPECT_EQ(first, firstEntry->FileName);
  EXPECT_NE(pair.names[1], "");
  EXPECT_NE(pair.names[1], first);

  Recorder empty;
  EXPECT_EQ(Search({Letter("HELVM.FNT", 'A', 40, 80)}, "A", "Empty", false, &empty), "");
  EXPECT_EQ(empty.range, 0);
}

TEST_F(FontDivinorTest, StopKeepsTheBestSoFarAndAnOutsideCancelGivesNothing) {
  // HELVM is analysed first; Stop at SERIFM's sample keeps HELVM.
  Recorder stop;
  stop.stopAt = 2;
  EXPECT_EQ(Search({Letter("HELVM.FNT", 'A', 40, 80)}, "A", "Shop", false, &stop), "HELVM.FNT");
  EXPECT_EQ(stop.Analysed(), 1);
  EXPECT_FALSE(stop.running);

  Recorder cancel;
  cancel.cancelAt = 2;
  EXPECT_EQ(Search({Letter("HELVM.FNT", 'A', 40, 80)}, "A", "Shop", false, &cancel), "");
  // A new search clears the flag.
  Recorder again;
  EXPECT_EQ(Search({Letter("HELVM.FNT", 'A', 40, 80)}, "A", "Shop", false, &again), "HELVM.FNT");
}

}  // namespace
