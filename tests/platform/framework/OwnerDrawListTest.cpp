// Owner-drawn list boxes: invalidating the list has its owner draw the rows
// again, so a row whose look changed (an undone step turning grey) shows it
// without waiting for a scroll or a click.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QListWidget>

#include "platform/dialogs/DialogInternals.h"
#include "platform/framework/ListBox.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

// Fills every row with the list's current colour.
class ColourList : public CListBox {
 public:
  COLORREF colour = RGB(255, 0, 0);
  int draws = 0;

 protected:
  void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = 16; }
  void DrawItem(DRAWITEMSTRUCT* item) override {
    if (static_cast<int>(item->itemID) < 0) return;
    ++draws;
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
  }
};

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
}

TEST(OwnerDrawListTest, InvalidatingTheListDrawsItsRowsAgain) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_POPUP, RECT{0, 0, 200, 120}, nullptr, 0));
  ColourList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, RECT{5, 5, 150, 100},
                          host.m_hWnd, 3));
  for (const char* t : {"one", "two", "three"}) list.AddString(t);
  ShowWindow(host.m_hWnd, SW_SHOW);
  Settle();
  auto* widget = qobject_cast<QListWidget*>(DialogControlWidget(list.m_hWnd));
  ASSERT_NE(widget, nullptr);
  ASSERT_GT(list.draws, 0) << "the rows were drawn when the list showed";

  list.colour = RGB(0, 0, 255);
  const int before = list.draws;
  InvalidateRect(list.m_hWnd, nullptr, FALSE);
  Settle();
  EXPECT_GE(list.draws, before + 3) << "every row drawn again";
  list.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
