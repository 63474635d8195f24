// The power-supply pane: its list of the placed supplies with their drawn
// info texts (red when overloaded), the status text of the current supply,
// and the emptying after a blank layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/DrawingHelpers.h"
#include "core/WindowHelpers.h"
#include "document/LayoutEditorHooks.h"
#include "editor/tools/EditTool.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/freehand/PowerSupplyPlacer.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/TestParentWindow.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 72;

class LEDPSListTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    savedHooks_ = GetLayoutEditorHooks();
    parent_ = MakeTestParentWindow(260, 400);
    list_ = std::make_unique<CLEDPSList>(parent_);
  }
  void TearDown() override {
    list_.reset();
    DestroyWindow(parent_);
    GetLayoutEditorHooks() = savedHooks_;
    BareLayoutEditorTest::TearDown();
  }

  // A placed supply of 100 watts whose load stays as given.
  CGraphic* Supply(const char* name, float load, int modules, DWORD flags = 0) {
    CGraphic* g = Square(name, 0, 0, 2);
    g->Flags2 |= kPowerSupplyGraphicFlag;
    g->SetFlag(3, PF3_LED, true);
    CLEDPowerSupply& record = g->LEDParams.PowerSupply;
    std::snprintf(record.Name, sizeof record.Name, "%s", name);
    record.Watts = 100;
    record.Load = load;
    record.ModuleCount = modules;
    record.Link = {static_cast<DWORD>(700 + modules), 1};
    record.Flags = PSF_FIXED_LOAD | flags;
    return g;
  }

  // The pixels of entry `item` as the list draws it, over a black ground.
  struct Drawn {
    int red = 0;  // RGB(250,0,0)
    int ink = 0;  // other dark text pixels
    COLORREF corner = 0;
  };
  Drawn Draw(int item, UINT state = 0) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &all, black);
    DeleteObject(black);
    CLEDPSListBox& box = list_->GetListBox();
    DRAWITEMSTRUCT dis{ODT_LISTBOX,
                       kLEDPSListBoxId,
                       static_cast<UINT>(item),
                       ODA_DRAWENTIRE,
                       state,
                       box.m_hWnd,
                       dc,
                       all,
                       0};
    list_->SendMessage(WM_DRAWITEM, kLEDPSListBoxId, reinterpret_cast<LPARAM>(&dis));
    Drawn out;
    for (int y = 6; y < kHeight - 6; ++y)
      for (int x = 6; x < kWidth - 6; ++x) {
        const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
        if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60)
          ++out.red;
        else if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100)
          ++out.ink;
      }
    out.corner = GetPixel(dc, 3, 3) & 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
  }

  HWND parent_ = nullptr;
  std::unique_ptr<CLEDPSList> list_;

 private:
  LayoutEditorHooks savedHooks_;
};

// The list as a window of its own keeps its place: moved, closed and
// opened again it stands where it was left; with no place saved (or a
// place whose left and top are unset) it opens at its default place. A
// pane in a parent is left where its parent puts it.
TEST_F(LEDPSListTest, AListWindowOpensWhereItWasLeft) {
  list_.reset();
  auto forget = [] {
    for (const char* side : {"Left", "Top", "Right", "Bottom"})
      RegistryWriteInt((std::string(kLEDPSListPlaceName) + "-" + side).c_str(),
                       kWindowRectNotStored);
  };
  auto placeOf = [](const CLEDPSList& list) {
    RECT r{};
    GetWindowRect(list.GetSafeHwnd(), &r);
    return r;
  };
  forget();
  auto list = std::make_unique<CLEDPSList>(nullptr);
  const RECT start = placeOf(*list);
  MoveWindow(list->GetSafeHwnd(), start.left + 200, start.top + 30, start.right - start.left,
             start.bottom - start.top, TRUE);
  EXPECT_EQ(LoadWindowRect(kLEDPSListPlaceName).left, start.left + 200) << "saved on the move";
  list.reset();
  list = std::make_unique<CLEDPSList>(nullptr);
  RECT again = placeOf(*list);
  EXPECT_EQ(again.left, start.left + 200);
  EXPECT_EQ(again.top, start.top + 30);
  EXPECT_EQ(again.right - again.left, start.right - start.left) << "the size stays";

  list.reset();
  forget();
  list = std::make_unique<CLEDPSList>(nullptr);
  again = placeOf(*list);
  EXPECT_EQ(again.left, start.left);
  EXPECT_EQ(again.top, start.top);

  // A pane keeps its parent's place even with a place saved.
  list.reset();
  RegistryWriteInt((std::string(kLEDPSListPlaceName) + "-Left").c_str(), 300);
  RegistryWriteInt((std::string(kLEDPSListPlaceName) + "-Top").c_str(), 300);
  list_ = std::make_unique<CLEDPSList>(parent_);
  RECT parent{};
  GetWindowRect(parent_, &parent);
  EXPECT_EQ(placeOf(*list_).left, parent.left);
  forget();
}

