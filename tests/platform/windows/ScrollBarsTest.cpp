// Scroll-bar controls of dialogs: range and position, and the scroll
// messages the user's moves send to the dialog; a window's own bars along
// its edges, outside its client area, and the messages they send it.
#include "platform/windows/ScrollBars.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <functional>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"
#include "tests/platform/dialogs/TemplateFiles.h"

namespace {

// Checks scroll bars in two settings: as a control inside a dialog, and as the bars a window has
// along its own edges. In both, the program's changes go through the scroll functions and must
// send nothing, while the user's moves are imitated by triggering actions on the Qt widget. The
// dialog and window procedures append each scroll message to one shared list, which a test clears
// before it counts entries. The dialog test also stores its steps in a shared function, which has
// to be set before the dialog is opened because the dialog procedure calls it.
constexpr int kBar = 201;
constexpr int kEdit = 202;
constexpr UINT kAct = WM_APP + 7;

// One received scroll message, split as Windows packs it: the code in the low word of wParam, the
// position in the high word, and the control in lParam. The control is null when the bar belongs
// to the window itself.
struct Scroll {
  UINT msg;
  WORD code;
  WORD position;
  HWND control;
};
std::vector<Scroll> g_scrolls;
std::function<void(HWND)> g_act;

INT_PTR BarProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // Posted rather than called, so the test's steps run from the dialog's message loop after
      // initialisation has finished.
      PostMessage(dlg, kAct, 0, 0);
      return TRUE;
    case kAct:
      g_act(dlg);
      // A failed ASSERT in the steps returns only from their lambda, so this line is still reached
      // and the modal dialog closes instead of waiting for input.
      EndDialog(dlg, IDOK);
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      g_scrolls.push_back({msg, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
      return TRUE;
    default:
      return FALSE;
  }
}

TEST(ScrollBarControl, RangePositionAndTheUsersMoves) {
  TemplateFolder folder;
  std::string path = folder.Write(
      "BAR.ui", UiTemplate("BAR", "Bar", 200, 80,
                           UiWidget("QScrollBar", kBar, 10, 10, 180, 16,
                                    "   <property name=\"orientation\"><enum>Qt::Horizontal</enum>"
                                    "</property>\n") +
                               UiWidget("QLineEdit", kEdit, 10, 40, 100, 24)));
  g_scrolls.clear();
  // Only stored here; the steps run inside the DialogBoxParamFromFile call below.
  g_act = [](HWND dlg) {
    HWND bar = GetDlgItem(dlg, kBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 0, 100, TRUE));
    int minimum = -1, maximum = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    // SetScrollPos answers the previous position: 0 at first, then 40 on the next call, even
    // though that call asks for 250 and ends at 100.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 250, TRUE), 40);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);  // kept inside the range
    // Back to 40, so that the single step below has room to move and ends at 41.
    SetScrollPos(bar, SB_CTL, 40, TRUE);
    // Only a control's own bar exists; other windows have none.
    EXPECT_FALSE(SetScrollRange(GetDlgItem(dlg, kEdit), SB_CTL, 0, 10, TRUE));
    // The bar flag matters: the control stands at 40, but asking it for a horizontal bar of its
    // own gives 0.
    EXPECT_EQ(GetScrollPos(bar, SB_HORZ), 0);
    EXPECT_TRUE(g_scrolls.empty());  // the program's own changes send nothing

    auto* widget = qobject_cast<QScrollBar*>(DialogControlWidget(bar));
    ASSERT_NE(widget, nullptr);
    // Stands for a click on the bar's arrow. One move gives two messages, the step itself and then
    // SB_ENDSCROLL.
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(g_scrolls.size(), 2u);
    EXPECT_EQ(g_scrolls[0].msg, WM_HSCROLL);
    EXPECT_EQ(g_scrolls[0].code, SB_LINEDOWN);
    EXPECT_EQ(g_scrolls[0].position, 41);
    EXPECT_EQ(g_scrolls[0].control, bar);
    EXPECT_EQ(g_scrolls[1].code, SB_ENDSCROLL);
    // BarProc only records the message and never sets a position, so the control has moved by
    // itself.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 41);  // moved when the message arrives
    widget->triggerAction(QAbstractSlider::SliderToMinimum);
    // The list is not cleared after the first move, whose two entries take indexes 0 and 1.
    EXPECT_EQ(g_scrolls[2].code, SB_TOP);
    EXPECT_EQ(g_scrolls[2].position, 0);
  };
  EXPECT_EQ(DialogBoxParamFromFile(path.c_str(), nullptr, BarProc, 0), IDOK);
  g_act = nullptr;
}

