/*
 * Checks how layout totals become the texts of $ variables and how those texts reach strings and
 * graphics. The first test turns fixed totals into a name and value list; the next two put small
 * hand-made lists through two substitution routines with different rules for unknown names and
 * line breaks. The fixture then runs UpdateVariableText over an in-memory layout and reads the
 * outcome from the graphics and from a log file. FixedTotals feeds both ends, so changing a figure
 * there changes expected strings in the direct test and in the fixture's tests.
 */
#include "led/stats/VariableText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "graphics/records/TTDrawObj.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"

namespace {

LayoutTotals FixedTotals() {
  LayoutTotals t;
  t.totalModules = 42;
  t.totalWatts = 25.2;
  t.moduleNameCounts = {{"Mini 3", 30}, {"Edge", 12}};
  LayoutPartNumberTotal edge{"E-1", 1, 12, 0.6, 0, true};
  // 5.0 over 2 letters gives the 2.5 expected from $MODULES_PER_FOOT.
  LayoutPartNumberTotal mini{"M-3", 2, 30, 1.2, 5.0, false};
  t.partNumbers = {edge, mini};
  t.powerSupplyNameCounts = {{"PS 60W", 2}, {"PS 100W", 1}};
  t.powerSupplyNames = {"PS 60W", "PS 100W"};
  t.powerSupplyCount = 3;
  t.areaSquareInches = 288;  // 2 square feet
  t.perimeterInches = 120;   // 10 feet
  t.moduleCounts = "42 pcs: (30) M-3, (12) E-1";
  t.powerSupplyCounts = "(2) pcs PS-60, (1) pcs PS-100";
  t.faceMaterial = "\"F\": White acrylic";
  t.canDepth = "\"F\": 5 in";
  t.layoutCdm2 = "\"F\": 150 cd/m2";
  return t;
}

TEST(VariableTextTest, EveryVariableHasItsFormatForFixedFigures) {
  // $TOTAL_AREA and $TOTAL_PERIMETER choose their unit by this setting, while the names ending in
  // a unit ignore it.
  ScopedGlobal imperial(Globals.Metric, 0);
  VariableList v = VariableTextValues(FixedTotals(), "17 Dec 2026");
  const std::pair<const char*, const char*> expected[] = {
      {"$TOTAL_MODULE_COUNT", "42"},
      {"$TOTAL_WATTS", "25.20"},
      // Part numbers in ascending byte order.
      {"$MODULE_NAME", "E-1, M-3"},
      // Module names in ascending order.
      {"$MODULE_COUNT_AND_NAMES", "(12) pcs Edge, (30) pcs Mini 3"},
      {"$MODULE_COUNT_AND_PART_NUMBERS", "42 pcs: (30) M-3, (12) E-1"},
      {"$PS_NAME", "PS 60W, PS 100W"},
      {"$PS_COUNT_AND_NAMES", "(1) pcs PS 100W, (2) pcs PS 60W"},
      {"$PS_COUNT_AND_PART_NUMBERS", "(2) pcs PS-60, (1) pcs PS-100"},
      {"$TOTAL_PS", "3"},
      {"$TOTAL_AREA_SQ_FEET", "2.00 sq ft"},
      {"$TOTAL_AREA_SQ_METERS", "0.19 sq meters"},
      {"$TOTAL_AREA", "2.00 sq ft"},
      {"$TOTAL_PERIMETER_FEET", "10.00 feet"},
      {"$TOTAL_PERIMETER_METERS", "3.05 meters"},
      {"$TOTAL_PERIMETER", "10.00 feet"},
      {"$DATE", "17 Dec 2026"},
      // E-1's letter has no link; M-3's two letters average 2.5 a foot.
      {"$MODULES_PER_FOOT", "N/A (E-1), 2.5 (M-3)"},
      {"$WATTS_PER_MOD", "0.6 (E-1), 1.2 (M-3)"},
      {"$FACE_MATERIAL", "\"F\": White acrylic"},
      {"$CANDEPTH", "\"F\": 5 in"},
      {"$LAYOUT_CDM2", "\"F\": 150 cd/m2"},
  };
  for (const auto& [name, value] : expected) EXPECT_EQ(VariableValue(v, name), value) << name;
  // A name that begins another comes after it.
  auto at = [&](const char* name) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].first == name) return i;
    // A missing name counts as past the end, so losing the longer name fails the comparisons
    // below.
    return v.size();
  };
  // Substitution goes down the list, so with the short name first "$TOTAL_AREA_SQ_FEET" would turn
  // into "2.00 sq ft_SQ_FEET".
  EXPECT_LT(at("$TOTAL_AREA_SQ_FEET"), at("$TOTAL_AREA"));
  EXPECT_LT(at("$TOTAL_PERIMETER_METERS"), at("$TOTAL_PERIMETER"));

  // The same figures in metric: 288 square inches are 0.1858 square meters, printed 0.19, and 120
  // inches are 3.048 meters, printed 3.05.
  ScopedGlobal metric(Globals.Metric, 1);
  v = VariableTextValues(FixedTotals(), "");
  EXPECT_EQ(VariableValue(v, "$TOTAL_AREA"), "0.19 sq meters");
  EXPECT_EQ(VariableValue(v, "$TOTAL_PERIMETER"), "3.05 meters");
  // An empty layout.
  v = VariableTextValues(LayoutTotals(), "");
  EXPECT_EQ(VariableValue(v, "$MODULE_COUNT_AND_NAMES"), "");
  EXPECT_EQ(VariableValue(v, "$TOTAL_PS"), "0");
}

