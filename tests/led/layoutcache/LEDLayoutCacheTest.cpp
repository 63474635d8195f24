// The LED layout cache on code-made letters in a data folder of the test's
// own: a letter only moved matches by its outline and takes the cached
// runs at its own place; a cached outline stored again writes nothing; the
// file names keep inside their folders and the written entry is XML that
// xmllint accepts; an outline that is no number is never cached.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/logs/LogTab.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The layout cache is checked through letters built in code, against a data folder and a cache
// that are reset around each test. Letter makes an outline at a chosen place and keeps the graphic
// alive until the fixture goes. Some tests use a lone CLEDLayoutCacheEntry for checksums and file
// names; others fill the shared cache with StoreLetter and read it back with
// ApplyCachedPopulation. What reached the disk is judged by counting files, so the data folder
// must be switched before anything is stored.
class LEDLayoutCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv gives null for an unset variable, which a std::string must not be built from, so that
    // case is kept as an empty string.
    saved_ = std::getenv("LUMAFORM_DATA") ? std::getenv("LUMAFORM_DATA") : "";
    data_ = FreshTestFolder("ledcache");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    GetLEDLayoutCache().Clear();
  }
  void TearDown() override {
    GetLEDLayoutCache().Clear();
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
  }
  // An "L" whose lower-left corner lies at (x, y), with two modules on one
  // run at (x + 1, y + 1) and (x + 1, y + 5) when populated.
  CGraphic* Letter(float x, float y, bool populated, const char* name = "L") {
    letters_.push_back(std::make_unique<CGraphic>());
    CGraphic* g = letters_.back().get();
    g->Vecs = new VECLIST("VEC");
    // Six edges, the last one returning to the start, close an L that is 6 wide and 8 high with
    // strokes 2 wide.
    AddLoop(*g->Vecs, FPOINT(x, y),
            {Line(x + 6, y), Line(x + 6, y + 2), Line(x + 2, y + 2), Line(x + 2, y + 8),
             Line(x, y + 8), Line(x, y)});
    g->SetName(name);
    g->Update(0, 0);
    // The store test expects this name and the cap height below to show up as "Font_8.0_L_" in the
    // file name, so a change here must be made there too.
    std::strcpy(g->FontFileName, "_Font.ptt");
    g->LEDParams.FontCapHeight = 8;
    CLEDRuns runs;
    if (populated) {
      auto run = std::make_unique<CLEDRun>();
      for (float dy : {1.0f, 5.0f}) {
        CLEDModule m = LetterModule();
        m.x = x + 1;
        m.y = y + dy;
        run->AddModule(m);
      }
      runs.AddRun(std::move(run));
    }
    // The local list dies when Letter returns while the tests go on reading LEDParams.Runs, so
    // this relies on SetRuns not keeping the address. An unpopulated letter passes an empty list,
    // not null.
    g->LEDParams.SetRuns(&runs);
    return g;
  }
  fs::path data_;
  std::string saved_;
  std::vector<std::unique_ptr<CGraphic>> letters_;
};

std::vector<FPOINT> Positions(CGraphic* g) {
  std::vector<FPOINT> out;
  for (CLEDModule* m : g->LEDParams.Runs->GetModuleList()) out.emplace_back(m->x, m->y);
  return out;
}

// The error_code overloads make a folder that does not exist count as 0 files instead of throwing.
int FilesUnder(const fs::path& folder) {
  int count = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) ++count;
  return count;
}

}  // namespace

TEST_F(LEDLayoutCacheTest, AMovedLetterTakesTheCachedRunsAtItsOwnPlace) {
  CGraphic* first = Letter(0, 0, true);
  // Both offsets are exact in binary, so the corners carry no rounding and the outlines differ by
  // a pure shift.
  CGraphic* moved = Letter(20.5f, 7.25f, false);
  CLEDLayoutCacheEntry a, b;
  ASSERT_TRUE(a.ComputeChecksum(first, false));
  ASSERT_TRUE(b.ComputeChecksum(moved, false));
  EXPECT_EQ(a.vectorChecksum, b.vectorChecksum);
  EXPECT_EQ(a.vectors.GetCount(), 0) << "vectors kept only when asked";

  CLEDLayoutCache& cache = GetLEDLayoutCache();
  EXPECT_FALSE(cache.ApplyCachedPopulation(moved)) << "empty cache";
  cache.StoreLetter(first, false);
  ASSERT_EQ(cache.GetCount(), 1);
  EXPECT_EQ(cache.GetAt(0).partNumber, "P-1");
  ASSERT_TRUE(cache.ApplyCachedPopulation(moved));
  const std::vector<FPOINT> got = Positions(moved);
  ASSERT_EQ(got.size(), 2u);
  // The cached modules lie at (1, 1) and (1, 5) in a letter at the origin; shifted by (20.5, 7.25)
  // they land at (21.5, 8.25) and (21.5, 12.25).
  EXPECT_NEAR(got[0].x, 21.5f, 1e-4);
  EXPECT_NEAR(got[0].y, 8.25f, 1e-4);
  EXPECT_NEAR(got[1].y, 12.25f, 1e-4);
  // Each module points back at its run. That pointer must name the moved letter's own run, not the
  // one the cache holds.
  EXPECT_EQ(moved->LEDParams.Runs->GetAt(0)->GetModule(0)->GetRun(),
            moved->LEDParams.Runs->GetAt(0));

  // Another shape does not match.
  letters_.push_back(std::make_unique<CGraphic>());
  CGraphic* square = letters_.back().get();
  square->Vecs = new VECLIST("VEC");
  AddLoop(*square->Vecs, FPOINT(0, 0), {Line(6, 0), Line(6, 6), Line(0, 6), Line(0, 0)});
  square->Update(0, 0);
  EXPECT_FALSE(cache.ApplyCachedPopulation(square));
}

