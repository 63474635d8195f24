// The effects library's category combo: it lists the library's categories,
// and a right-button press opens its menu of four commands whose moves
// reach the layout view, which traces them; mouse moves and the release
// only trace.
#include "ui/controls/EffectsCatsComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/EffectsLibrary.h"
#include "graphics/Graphic.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/effects/EffectsLibraryEntries.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestFolder.h"

namespace {

class EffectsCatsComboBoxTest : public HostedLayoutViewTest {};

}  // namespace

TEST_F(EffectsCatsComboBoxTest, ListsCategoriesAndItsMenuMovesReachTheView) {
  CEffectsLibrary library((FreshTestFolder("effects-cats") / "EFFECTS.DAT").string());
  EffectsLibraryEntries entries;
  for (CGraphic* g : entries.All()) library.Insert(*g, library.GetCount());
  CEffectsCatsComboBox combo(view_->GetSafeHwnd());
  ASSERT_TRUE(combo.Create(0, RECT{0, 0, 150, 200}, frame_->GetSafeHwnd(), 100));
  combo.FillCategories(library);
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetLBText(0), "Outlines");
  EXPECT_EQ(combo.GetLBText(1), "Distortions");

  MenuScript::Enable();
  MenuScript::Clear();
  TraceCapture trace;
  for (UINT choice : {kCmdEffectsCatMoveUp, kCmdEffectsCatMoveDown}) {
    MenuScript::Push(choice);
    SendMessage(combo.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessage(combo.GetSafeHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessage(combo.GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
  }
  const std::vector<MenuScriptRecord> menus = MenuScript::Tracked();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0].owner, view_->GetSafeHwnd());
  EXPECT_NE(menus[0].flags & TPM_RIGHTBUTTON, 0u);
  std::vector<UINT> ids;
  for (const MenuScriptItem& item : menus[0].items) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<UINT>{16182, 6183, 0, 7948, 7947}));
  EXPECT_EQ(menus[0].items[0].text, "Move Up");
  EXPECT_EQ(menus[0].items[1].text, "Move Down");
  EXPECT_NE(menus[0].items[3].flags & MF_GRAYED, 0u);
  EXPECT_NE(menus[0].items[4].flags & MF_GRAYED, 0u);

  const std::string text = TraceCapture::Connection() + TraceCapture::Debugger();
  for (const char* line : {"[@EffectsCatCombo] OnMouseMove", "[@EffectsCatCombo] OnRButtonDown",
                           "[@EffectsCatCombo] OnRButtonUp", "Effect category moved up",
                           "Effect category moved down"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  MenuScript::Clear();
}
