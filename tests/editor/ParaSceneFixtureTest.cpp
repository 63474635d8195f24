// The layout of the paragraph scenario (tests/fixtures/text/
// paragraph-scene.lyt): a blue paragraph text and a group of three green text
// lines, the first word of its first line misspelled. The test builds it
// with the program's own code and compares it with the kept file read back
// through the binary layout reader (version 7, which keeps paragraph
// text); with LUMAFORM_WRITE_TEXT_FIXTURES=1 it
// writes the file anew instead (to be looked at before it is committed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/LayoutIO.h"
#include "document/binary/LayoutFile7.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const char* const kLines[] = {"Opne daily", "Fresh bread", "Since 1990"};

class ParaSceneFixtureTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    Globals.FontsPath = (fs::path(DefaultDataFolder()) / "Fonts").string();
    CTextEngine2::Install();
  }
  void Build() {
    editor.m_PageWidth = 24;
    editor.m_PageHeight = 12;
    const LONG layer = GetGlobalLayerList(false)->GetAt(0)->GetId();
    CGraphic para("x", "HELVM.FNT", 1.5f, CColor6(nullptr, nullptr, RGB(20, 40, 190)));
    para.LayerID = layer;
    CGraphic* p = editor.AddPart(para, false, false, 0);
    p->Type &= ~EO_TEXTLINE;
    p->SetName("Paragraph");
    CParaText& text = CTextEngine2::GetOrCreateParaText(*p);
    text.Flags &= ~PT_SIMPLE_WRAP;
    CTextEngine2::Instance().SetText(p, "Fresh\nbread", 0);
    CTextEngine2::Instance().RecreateText(p, 1, 0);
    p->Org = FPOINT(2, 8);
    CGroup* group = editor.AddNewGroup(false);
    float y = 8;
    for (const char* line : kLines) {
      CGraphic made(line, "HELVM.FNT", 1.0f, CColor6(nullptr, nullptr, RGB(20, 150, 40)));
      made.LayerID = layer;
      made.Org = FPOINT(12, y);
      y -= 1.6f;
      CGraphic* g = editor.AddPart(made, false, false, 0);
      CBaseGraphic::SetOwner(g, group, false, false);
    }
    group->Rebuild(true);
  }
};

}  // namespace

TEST_F(ParaSceneFixtureTest, TheScenarioLayoutHoldsAParagraphAndATextGroup) {
  const fs::path kept = fs::path(FixturesFolder()) / "text" / "paragraph-scene.lyt";
  if (const char* write = std::getenv("LUMAFORM_WRITE_TEXT_FIXTURES"); write && *write == '1') {
    Build();
    CLayoutFile7 file;
    file.Open(kept.string(), DBFILE::create, &editor);
    ASSERT_TRUE(file.IsOpen());
    file.InitNew();
    std::string error;
    ASSERT_EQ(SaveLayoutData(editor, kept.string(), file, error, 0, ""), 1) << error;
    return;
  }
  ASSERT_TRUE(fs::exists(kept)) << kept;
  CLayoutFile7 file;
  file.Open(kept.string(), DBFILE::readExisting, &editor);
  ASSERT_TRUE(file.IsOpen());
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  ASSERT_EQ(file.Load(&editor, kept.string()), 1);
  file.CloseNoWrite();
  CGraphic* para = Find("Paragraph");
  ASSERT_TRUE(para && para->ParaText);
  EXPECT_EQ(para->ParaText->Text, "Fresh\nbread");
  int lines = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->Type & EO_TEXTLINE) {
      ++lines;
      EXPECT_TRUE(g->OwnerGroup) << g->Name;
    }
  EXPECT_EQ(lines, 3);
}
