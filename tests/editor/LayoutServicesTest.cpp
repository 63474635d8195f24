#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SettingsStore2.h"
#include "app/SimpleSettingsStore.h"
#include "core/undo/ActionHistory.h"
#include "graphics/Graphics.h"
#include "graphics/records/TTDrawObj.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

class LayoutServicesTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
  }
  void TearDown() override {
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  CActionHistory history;
};

TEST_F(LayoutServicesTest, SetLayoutSizeIsOneUndoStepAndAZeroSideOnlyBeeps) {
  for (const auto& [w, h] : {std::pair{0.0f, 5.0f}, std::pair{5.0f, 0.0f}}) {
    EXPECT_FALSE(editor.SetLayoutSize(w, h));
    EXPECT_EQ(editor.GetPageWidth(), 20);
    EXPECT_EQ(editor.GetPageHeight(), 10);
    EXPECT_EQ(history.GetSize(), 0);
  }
  EXPECT_TRUE(editor.SetLayoutSize(30, 12));
  EXPECT_EQ(editor.GetPageWidth(), 30);
  EXPECT_EQ(editor.GetPageHeight(), 12);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_EQ(editor.GetPageWidth(), 20);
  EXPECT_EQ(editor.GetPageHeight(), 10);
  history.Redo();
  EXPECT_EQ(editor.GetPageWidth(), 30);
}

TEST_F(LayoutServicesTest, MarginRectangleOfThePageOrOfThePageBoundGraphics) {
  struct Case {
    const char* what;
    bool pageBound;
    float margins[4];  // left, top, right, bottom in per cent
    FRECT expected;    // left, top, right, bottom
  };
  auto rect = [](float l, float t, float r, float b) {
    FRECT out;
    out.InitLBRT(l, b, r, t);
    return out;
  };
  const Case cases[] = {
      {"page, no margins", false, {0, 0, 0, 0}, rect(0, 10, 20, 0)},
      {"page, 10 % left and 20 % top", false, {10, 20, 0, 0}, rect(2, 8, 20, 0)},
      {"page-bound, no margins", true, {0, 0, 0, 0}, rect(2, 6, 6, 2)},
      {"page-bound, 25 % right and bottom", true, {0, 0, 25, 25}, rect(2, 6, 5, 3)},
  };
  CGraphic* frame = Square("frame", 2, 2, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame->Flags7 = c.pageBound ? 0x40 : 0;
    std::copy(std::begin(c.margins), std::end(c.margins), editor.m_MarginPercent);
    const FRECT got = editor.GetMarginRect();
    EXPECT_FLOAT_EQ(got.left, c.expected.left);
    EXPECT_FLOAT_EQ(got.top, c.expected.top);
    EXPECT_FLOAT_EQ(got.right, c.expected.right);
    EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom);
  }
}

TEST_F(LayoutServicesTest, FittingPageBoundGraphicsLeavesThemAloneWhenAllArePageBound) {
  CGraphic* a = Square("a", 1, 1, 2);
  CGraphic* b = Square("b", 4, 1, 2);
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
  EXPECT_NE(CBaseGraphic::GetOwnerGroup(a), nullptr);
}

TEST_F(LayoutServicesTest, ChangedImportedFilesAreOfferedOnceAndNoStopsTheQuestion) {
  CSimpleSettingsStore settings;
  CSettingsStore2* kept = CurrentSettingsStore;
  CurrentSettingsStore = &settings;
  const std::string path = Path("logo.png");
  std::ofstream(path) << "image";
  CGraphic* g = Square("logo");
  g->SetSourceFile(path.c_str());
  // The file changes on disk after it was imported.
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(10));

  settings.SetInt("ReimportChangedFiles", 0);
  EXPECT_EQ(editor.ReimportChangedFiles(), 1);
  EXPECT_TRUE(Boxes().empty()) << "switched off: not asked";
  EXPECT_EQ(g->Flags3 & PF3_DONTREIMPORT, 0u);

  settings.SetInt("ReimportChangedFiles", 1);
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
  EXPECT_EQ(Boxes().size(), 2u);
  CurrentSettingsStore = kept;
}

TEST_F(LayoutServicesTest, TemplateTextGraphicCarriesItsObject) {
  CGraphic* g = editor.CreateTemplateTextGraphic("Total", 3, 4, 0.5f, "$TOTAL", false);
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->Name, "Total");
  ASSERT_NE(g->TTDrawObj, nullptr);
  EXPECT_EQ(g->TTDrawObj->Text, "Total");
  EXPECT_EQ(g->TTDrawObj->Template, "$TOTAL");
  EXPECT_FLOAT_EQ(g->TTDrawObj->FontSize(), 0.5f);
  EXPECT_EQ(g->TTDrawObj->Values[1], 0u);
  EXPECT_FLOAT_EQ(g->scale, 1);
  // The outline is the measured box: one closed rectangle.
  EXPECT_EQ(g->GetVectorCount(), 5);
  const FRECT box = g->GetRotatedBounds();
  EXPECT_GT(box.Width(), 0);
  EXPECT_GT(box.Height(), 0);
  EXPECT_EQ(history.GetSize(), 0);
  // Setting a text without a graphic leaves the graphic as it is.
  const FRECT before = g->GetRotatedBounds();
  g->TTDrawObj->SetText("Grand total");
  EXPECT_EQ(g->GetRotatedBounds(), before);
}

}  // namespace