TEST(VariableTextTest, SubstitutionFollowsTheListAndCleansLineBreaks) {
  const VariableList v = {{"$TOTAL_AREA_SQ_FEET", "F"}, {"$TOTAL_AREA", "A"}, {"$E", ""}};
  struct Case {
    const char* text;
    const char* fallback;
    bool strip;
    const char* result;
  };
  // Without strip, leading breaks go and a run of breaks shrinks to its first, so "\r\n\r\n\r\n"
  // leaves "\r\n" and "\n\n" leaves "\n". With strip no break stays. The fallback replaces a
  // result that is empty as a whole: two empty $E give one "N/A", not two.
  const Case cases[] = {
      {"$TOTAL_AREA_SQ_FEET and $TOTAL_AREA.", "", false, "F and A."},
      // Names the list lacks stay; prices too.
      {"Cost $5.00, $UNKNOWN", "", false, "Cost $5.00, $UNKNOWN"},
      {"\n\r\nA\r\n\r\n\r\nB\n\nC", "", false, "A\r\nB\nC"},
      {"Area:\r\n$TOTAL_AREA", "", true, "Area:A"},
      {"$E", "N/A", false, "N/A"},
      {"$E\r\n$E", "N/A", true, "N/A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SubstituteVariables(c.text, v, c.fallback, c.strip), c.result) << c.text;
}

// A map sorts $TOTAL_AREA before $TOTAL_AREA_SQ_FEET, so here the longer name has to win whatever
// the order of the entries. Unlike SubstituteVariables, an unknown word gives way to the missing
// text, even an empty one, and line breaks stay.
TEST(VariableTextTest, ReplacingKeepsOtherTextAndFillsUnknownWords) {
  const std::map<std::string, std::string> v = {{"$TOTAL_AREA", "A"}, {"$TOTAL_AREA_SQ_FEET", "F"}};
  struct Case {
    const char* text;
    const char* missing;
    const char* result;
  };
  const Case cases[] = {
      {"$TOTAL_AREA_SQ_FEET and $TOTAL_AREA.", "", "F and A."},
      {"Cost $5.00, $ alone, $$", "", "Cost $5.00, $ alone, $$"},
      {"$UNKNOWN x", "", " x"},
      {"$UNKNOWN x", "N/A", "N/A x"},
      {"Area:\r\n$TOTAL_AREA", "", "Area:\r\nA"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceTextVariables(c.text, v, c.missing), c.result);
}

class UpdateVariableTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests search this log for text, and lines left by an earlier run could satisfy them.
    std::filesystem::remove(LogPath());
    // The provider ignores the editor it is handed, so the figures do not depend on the parts a
    // test adds.
    SetLayoutTotalsProvider([](CEditorLink&) { return FixedTotals(); });
  }
  void TearDown() override {
    SetLayoutTotalsProvider(nullptr);
    std::filesystem::remove(LogPath());
  }
  static std::string LogPath() {
    return std::string(GetDataFilePath("logs")) + "/update-variable-text.log";
  }
  CGraphic* Label(float left, float top, const char* templateText) {
    CGraphic* g = layout.parts.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->AddRectLoop(0, 1, 3, 0);
    g->RecalcBoundsDefault();
    // The rectangle runs from y 0 to 1 in its own units, so an origin one below the wanted top
    // puts its top left corner at (left, top). Label(2, 8, ...) gets the origin (2, 7) and covers
    // x 2 to 5, y 7 to 8.
    g->Org = FPOINT(left, top - 1);
    g->TTDrawObj = new CTTDrawObj;
    g->TTDrawObj->SetFontSize(0.25f);
    g->TTDrawObj->Template = templateText;
    return g;
  }
  CMemoryLayoutEditor layout;
};

TEST_F(UpdateVariableTextTest, FillsLabelsKeepingTheirTopLeftCornerAndSkipsLinkedOnes) {
  CGraphic* totals = Label(2, 8, "$TOTAL_MODULE_COUNT mods\r\n$TOTAL_WATTS W");
  CGraphic* linked = Label(6, 8, "$LETTER_NAME");
  // A label with a linked graphic must keep its empty text, though its template still shows up in
  // the log.
  linked->TTDrawObj->LinkedGraphic = LINKID{5, 7};
  CGraphic* plain = Label(6, 4, "");
  plain->TTDrawObj->Text = "kept";

  // Starting from 1 makes the check after the update meaningful: an update that left the setting
  // at 0 would show.
  ScopedGlobal robust(Globals.UseRobustAS, 1);
  UpdateVariableText(layout.parts);
  // The crash safety was off only while the update ran.
  EXPECT_EQ(Globals.UseRobustAS, 1);

  EXPECT_EQ(totals->TTDrawObj->Text, "42 mods\r\n25.20 W");
  const FRECT placed = totals->GetRotatedBounds();
  EXPECT_NEAR(placed.left, 2, 1e-3);
  EXPECT_NEAR(placed.top, 8, 1e-3);
  // Two lines of a quarter unit.
  EXPECT_GT(placed.top - placed.bottom, 0.5f);
  // The rectangle from Label was 1 high, so a height under 0.7 also shows that the outline was
  // rebuilt from the text.
  EXPECT_LT(placed.top - placed.bottom, 0.7f);
  EXPECT_TRUE(linked->TTDrawObj->Text.empty());
  EXPECT_EQ(plain->TTDrawObj->Text, "kept");
  const std::string log = ReadFileToString(LogPath().c_str());
  EXPECT_NE(log.find("  -> 42 mods\r\n25.20 W"), std::string::npos);
  EXPECT_NE(log.find("Placing template \"$LETTER_NAME\", sText \"\""), std::string::npos);
}

// This graphic gets no TTDrawObj text; its template sits in TemplateText and the result is read
// from the log. The break between "60W" and "/" vanishes and $WHAT stays, whereas the label in the
// test above keeps its break.
TEST_F(UpdateVariableTextTest, TemplateTextsKeepUnknownWordsAndLoseLineBreaks) {
  CGraphic* g = layout.parts.EmplaceGraphic<CGraphic>();
  g->Create(nullptr, nullptr, false);
  std::strcpy(g->TemplateText, "$PS_COUNT_AND_NAMES\r\n/ $WHAT");
  UpdateVariableText(layout.parts);
  const std::string log = ReadFileToString(LogPath().c_str());
  EXPECT_NE(log.find("-> '(1) pcs PS 100W, (2) pcs PS 60W/ $WHAT'"), std::string::npos);
}

}  // namespace
