// The guide commands at the selection in a hosted view: edges and centres
// on the rotated bounds, a text line's cap height and base line against
// its drawn letters, a group's box and outline, and nothing without a
// selection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

class LayoutViewGuidesTest : public HostedLayoutViewTest {
 protected:
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  CGraphic* Square(const char* name, float x, float y, float side) {
    CGraphic* g = AddSquare(Editor(), name, x, y, side);
    g->Type |= EO_PART;
    return g;
  }
  // The guides added so far: (vertical, position) in order.
  std::vector<std::pair<bool, float>> Guides() const {
    std::vector<std::pair<bool, float>> out;
    void* position = nullptr;
    while (const Guideline* g = view_->GetEditor().GetNextGuide(position))
      out.emplace_back((g->flags & kGuideVertical) != 0, (g->flags & kGuideVertical) ? g->x : g->y);
    return out;
  }
  // The position of the guide the command adds, and whether it is vertical.
  std::pair<bool, float> GuideOf(UINT id) {
    const std::size_t before = Guides().size();
    Command(id);
    const auto guides = Guides();
    EXPECT_EQ(guides.size(), before + 1) << id;
    return guides.empty() ? std::pair<bool, float>{false, NAN} : guides.back();
  }
};

TEST_F(LayoutViewGuidesTest, ARotatedObjectsGuidesLieOnItsRotatedBounds) {
  CGraphic* a = Square("A", 10, 20, 4);
  a->Rotation = 0.5f;
  Editor().SelectGraphic(a);
  const FRECT r = a->GetRotatedBounds();
  ASSERT_GT(r.right - r.left, 4.5f) << "the rotation widens the bounds";
  struct Case {
    UINT id;
    bool vertical;
    float at;
  } cases[] = {
      {23437, true, r.left},
      {23438, true, r.right},
      {23441, false, r.top},
      {23440, false, r.bottom},
      {25119, true, (r.left + r.right) / 2},
      {25120, false, (r.top + r.bottom) / 2},
      {23496, false, r.top},
      {23497, false, r.bottom},
  };
  for (const Case& c : cases) {
    const auto [vertical, at] = GuideOf(c.id);
    EXPECT_EQ(vertical, c.vertical) << c.id;
    EXPECT_NEAR(at, c.at, 1e-4) << c.id;
  }
  // 23439 lies in the range but adds nothing.
  Command(23439);
  EXPECT_EQ(Guides().size(), std::size(cases));
}

TEST_F(LayoutViewGuidesTest, AGroupsBoxAndOutlineAgree) {
  CGraphic* a = Square("A", 0, 0, 1);
  CGraphic* b = Square("B", 3, 2, 1);
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group);
  const FRECT r = group->GetRotatedBounds();
  EXPECT_NEAR(GuideOf(23441).second, r.top, 1e-4);
  EXPECT_NEAR(GuideOf(23496).second, r.top, 1e-4);
  EXPECT_NEAR(GuideOf(23440).second, r.bottom, 1e-4);
  EXPECT_NEAR(GuideOf(23497).second, r.bottom, 1e-4);
}

TEST_F(LayoutViewGuidesTest, WithoutASelectionNothingIsAdded) {
  Square("A", 0, 0, 1);
  Editor().SelectGraphic(nullptr);
  for (UINT id : {23437u, 23438u, 23440u, 23441u, 25119u, 25120u, 23496u, 23497u}) Command(id);
  EXPECT_TRUE(Guides().empty());
}

TEST_F(LayoutViewGuidesTest, ATextLinesDesignLinesAndItsLettersGiveDifferentGuides) {
  ASSERT_TRUE(UseTestFontConfiguration());
  std::filesystem::create_directories(root_ / "Fonts");
  std::filesystem::copy_file(std::filesystem::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                             root_ / "Fonts" / "HELVM.FNT");
  CFontManager fonts(root_.string(), (root_ / "Fonts").string());
  CTextEngine& engine = CTextEngine::Instance();
  engine.SetFontManager(&fonts);
  // "A" reaches the cap height, "g" and "y" reach below the base line and
  // stay below the cap height.
  struct Case {
    const char* text;
    bool reachesCap;
  } cases[] = {{"Agy", true}, {"gy", false}};
  for (const Case& c : cases) {
    CGraphic* text = Square(c.text, 0, 0, 1);
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, c.text);
    def.Height = 2;
    ASSERT_EQ(engine.CreateText(text, def, nullptr, 1), 1);
    text->Org = FPOINT(5, 5);
    text->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    Editor().SelectGraphic(text);
    ASSERT_TRUE(CBaseGraphic::IsTextPart(text, true));

    const float baseLine = GuideOf(23497).second;
    const float capHeight = GuideOf(23496).second;
    const float bottom = GuideOf(23440).second;
    const float top = GuideOf(23441).second;
    EXPECT_NEAR(baseLine, 5, 1e-3) << "the base line runs through the origin";
    EXPECT_NEAR(capHeight - baseLine, 2, 1e-2) << "the cap height is the text height";
    EXPECT_LT(bottom, baseLine - 0.1f) << c.text << ": the descenders";
    // The top edge follows the drawn letters, not the design line.
    if (c.reachesCap)
      EXPECT_NEAR(top, capHeight, 1e-2) << c.text;
    else
      EXPECT_LT(top, capHeight - 0.2f) << c.text;
  }
  engine.SetFontManager(nullptr);
}

}  // namespace
