// The small controls of bars and pages: the slider that knows its
// toolbar, the check box on the button face and the hot-key field that
// tells its parent of every key.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/HotKeyControl.h"
#include "platform/framework/SpinButtonCtrl.h"  // NMHDR
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/TestParentWindow.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/HotKeyCtrl2.h"
#include "ui/controls/SliderControl.h"
#include "ui/toolbars/ToolBar2.h"

namespace {

// A slider that notes the owner toolbar it reports at its first message.
class WatchedSlider : public CSliderControl {
 public:
  CToolBar2* ownerAtFirstMessage = nullptr;
  bool sawMessage = false;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    // Only the first message is noted, and before the base class handles it. A slider that
    // recorded its toolbar only after its window was made would show null here if creation itself
    // sent messages.
    if (!sawMessage) {
      sawMessage = true;
      ownerAtFirstMessage = GetOwnerToolbar();
    }
    return CSliderControl::WindowProc(msg, wParam, lParam);
  }
};

TEST(BarControlsTest, ASliderMadeOnAToolbarReportsItFromItsFirstMessage) {
  FakeBar frame;
  CToolBar2 bar(0, "Sliders");
  ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 33000, 0));
  WatchedSlider slider;
  // Without a creation call there is no owner, so the toolbar seen later can only come from
  // Create.
  EXPECT_EQ(slider.GetOwnerToolbar(), nullptr);
  ASSERT_TRUE(slider.Create(WS_VISIBLE, RECT{0, 0, 80, 22}, &bar, 203));
  slider.SetPos(3);
  // Checked on its own to tell a slider that received no message from one that reported the wrong
  // toolbar.
  EXPECT_TRUE(slider.sawMessage);
  EXPECT_EQ(slider.ownerAtFirstMessage, &bar);
  EXPECT_EQ(slider.GetOwnerToolbar(), &bar);
  // The toolbar is the real window parent too, not just a remembered pointer.
  EXPECT_EQ(::GetParent(slider.m_hWnd), bar.m_hWnd);

  WatchedSlider extended;
  ASSERT_TRUE(extended.CreateEx(0, WS_VISIBLE, RECT{90, 0, 170, 22}, &bar, 204));
  EXPECT_EQ(extended.GetOwnerToolbar(), &bar);
  // A second creation is refused; the toolbar given is still recorded.
  EXPECT_FALSE(extended.Create(WS_VISIBLE, RECT{0, 0, 10, 10}, &bar, 205));
}

TEST(BarControlsTest, ACheckBoxErasesItsBackgroundWithTheButtonFace) {
  HWND parent = MakeTestParentWindow();
  HWND button = CreateControlWindow(kButtonClass, "Snap", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                                    0, 0, 60, 20, parent, 30);
  ASSERT_NE(button, nullptr);
  CCheckBox box;
  // From here the existing button's messages pass through box, so the erase message sent to the
  // raw handle below reaches it.
  ASSERT_TRUE(box.SubclassWindow(button));
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context, not from dc: a new memory context holds a monochrome bitmap,
  // and a bitmap compatible with it would have no colours to compare.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Black first, so that a pixel the erase leaves untouched does not pass for the button face.
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  RECT all{0, 0, 60, 20};
  FillRect(dc, &all, black);
  DeleteObject(black);
  // WM_ERASEBKGND carries the device context in wParam, so the painting lands in the bitmap and
  // not on the screen.
  SendMessage(button, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(GetPixel(dc, 5, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(dc, 55, 15), GetSysColor(COLOR_BTNFACE));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // This also destroys the button, which is a child of parent.
  DestroyWindow(parent);
}

// The parent of a hot-key field: notes each notification and the key the
// field shows at that moment.
struct Heard {
  UINT code;
  UINT_PTR id;
  HWND from;
  LRESULT shown;
};
// The window procedure is a plain function with no object to hold its notes, so they live in a
// static list. It outlasts a test, which is why the test clears it before sending keys.
std::vector<Heard>& HeardNotes() {
  static std::vector<Heard> heard;
  return heard;
}
LRESULT ListeningProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The field is asked for its key while it is still waiting for this notification to return.
    // The value shown is therefore what a parent would read inside its handler, not the state
    // after the key is finished.
    HeardNotes().push_back({header->code, header->idFrom, header->hwndFrom,
                            SendMessage(header->hwndFrom, HKM_GETHOTKEY, 0, 0)});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(BarControlsTest, TheHotKeyFieldTellsItsParentOfEachKeyAfterShowingIt) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ListeningProc;
  wc.lpszClassName = "LumaformHotKeyListener";
  RegisterClass(&wc);
  HWND parent = CreateWindowEx(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  CHotKeyCtrl2 field;
  ASSERT_TRUE(field.Create(WS_VISIBLE, RECT{0, 0, 120, 22}, parent, 1298));
  // Drops anything noted while the field was created, so that the indexes below start at the first
  // key.
  HeardNotes().clear();

  SendMessage(field.m_hWnd, WM_KEYDOWN, 'K', 0);
  SendMessage(field.m_hWnd, WM_KEYUP, 'K', 0);
  ASSERT_EQ(HeardNotes().size(), 2u);
  EXPECT_EQ(HeardNotes()[0].code, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(HeardNotes()[1].code, static_cast<UINT>(WM_KEYUP));
  // The parent reads the new combination inside its handler.
  EXPECT_EQ(HeardNotes()[0].shown & 0xFF, 'K');
  // The id is 0 although the field was created as 1298, so a parent has to recognise the field by
  // hwndFrom.
  EXPECT_EQ(HeardNotes()[0].id, 0u);
  EXPECT_EQ(HeardNotes()[0].from, field.m_hWnd);

  SendMessage(field.m_hWnd, WM_CHAR, 'k', 0);
  ASSERT_EQ(HeardNotes().size(), 3u);
  EXPECT_EQ(HeardNotes()[2].code, static_cast<UINT>(WM_CHAR));
  // Other messages are not told.
  field.SetHotKey(VK_F2, HOTKEYF_CONTROL_BIT);
  // Setting the key from code leaves the count at three, so a parent may call SetHotKey without
  // hearing its own change back.
  EXPECT_EQ(HeardNotes().size(), 3u);
  WORD vk = 0, modifiers = 0;
  field.GetHotKey(&vk, &modifiers);
  EXPECT_EQ(vk, VK_F2);
  EXPECT_EQ(modifiers, HOTKEYF_CONTROL_BIT);
  DestroyWindow(parent);
}

}  // namespace