// Records the scroll messages without moving the bar and leaves the rest to DefWindowProc.
LRESULT OwnBarsProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HSCROLL || msg == WM_VSCROLL) {
    g_scrolls.push_back({msg, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return 0;
  }
  return DefWindowProc(window, msg, wParam, lParam);
}

const char* OwnBarsClass() {
  // The static initialiser runs once, so the class is registered on the first call and later calls
  // just return its name.
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnBarsProc;
    wc.lpszClassName = "OwnBarsTest";
    RegisterClass(&wc);
    return "OwnBarsTest";
  }();
  return name;
}

TEST(OwnScrollBars, TakeTheirPlaceOutsideTheClientAreaAndReportTheUsersMoves) {
  struct Case {
    const char* what;
    DWORD style;
    bool horizontal;
    bool vertical;
  };
  const Case cases[] = {{"none", 0, false, false},
                        {"horizontal", WS_HSCROLL, true, false},
                        {"vertical", WS_VSCROLL, false, true},
                        {"both", WS_HSCROLL | WS_VSCROLL, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND window = CreateWindowEx(0, OwnBarsClass(), "", WS_OVERLAPPEDWINDOW | c.style, 0, 0, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    WindowState* state = WindowLookup(window);
    ASSERT_NE(state, nullptr);
    // A horizontal bar takes its thickness from the client area's height and a vertical one from
    // its width, hence the names down and across.
    const int down = WindowOwnScrollBarThickness(state, SB_HORZ);
    const int across = WindowOwnScrollBarThickness(state, SB_VERT);
    EXPECT_EQ(down > 0, c.horizontal);
    EXPECT_EQ(across > 0, c.vertical);
    RECT client{};
    GetClientRect(window, &client);
    // The window is created 300 by 200, so whatever the client area lacks of that size must be
    // exactly the bars.
    EXPECT_EQ(client.right, 300 - across);
    EXPECT_EQ(client.bottom, 200 - down);
    // The client area's pixels are as large as the area.
    EXPECT_EQ(state->image.width(), client.right);
    EXPECT_EQ(state->image.height(), client.bottom);
    // A new size keeps the bars outside the client area.
    MoveWindow(window, 0, 0, 400, 250, TRUE);
    GetClientRect(window, &client);
    // The thicknesses measured before the move are used again: resizing must not change them.
    EXPECT_EQ(client.right, 400 - across);
    EXPECT_EQ(client.bottom, 250 - down);
    DestroyWindow(window);
  }

  HWND window = CreateWindowEx(0, OwnBarsClass(), "", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0, 300,
                               200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // The widget is taken from the window's internal state, as this bar has no window handle to look
  // it up by.
  QScrollBar* bar = WindowLookup(window)->scroll[SB_VERT].widget;
  ASSERT_NE(bar, nullptr);
  g_scrolls.clear();
  SetScrollRange(window, SB_VERT, 0, 500, TRUE);
  SetScrollPos(window, SB_VERT, 120, TRUE);
  EXPECT_EQ(bar->maximum(), 500);
  EXPECT_EQ(bar->value(), 120);
  EXPECT_TRUE(g_scrolls.empty());  // the program's own changes send nothing
  // Moves one page down from 120, well inside the range of 0 to 500, so the move is not cut short
  // at the end.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_EQ(g_scrolls.size(), 2u);
  EXPECT_EQ(g_scrolls[0].msg, WM_VSCROLL);
  EXPECT_EQ(g_scrolls[0].code, SB_PAGEDOWN);
  // A null control tells the receiver that the window's own bar moved, unlike the dialog's bar
  // above, which names itself.
  EXPECT_EQ(g_scrolls[0].control, nullptr);
  EXPECT_EQ(g_scrolls[1].code, SB_ENDSCROLL);
  DestroyWindow(window);

  // A control's widget scrolls itself: no bars of the window's own.
  HWND edit = CreateWindowEx(0, "Edit", "", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0, 0, 100, 50,
                             nullptr, nullptr, nullptr, nullptr);
  if (edit) {
    // The thickness is 0 although the style includes WS_VSCROLL, which gave the windows above a
    // bar.
    EXPECT_EQ(WindowOwnScrollBarThickness(WindowLookup(edit), SB_VERT), 0);
    DestroyWindow(edit);
  }
}

}  // namespace