TEST_F(LEDLayoutCacheTest, StoringACachedOutlineAgainWritesNothingUnlessUpdating) {
  CLEDLayoutCache& cache = GetLEDLayoutCache();
  cache.StoreLetter(Letter(0, 0, true), false);
  const fs::path library = GetDataFilePath("Library");
  ASSERT_EQ(FilesUnder(library), 1);
  const fs::path file = fs::directory_iterator(library)->path();
  // With the file gone, a second write becomes visible; otherwise the count would be 1 whether or
  // not the store wrote.
  fs::remove(file);
  cache.StoreLetter(Letter(3, 3, true), false);
  EXPECT_EQ(cache.GetCount(), 1);
  EXPECT_EQ(FilesUnder(library), 0);
  cache.StoreLetter(Letter(3, 3, true), true);
  EXPECT_EQ(cache.GetCount(), 1);
  EXPECT_EQ(FilesUnder(library), 1);
  // "_Font.ptt" is written as "Font", and the file is well-formed XML.
  EXPECT_EQ(file.filename().string().rfind("Font_8.0_L_", 0), 0u) << file;
  // The path was taken before the removal, so this passes only if the update wrote under the same
  // name again.
  const std::string command = "xmllint --noout '" + file.string() + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(LEDLayoutCacheTest, FileNamesStayInsideTheirFolders) {
  struct Case {
    const char* letter;
    const char* brand;
    const char* font;
  };
  const Case cases[] = {{"/", "Acme", "_Font.ptt"},
                        {".", "..", "__x.fnt"},
                        {"..", "a/b", "../up"},
                        {"\x01", "", "Font"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    CLEDLayoutCacheEntry entry;
    entry.letter = c.letter;
    entry.brand = c.brand;
    entry.fontName = c.font;
    entry.fontHeight = 2;
    for (const auto& [path, folder] : {std::pair{entry.GetCacheFileName(), "LEDCache"},
                                       std::pair{entry.GetLibraryFileName(), "Library"}}) {
      ASSERT_FALSE(path.empty());
      // Normalising folds any ".." step, so a name that climbs out no longer starts with the root.
      // The "/" added to the prefix keeps a sibling folder with a longer name from passing.
      const fs::path p = fs::path(path).lexically_normal();
      const fs::path root = fs::path(GetDataFilePath(folder)).lexically_normal();
      EXPECT_EQ(p.string().rfind(root.string() + "/", 0), 0u) << p;
      const std::string relative = p.lexically_relative(root).string();
      EXPECT_EQ(relative.find(".."), std::string::npos) << relative;
    }
    entry.WriteXML(true);
    // The index of the case gives the expected total, 1 after the first and 4 after the last, so
    // no entry may overwrite another's file.
    EXPECT_EQ(FilesUnder(GetDataFilePath("LEDCache")), 1 + static_cast<int>(&c - cases));
  }
  CLEDLayoutCacheEntry entry;
  entry.fontName = "__Font.ptt.fnt";
  EXPECT_EQ(entry.GetCleanFontName(), "_Font") << "one leading underscore goes";
}

// The cache folder cannot be written (a file stands in its place, which
// stops root as well as everyone else): the answer stays 0 and the log tab
// names the file that was not written.
TEST_F(LEDLayoutCacheTest, ACacheFileThatCannotBeWrittenIsNamedOnTheLogTab) {
  CLEDLayoutCacheEntry entry;
  entry.letter = "A";
  entry.brand = "Brand";
  entry.fontName = "Font";
  entry.fontHeight = 2;
  const std::string path = entry.GetCacheFileName();
  ASSERT_FALSE(path.empty());
  { std::ofstream(GetDataFilePath("LEDCache")) << "not a folder"; }
  std::string tab;
  SetLogTabSink([&](const std::string& line) { tab += line; });
  EXPECT_EQ(entry.WriteXML(true), 0);
  // The sink refers to the local string, so it must be removed before the test returns.
  SetLogTabSink(nullptr);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_NE(tab.find(path), std::string::npos) << tab;
}

TEST_F(LEDLayoutCacheTest, AnOutlineThatIsNoNumberIsNeverCached) {
  CGraphic* letter = Letter(0, 0, true);
  letter->Vecs->GetLast()->end.x = std::numeric_limits<float>::quiet_NaN();
  CLEDLayoutCacheEntry entry;
  EXPECT_FALSE(entry.ComputeChecksum(letter, true));
  EXPECT_EQ(entry.vectors.GetCount(), 0);
  GetLEDLayoutCache().StoreLetter(letter, false);
  EXPECT_EQ(GetLEDLayoutCache().GetCount(), 0);
  EXPECT_FALSE(GetLEDLayoutCache().ApplyCachedPopulation(letter));
  CGraphic* huge = Letter(0, 0, true);
  // This value is finite, so a test for NaN or infinity alone would let it through.
  huge->Vecs->GetLast()->end.x = 1e20f;
  EXPECT_FALSE(entry.ComputeChecksum(huge, false));
}
