// The freehand tool's three menus in a main menu: inserted once where
// asked, switched by their own handles after the menu bar gained an entry.
#include <gtest/gtest.h>

#include "led/freehand/FreehandMenus.h"
#include "platform/windows/Menus.h"

namespace {

TEST(FreehandMenus, InsertedOnceAndSwitchedByTheirHandles) {
  HMENU bar = CreateMenu();
  for (int i = 0; i < 3; ++i) AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "M");
  ASSERT_EQ(AddFreehandMenus(bar, 1), 3);
  ASSERT_EQ(GetMenuItemCount(bar), 6);
  EXPECT_EQ(GetMenuText(bar, 1, MF_BYPOSITION), "&RudevUved");
  EXPECT_EQ(GetMenuText(bar, 2, MF_BYPOSITION), "Beta Internal");
  EXPECT_EQ(GetMenuText(bar, 3, MF_BYPOSITION), "Beta 2");
  HMENU tool = GetFreehandMenu(0);
  ASSERT_EQ(GetSubMenu(bar, 1), tool);
  ASSERT_GT(GetMenuItemCount(tool), 0);

  // An entry added in front moves the pop-ups; they are still the ones
  // switched.
  InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "New");
  DisableFreehandMenus(bar);
  EXPECT_NE(GetMenuState(tool, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  // A second add inserts nothing and enables them again.
  EXPECT_EQ(AddFreehandMenus(bar, 1), 3);
  EXPECT_EQ(GetMenuItemCount(bar), 7);
  EXPECT_EQ(GetMenuState(tool, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
  DestroyMenu(bar);
}

}  // namespace
