// The factory title blocks of data/: "TitleBlock.lyt", the title block a
// brand starts from (frame, bottom strip, logo box, drawing area and the
// "$" fields of the set-in), and "TitleBlock-en.lm", the template of the
// merge (frame, logo box, "Content" area and template-text fields). Both
// are written through the program's own layout writer: with
// LUMAFORM_WRITE_TITLE_BLOCKS=1 (scripts/make-title-blocks.sh) this test
// writes them into data/; otherwise it reads the shipped files and checks
// what the title-block code relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/Color6.h"
#include "document/LayoutIO.h"
#include "graphics/Graphic.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/TitleBlock.h"
#include "led/stats/RealTimeStats.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace fs = std::filesystem;

namespace {

// Takes left, bottom, right, top, with y growing upwards. The flags are added to those the part
// already has.
CGraphic* Box(CPartEditor& editor, const char* name, float l, float b, float r, float t,
              DWORD flags5) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName(name);
  // The loop wants the top before the bottom, unlike the parameters of Box.
  g.AddRectLoop(l, t, r, b);
  g.RecalcBoundsDefault();
  // The editor returns its own part, so colours and flags are set on that one; the local graphic
  // ends with this function.
  CGraphic* added = editor.AddPart(g, false, false, 0);
  added->SetFillColor(CColor6(), 0);
  added->SetStrokeColor(CColor6(nullptr, nullptr, 0x323232));
  added->Flags5 |= flags5;
  return added;
}

CGraphic* Field(CPartEditor& editor, const char* text, float x, float y) {
  CGraphic g;
  TEXTDEF def;
  std::strcpy(def.Text, text);
  def.Height = 0.2f;
  def.Origin = FPOINT(x, y);
  // Creating text needs the font manager that the fixture's SetUp installs; 1 means success.
  EXPECT_EQ(CTextEngine::Instance().CreateText(&g, def, nullptr, 1), 1) << text;
  CGraphic* added = editor.AddPart(g, false, false, 0);
  // Fields are marked here, whereas boxes are marked by the caller, because the merge template
  // uses unmarked boxes.
  MarkTitleBlockGraphic(*added);
  return added;
}

// The brand title block: an 11 by 8.5 sheet.
void BuildBrandTitleBlock(CMemoryLayoutEditor& t) {
  // The border below runs from 0.1 to 10.9 and from 0.1 to 8.4, which leaves 0.1 free on each side
  // of the sheet.
  t.SetLayoutSizeAndGrid(11, 8.5f, 0.5f, 0.5f);
  for (CGraphic* g : {Box(t.parts, "Border", 0.1f, 0.1f, 10.9f, 8.4f, 0),
                      Box(t.parts, "Bottom", 0.25f, 0.25f, 10.75f, 1.0f, 0),
                      Box(t.parts, "Logo", 8.25f, 1.25f, 10.75f, 3.0f, 0),
                      Box(t.parts, "Content", 0.25f, 3.25f, 10.75f, 8.25f, kPF5DrawingArea)})
    MarkTitleBlockGraphic(*g);
  // The fields stand at 1.5, 2.0 and 2.5, between the bottom strip, which ends at 1.0, and the
  // drawing area, which starts at 3.25. The logo box begins at 8.25, to the right of them.
  Field(t.parts, "$SCALE", 0.5f, 2.5f);
  Field(t.parts, "$MODCOUNT $MODNAME", 0.5f, 2.0f);
  Field(t.parts, "$MODULES_BRAND_TYPE", 0.5f, 1.5f);
  Field(t.parts, "$TOTALS", 4.0f, 2.5f);
}

// The merge template: the same sheet, its fields template-text objects
// that the variable-text update fills.
void BuildMergeTemplate(CMemoryLayoutEditor& t) {
  t.SetLayoutSizeAndGrid(11, 8.5f, 0.5f, 0.5f);
  Box(t.parts, "Border", 0.1f, 0.1f, 10.9f, 8.4f, 0);
  Box(t.parts, "Bottom", 0.25f, 0.25f, 10.75f, 2.0f, 0);
  Box(t.parts, "Logo", 8.25f, 0.5f, 10.5f, 1.75f, 0);
  // No drawing-area flag here: the check of this template finds the area by its name, which
  // therefore has to stay "Content".
  Box(t.parts, "Content", 0.25f, 2.25f, 10.75f, 8.25f, 0);
  const struct {
    const char* name;
    const char* text;
    float x, y;
  } fields[] = {{"Modules", "Modules: $MODULE_COUNT_AND_NAMES", 0.5f, 1.8f},
                {"Watts", "Total watts: $TOTAL_WATTS", 0.5f, 1.3f},
                {"Supplies", "Power supplies: $TOTAL_PS", 4.0f, 1.8f},
                {"Date", "Date: $DATE", 4.0f, 1.3f}};
  for (const auto& f : fields) {
    // The text is passed by pointer to a string, so it needs a named string that lives through the
    // call.
    const std::string templateText = f.text;
    CGraphic* g = CreateStatsTextObject(t.parts, f.name, f.x, f.y, 0.2f, &templateText, false);
    // An ASSERT leaves just this helper. The test has to wrap the call to stop as well.
    ASSERT_NE(g, nullptr);
    g->SetFillColor(CColor6(), 0);
    g->SetStrokeColor(CColor6());
  }
}

class TitleBlockDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    root_ = fs::path(TempPath("tb-data"));
    // Clears what an earlier run left, so that the font folders hold nothing but what is copied
    // below.
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "Fonts");
    fs::create_directories(root_ / "Fonts");
    fs::copy_file(Data() / "Fonts" / "HELVM.FNT", root_ / "Fonts" / "HELVM.FNT");
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    // The text engine is a single shared object and gets a plain pointer, while the fixture owns
    // the manager.
    CTextEngine::Instance().SetFontManager(fonts_.get());
    allow_ = Globals.AllowLYTSaveLM7;
    Globals.AllowLYTSaveLM7 = 1;
  }
  void TearDown() override {
    // Reset before the fixture's members are destroyed, or the engine would keep a pointer to a
    // freed manager.
    CTextEngine::Instance().SetFontManager(nullptr);
    Globals.AllowLYTSaveLM7 = allow_;
    MessageBoxScript::Clear();
  }
  static fs::path Data() { return fs::path(DefaultDataFolder()); }
  // Only the presence of the variable counts, so setting it to 0 also switches writing on.
  static bool Writing() { return std::getenv("LUMAFORM_WRITE_TITLE_BLOCKS") != nullptr; }

  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  std::int32_t allow_ = 0;
};

TEST_F(TitleBlockDataTest, TheBrandTitleBlockHoldsItsDrawingAreaAndFields) {
  const std::string path = (Data() / "TitleBlock.lyt").string();
  // After writing, the test goes on to read the same file, so a freshly written title block passes
  // through the same checks as a shipped one.
  if (Writing()) {
    CMemoryLayoutEditor t;
    // Stops the test if building failed, so that a half-built layout does not overwrite the data
    // file.
    ASSERT_NO_FATAL_FAILURE(BuildBrandTitleBlock(t));
    ASSERT_EQ(SaveLayout(t, path.c_str(), 7, 0, 1, 0, 0, 0, ""), 1);
  }
  CMemoryLayoutEditor read;
  ASSERT_EQ(LoadLayout(read, path.c_str(), 0, 0), 1);
  // Loading must raise no message box; a scripted box would be recorded here instead of waiting
  // for a user.
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  std::set<std::string> names;
  int areas = 0;
  for (CGraphic* g : read.Graphics()) {
    // Field sets no name itself, yet the fields are looked up by their text below: creating the
    // text names the graphic after it.
    names.insert(g->Name);
    EXPECT_TRUE(IsTitleBlockGraphic(g)) << g->Name;
    if (g->Flags5 & kPF5DrawingArea) ++areas;
  }
  // Exactly one area is required, so a second flagged graphic fails just as a missing one does.
  EXPECT_EQ(areas, 1);
  for (const char* name : {"Border", "Bottom", "Logo", "Content", "$SCALE", "$MODCOUNT $MODNAME",
                           "$MODULES_BRAND_TYPE", "$TOTALS"})
    EXPECT_EQ(names.count(name), 1u) << name;
}

TEST_F(TitleBlockDataTest, TheMergeTemplateHoldsItsContentAreaAndTemplateFields) {
  const std::string path = (Data() / "TitleBlock-en.lm").string();
  if (Writing()) {
    CMemoryLayoutEditor t;
    ASSERT_NO_FATAL_FAILURE(BuildMergeTemplate(t));
    ASSERT_EQ(SaveLayout(t, path.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
  }
  CMemoryLayoutEditor read;
  ASSERT_EQ(LoadLayout(read, path.c_str(), 0, 0), 1);
  std::set<std::string> templates;
  bool content = false;
  for (CGraphic* g : read.Graphics()) {
    if (std::strcmp(g->Name, "Content") == 0) content = true;
    // Plain boxes have no template object, so the pointer is tested before it is used.
    if (g->TTDrawObj) templates.insert(g->TTDrawObj->GetTemplate());
  }
  EXPECT_TRUE(content);
  // Comparing whole sets fails on a missing, altered or additional template, while the order of
  // the graphics does not matter.
  EXPECT_EQ(templates,
            (std::set<std::string>{"Modules: $MODULE_COUNT_AND_NAMES", "Total watts: $TOTAL_WATTS",
                                   "Power supplies: $TOTAL_PS", "Date: $DATE"}));
}

}  // namespace