TEST_F(LEDPSListTest, ThePaneIsTheDialogOfTemplate515FillingItsPlace) {
  ASSERT_TRUE(DialogTemplateExists(MAKEINTRESOURCE(kLEDPSListDialogId)));
  HWND pane = list_->GetSafeHwnd();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(::GetParent(pane), parent_);
  for (int id : {kLEDPSListPlusId, kLEDPSListComboId, kLEDPSListStatusId, kLEDPSListBoxId})
    EXPECT_NE(::GetDlgItem(pane, id), nullptr) << id;
  EXPECT_EQ(::GetDlgItem(pane, kLEDPSListBoxId), list_->GetListBox().m_hWnd);
  RECT client{}, place{};
  ::GetClientRect(pane, &client);
  ::GetClientRect(parent_, &place);
  EXPECT_EQ(client.right - client.left, place.right - place.left);
  // Enter and Escape leave the pane open.
  list_->SendMessage(WM_COMMAND, IDOK, 0);
  list_->SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(::IsWindow(pane));
}

TEST_F(LEDPSListTest, ListsEveryPlacedSupplyAndDrawsTheOverloadedOneRed) {
  Square("letter");
  Supply("PS-A", 50, 4);
  CGraphic* overloaded = Supply("PS-B", 120, 9);
  ASSERT_EQ(GetLEDPSList(), list_.get());
  CLEDPSListBox& box = list_->GetListBox();
  box.FillPowerSupplies(editor, overloaded, true);

  ASSERT_EQ(box.GetCount(), 2);
  EXPECT_EQ(box.GetText(0), "PS 0");
  EXPECT_EQ(box.GetText(1), "PS 1");
  EXPECT_EQ(box.GetGraphic(1), overloaded);
  EXPECT_EQ(box.GetCurSel(), 1);
  EXPECT_EQ(box.GetItemHeight(), ScaleByScreenDPI(80, 0.9f));

  const Drawn plain = Draw(0);
  EXPECT_EQ(plain.red, 0);
  EXPECT_GT(plain.ink, 50);  // the info text, in the window text colour
  EXPECT_EQ(plain.corner, GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
  const Drawn red = Draw(1, ODS_SELECTED);
  EXPECT_GT(red.red, 50);
  EXPECT_EQ(red.ink, 0);
  EXPECT_EQ(red.corner, RGB(245, 245, 245));
  // An entry past the end draws nothing.
  EXPECT_EQ(Draw(2).corner, RGB(0, 0, 0));
}

TEST_F(LEDPSListTest, TheSelectedSupplyWritesItsLoadIntoTheStatusText) {
  CGraphic* quiet = Supply("PS-A", 50, 4);
  CGraphic* current = Supply("PS-B", 120, 9, PSF_SELECTED);
  UpdatePowerSupplyData(editor, *quiet);
  EXPECT_EQ(list_->GetStatusText(), "");
  UpdatePowerSupplyData(editor, *current);
  EXPECT_EQ(list_->GetStatusText(), "L: 120.0%  W: 120.0 / 100.0 w  M: 9");
  // Without the pane the figures are still taken.
  list_.reset();
  current->LEDParams.PowerSupply.Load = 10;
  UpdatePowerSupplyData(editor, *current);
  EXPECT_EQ(current->LEDParams.PowerSupply.ModuleCount, 9);
}

// The "+" button and a choice in the supply box hand the keyboard back to
// the layout's window once they are done, so that the arrows no longer
// change the box and Alt opens the menus.
// A supply the placer drops where no tool connects a run to it tells on
// the info bar how its runs are connected; one that the tool connects on
// the drop (as the freehand LED tool does with a run waiting for it) does
// not.
TEST_F(LEDPSListTest, ASupplyDroppedUnconnectedSaysHowToConnectIt) {
  struct ConnectingTool : CEditTool {
    CGraphic* supply = nullptr;
    int NotifyTool(int code) override {
      if (code == 22 && supply) supply->LEDParams.PowerSupply.ModuleCount = 3;
      return 0;
    }
    const char* GetClassName() const override { return "ConnectingTool"; }
  };
  for (const bool connects : {false, true}) {
    SCOPED_TRACE(connects ? "connected on the drop" : "nothing connected");
    CGraphic* supply = Supply("PS-A", 0, 0);
    supply->LEDParams.PowerSupply.Flags = 0;
    ConnectingTool tool;
    tool.supply = supply;
    editor.SetTool(connects ? &tool : nullptr);
    CInfoBarCtrl& bar = CInfoBarCtrl::Get();
    bar.SetText("");
    CPowerSupplyPlacer placer;
    placer.editor = &editor;
    placer.graphic = supply;
    EXPECT_EQ(placer.LeftButtonDown(), 1);
    editor.SetTool(nullptr);
    const std::string text = bar.GetAreaText(bar.GetCurrentArea());
    // The hint's hold let go, for the hints after this test.
    editor.HoldHint(0);
    const bool told = text.find("feeds nothing yet") != std::string::npos;
    EXPECT_EQ(told, !connects) << text;
    if (!connects) EXPECT_NE(text.find("PS on the LED Tools bar"), std::string::npos) << text;
    bar.SetText("");
  }
}

TEST_F(LEDPSListTest, ThePlusButtonAndTheSupplyBoxHandTheKeyboardBackToTheLayout) {
  HWND work = MakeTestParentWindow(100, 100);
  editor.m_hWnd = work;
  for (int id : {kLEDPSListPlusId, kLEDPSListComboId}) {
    SCOPED_TRACE(id);
    HWND control = ::GetDlgItem(list_->GetSafeHwnd(), id);
    ASSERT_NE(control, nullptr);
    SetFocus(control);
    ASSERT_EQ(GetFocus(), control);
    const WORD code = id == kLEDPSListPlusId ? BN_CLICKED : CBN_SELCHANGE;
    list_->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    MSG m{};
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
      DispatchMessage(&m);
    }
    EXPECT_EQ(GetFocus(), work);
  }
  editor.m_hWnd = nullptr;
  DestroyWindow(work);
}

TEST_F(LEDPSListTest, ABlankLayoutEmptiesThePane) {
  CGraphic* current = Supply("PS-A", 50, 4, PSF_SELECTED);
  Supply("PS-B", 120, 9);
  list_->GetListBox().FillPowerSupplies(editor, nullptr, false);
  UpdatePowerSupplyData(editor, *current);
  ASSERT_EQ(list_->GetListBox().GetCount(), 2);
  ASSERT_NE(list_->GetStatusText(), "");

  editor.BlankLayout(1);
  EXPECT_EQ(list_->GetListBox().GetCount(), 0);
  EXPECT_EQ(list_->GetListBox().GetGraphic(0), nullptr);
  EXPECT_EQ(list_->GetStatusText(), "");

  // Once the pane is gone the reset no longer reaches it.
  list_.reset();
  EXPECT_EQ(GetLEDPSList(), nullptr);
  EXPECT_FALSE(GetLayoutEditorHooks().resetPowerSupplyList);
}

}  // namespace
