/*
 * Exercises layout-wide editor operations through a bare layout editor: page size, page-bound
 * grouping, re-import of changed files, template text, 3D effects after a reload, and the reset to
 * a blank layout. The fixture connects an action history to the editor, so a test can count undo
 * steps as well as results. Questions to the user are scripted: a test pushes the answer before
 * the call that asks, then reads the boxes shown from Boxes(). Settings, globals and hooks are
 * shared program state, so tests swap in their own values and put the old ones back at the end. A
 * second fixture replaces the hooks with recorders, which makes the order of calls comparable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "document/LayoutEditorHooks.h"
#include "editor/modes/Placer.h"
#include "graphics/groups/Graphics.h"
#include "graphics/records/TTDrawObj.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/editor/BareLayoutEditor.h"
#include "text/ParaText.h"

namespace {

class LayoutServicesTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
  }
  void TearDown() override {
    // The history is a member of this fixture and is destroyed before the base fixture's members,
    // so the editor must let go of the pointer first.
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  CActionHistory history;
};

TEST_F(LayoutServicesTest, SetLayoutSizeIsOneUndoStepAndAZeroSideOnlyBeeps) {
  // Each side is zero in turn, so a check of only the width or only the height would fail here.
  // The page keeps its starting 20 x 10 and the history stays empty.
  for (const auto& [w, h] : {std::pair{0.0f, 5.0f}, std::pair{5.0f, 0.0f}}) {
    EXPECT_FALSE(editor.SetLayoutSize(w, h));
    EXPECT_EQ(editor.GetPageWidth(), 20);
    EXPECT_EQ(editor.GetPageHeight(), 10);
    EXPECT_EQ(history.GetSize(), 0);
  }
  EXPECT_TRUE(editor.SetLayoutSize(30, 12));
  EXPECT_EQ(editor.GetPageWidth(), 30);
  EXPECT_EQ(editor.GetPageHeight(), 12);
  // Width and height count as one step, so a single Undo takes 30 x 12 back to 20 x 10.
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(editor.GetPageWidth(), 20);
  EXPECT_EQ(editor.GetPageHeight(), 10);
  history.Redo();
  EXPECT_EQ(editor.GetPageWidth(), 30);
}

TEST_F(LayoutServicesTest, FittingPageBoundGraphicsLeavesThemAloneWhenAllArePageBound) {
  CGraphic* a = Square("a", 1, 1, 2);
  CGraphic* b = Square("b", 4, 1, 2);
  // Both graphics get the 0x40 bit and nothing else is on the page, so the first call must make no
  // group and leave the scale at 1.
  a->Flags7 |= 0x40;
  b->Flags7 |= 0x40;
  editor.FitPageBoundGraphics();
  EXPECT_EQ(editor.GetGroupCount(), 0);
  EXPECT_EQ(a->OwnerGroup, nullptr);
  EXPECT_FLOAT_EQ(a->scale, 1);
  // With another graphic on the page they become one group fitted to it.
  Square("c", 10, 5, 1);
  editor.FitPageBoundGraphics();
  ASSERT_EQ(editor.GetGroupCount(), 1);
  EXPECT_EQ(CBaseGraphic::GetOwnerGroup(a), CBaseGraphic::GetOwnerGroup(b));
  // Two null owners would also compare equal, so this check gives the one above its meaning.
  EXPECT_NE(CBaseGraphic::GetOwnerGroup(a), nullptr);
}

TEST_F(LayoutServicesTest, ChangedImportedFilesAreOfferedOnceAndNoStopsTheQuestion) {
  CSimpleSettingsStore settings;
  CSettingsStore2* kept = CurrentSettingsStore;
  // The store is a local object reached through a global pointer, so the old pointer has to return
  // before this test's scope ends.
  CurrentSettingsStore = &settings;
  const std::string path = Path("logo.png");
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // file time is read and moved. No picture is decoded here, so plain text will do.
  std::ofstream(path) << "image";
  CGraphic* g = Square("logo");
  g->SetSourceFile(path.c_str());
  // The file changes on disk after it was imported.
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(10));

  settings.SetInt("ReimportChangedFiles", 0);
  // With the setting at 0 the call still returns 1, and the graphic is not marked, so switching
  // the setting on later can still raise the question.
  EXPECT_EQ(editor.ReimportChangedFiles(), 1);
  EXPECT_TRUE(Boxes().empty()) << "switched off: not asked";
  EXPECT_EQ(g->Flags3 & PF3_DONTREIMPORT, 0u);

  settings.SetInt("ReimportChangedFiles", 1);
  // The answer is queued before the call that shows the box. No sets PF3_DONTREIMPORT on the
  // graphic, and that flag is what silences the next check.
  MessageBoxScript::Push(IDNO);
  editor.ReimportChangedFiles();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("has been changed by another program:\n\n" + path), std::string::npos);
  EXPECT_NE(g->Flags3 & PF3_DONTREIMPORT, 0u);
  editor.ReimportChangedFiles();
  EXPECT_EQ(Boxes().size(), 1u) << "No asks no more";

  // Yes takes the file as it is now: the next check asks nothing.
  g->Flags3 &= ~PF3_DONTREIMPORT;
  MessageBoxScript::Push(IDYES);
  editor.ReimportChangedFiles();
  editor.ReimportChangedFiles();
  // The list of boxes grows over the whole test: one from the No round, one from the Yes round,
  // and none from the last call.
  EXPECT_EQ(Boxes().size(), 2u);
  CurrentSettingsStore = kept;
}

// A picture edited outside (here within the second it was recorded) is
// read again on Yes: the graphic shows the new pixels.
TEST_F(LayoutServicesTest, YesReadsAChangedPictureAgain) {
  CSimpleSettingsStore settings;
  CSettingsStore2* kept = CurrentSettingsStore;
  CurrentSettingsStore = &settings;
  ImageBitmap pixels;
  // The first picture is 40 x 20 and the edited one 30 x 12, so the size alone tells which version
  // the graphic holds.
  ASSERT_TRUE(pixels.Allocate(40, 20, 32));
  const std::string path = Path("edited.png");
  ASSERT_TRUE(SaveImageBitmapFile(pixels, path, IMAGE_FORMAT_PNG, 0));
  CGraphic* image = Square("photo");
  ASSERT_TRUE(image->MakeBitmapGraphic(path.c_str(), 2, nullptr));
  image->SetSourceFile(path.c_str());
  ASSERT_EQ(image->Blender->GetLeadBitmap()->GetWidth(), 40);
  // The outside editor crops the picture and saves it over the file.
  ImageBitmap edited;
  ASSERT_TRUE(edited.Allocate(30, 12, 32));
  ASSERT_TRUE(SaveImageBitmapFile(edited, path, IMAGE_FORMAT_PNG, 0));
  MessageBoxScript::Push(IDYES);
  editor.ReimportChangedFiles();
  // The box must appear even when both saves fall within the same second, so a comparison of
  // whole-second file times would not be enough.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(image->Blender->GetLeadBitmap()->GetWidth(), 30);
  EXPECT_EQ(image->Blender->GetLeadBitmap()->GetHeight(), 12);
  editor.ReimportChangedFiles();
  EXPECT_EQ(Boxes().size(), 1u) << "taken as it is now";
  CurrentSettingsStore = kept;
}

TEST_F(LayoutServicesTest, TemplateTextGraphicCarriesItsObject) {
  CGraphic* g = editor.CreateTemplateTextGraphic("Total", 3, 4, 0.5f, "$TOTAL", false);
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->Name, "Total");
  ASSERT_NE(g->TTDrawObj, nullptr);
  EXPECT_EQ(g->TTDrawObj->Text, "Total");
  // The shown text and the template are kept apart: "Total" is the text and also the graphic's
  // name, while "$TOTAL" stays unexpanded in the template.
  EXPECT_EQ(g->TTDrawObj->Template, "$TOTAL");
  EXPECT_FLOAT_EQ(g->TTDrawObj->FontSize(), 0.5f);
  EXPECT_EQ(g->TTDrawObj->Values[1], 0u);
  // The requested size of 0.5 is held by the text object, and the graphic's own scale stays 1.
  EXPECT_FLOAT_EQ(g->scale, 1);
  // The outline is the measured box: one closed rectangle.
  EXPECT_EQ(g->GetVectorCount(), 5);
  const FRECT box = g->GetRotatedBounds();
  EXPECT_GT(box.Width(), 0);
  EXPECT_GT(box.Height(), 0);
  // Creating the graphic adds no undo step by itself.
  EXPECT_EQ(history.GetSize(), 0);
  // Setting a text without a graphic leaves the graphic as it is.
  const FRECT before = g->GetRotatedBounds();
  g->TTDrawObj->SetText("Grand total");
  EXPECT_EQ(g->GetRotatedBounds(), before);
}

// The hooks record what the editor asked of the frame and the text engine;
// they and the settings the test changes are put back afterwards.
// A letter with a 3D bevel, a real convex or a 3D object comes back from a
// saved layout still drawn in 3D: the files keep the effect's flag, not its
// settings, and a flag without settings drew the letter flat.
TEST_F(LayoutServicesTest, ThreeDEffectsComeBackFromASavedLayout) {
  for (const Format format : {Format::Xml, Format::Database, Format::Binary}) {
    SCOPED_TRACE(static_cast<int>(format));
    // The same editor serves all three formats, so it is emptied first; otherwise graphics from
    // the previous round could satisfy the lookups below.
    editor.DeleteAllData();
    Square("bevel", 0, 0, 2)->Add3DBevel();
    Square("convex", 3, 0, 2)->AddRealConvex();
    Square("object", 6, 0, 2)->Add3DObject();
    SaveAndReload(format, "effects3d");
    // The graphics are looked up by name again after the reload, not through pointers taken before
    // it.
    ASSERT_NE(Find("bevel"), nullptr);
    EXPECT_TRUE(Find("bevel")->Has3DBevel());
    EXPECT_TRUE(Find("convex")->Has3DConvex());
    EXPECT_TRUE(Find("object")->Has3DObject());
  }
}

class LayoutServicesHooksTest : public LayoutServicesTest {
 protected:
  void SetUp() override {
    LayoutServicesTest::SetUp();
    savedGlobals_ = Globals;
    LayoutEditorHooks& hooks = GetLayoutEditorHooks();
    // A full copy is kept for TearDown, while the reference above lets the assignments below
    // change the shared hooks directly.
    savedHooks_ = hooks;
    hooks.initPaletteBars = [this](CLayoutEditor&, const std::string& designer) {
      // Only the file name is recorded, so the expected text does not depend on the folder the
      // palette file is in.
      calls.push_back("palettes " + std::filesystem::path(designer).filename().string());
    };
    hooks.showRulers = [this](CLayoutEditor&, bool shown) {
      calls.push_back(shown ? "rulers on" : "rulers off");
    };
    hooks.resetLEDLibraryTab = [this] { calls.push_back("LED library"); };
    hooks.resetPowerSupplyList = [this] { calls.push_back("power supplies"); };
    hooks.regenParaText = [this](CLayoutEditor&, CGraphic* g) {
      calls.push_back(std::string("regen ") + g->Name);
    };
    hooks.refreshText = [this](CLayoutEditor&, CGraphic* g) {
      calls.push_back(std::string("refresh ") + g->Name);
    };
  }
  void TearDown() override {
    // The recording lambdas capture this fixture, so they must be gone from the shared hooks
    // before it is destroyed.
    GetLayoutEditorHooks() = savedHooks_;
    Globals = savedGlobals_;
    LayoutServicesTest::TearDown();
  }
  std::vector<std::string> calls;

 private:
  decltype(Globals) savedGlobals_;
  LayoutEditorHooks savedHooks_;
};

TEST_F(LayoutServicesHooksTest, ABlankLayoutTakesTheDefaultsAndResetsTheFramesParts) {
  Square("a");
  editor.GetLayoutPage().Background.InitFromCOLORREF(RGB(1, 2, 3));
  // The export settings and raster-effect resolution a loaded file gave.
  editor.GetLayoutPage().ExportDpi = 300;
  editor.GetLayoutPage().ExportFormat = 150;
  editor.GetLayoutPage().ExportBpp = 8;
  editor.GetLayoutPage().RasterEffectDpi = 200;
  editor.SetDocumentPath("old.lm");
  Globals.DefFileSize.w = 24;
  Globals.DefFileSize.h = 18;
  Globals.DefaultRenderingIntent = 2;
  Globals.UseSQLFilesDefault = 1;
  Globals.ShowRulers = 1;

  // Emptying before a load changes only the data.
  editor.BlankLayout(0);
  // With argument 0 no hook runs. A graphic is then added again so that the call with 1 has
  // something to remove.
  EXPECT_TRUE(calls.empty());
  Square("b");

  editor.BlankLayout(1);
  // Comparing the whole list checks the order of the four calls and that none is repeated or
  // added.
  EXPECT_EQ(calls, (std::vector<std::string>{"palettes Designer.pal", "rulers on", "LED library",
                                             "power supplies"}));
  // A null position starts the walk at the first graphic, so a null result at once means the
  // layout is empty.
  void* position = nullptr;
  EXPECT_EQ(editor.GetNextGraphic(position), nullptr);
  EXPECT_EQ(editor.GetPageWidth(), 24);
  EXPECT_EQ(editor.GetPageHeight(), 18);
  EXPECT_FALSE(editor.GetLayoutPage().Background.IsSet());
  EXPECT_EQ(editor.GetLayoutPage().RenderingIntent, 2);
  // A new layout's export settings and raster-effect resolution.
  EXPECT_EQ(editor.GetLayoutPage().ExportPath, "");
  EXPECT_EQ(editor.GetLayoutPage().ExportDpi, 180);
  EXPECT_EQ(editor.GetLayoutPage().ExportFormat, 0);
  EXPECT_EQ(editor.GetLayoutPage().ExportBpp, 24);
  EXPECT_EQ(editor.GetLayoutPage().RasterEffectDpi, 75);
  EXPECT_TRUE(editor.GetLayoutPage().TrueTypeStatsMode);
  EXPECT_FLOAT_EQ(editor.GetLayoutFormat().Version, 7.0f);
  EXPECT_TRUE(editor.GetLayoutFormat().Database);
  EXPECT_EQ(editor.GetWindowPath(), "");
}

TEST_F(LayoutServicesHooksTest, ParagraphTextsAndTextRefreshGoToTheTextEngine) {
  CGraphic* plain = Square("plain");
  CGraphic* para = Square("para");
  para->ParaText = new CParaText;
  editor.RegenParaTexts();
  editor.RefreshAllTexts();
  // Only the graphic with a ParaText is regenerated, while the refresh reaches both, in the order
  // they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"regen para", "refresh plain", "refresh para"}));
  // Default hooks record nothing, so both calls must get through without them and the count stays
  // at 3.
  GetLayoutEditorHooks() = LayoutEditorHooks();
  editor.RegenParaTexts();
  editor.RefreshAllTexts();
  EXPECT_EQ(calls.size(), 3u);
  (void)plain;
}

TEST_F(LayoutServicesTest, ReleasingLEDDataFreesTheRunsOnlyWhenAsked) {
  CGraphic* g = Square("letter");
  // The runs are created first, so that the call with false has something to keep and the call
  // with true has something to free.
  g->LEDParams.ResetRuns();
  ASSERT_NE(g->LEDParams.Runs, nullptr);
  g->ReleaseLEDData(false);
  EXPECT_NE(g->LEDParams.Runs, nullptr);
  g->ReleaseLEDData(true);
  EXPECT_EQ(g->LEDParams.Runs, nullptr);
}

}  // namespace
