// Owner-drawn combo boxes: the owner measures and draws every row of the
// dropped list and the selection field, hears the entries with item data
// that are removed, and can hook the list's mouse presses.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/framework/ComboBox.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"

namespace {

constexpr int kRowHeight = 17;

COLORREF ColourOf(const std::string& text) {
  if (text == "red") return RGB(255, 0, 0);
  if (text == "green") return RGB(0, 255, 0);
  return RGB(0, 0, 255);
}

// Fills each row with the colour its text names; a selection change only
// marks the row's first pixels, so what it drew before must stay.
class ColourCombo : public CComboBox {
 public:
  struct Draw {
    int item;
    UINT action, state;
  };
  std::vector<Draw> draws;
  std::vector<DELETEITEMSTRUCT> deleted;

 protected:
  void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = kRowHeight; }
  void DrawItem(DRAWITEMSTRUCT* item) override {
    const int index = static_cast<int>(item->itemID);
    draws.push_back({index, item->itemAction, item->itemState});
    if (index < 0) return;
    HBRUSH brush = CreateSolidBrush(ColourOf(GetLBText(index)));
    RECT r = item->rcItem;
    if (item->itemAction == ODA_SELECT) r.right = r.left + 3;
    if (item->itemState & ODS_COMBOBOXEDIT) r.right = r.left + 5;
    FillRect(item->hDC, &r, brush);
    DeleteObject(brush);
  }
  void DeleteItem(DELETEITEMSTRUCT* item) override { deleted.push_back(*item); }
};

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

class OwnerDrawComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "Host", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
    ASSERT_TRUE(combo_.Create(
        WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
        RECT{10, 10, 160, 32}, host_.m_hWnd, 7));
    for (const char* t : {"red", "green", "blue"}) combo_.AddString(t);
    box_ = qobject_cast<QComboBox*>(DialogControlWidget(combo_.m_hWnd));
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    box_->hidePopup();
    combo_.DestroyWindow();
    host_.DestroyWindow();
  }
  QImage ListShot() { return box_->view()->viewport()->grab().toImage(); }

  CWnd host_;
  ColourCombo combo_;
  QComboBox* box_ = nullptr;
};

TEST_F(OwnerDrawComboTest, OwnerMeasuresOnceAndDrawsEachRowAndTheField) {
  combo_.SetCurSel(1);
  combo_.SendMessage(CB_SHOWDROPDOWN, TRUE);
  EXPECT_EQ(combo_.SendMessage(CB_GETITEMHEIGHT, 0), kRowHeight);
  const QImage list = ListShot();
  for (int row = 0; row < 3; ++row) {
    const std::string text = combo_.GetLBText(row);
    EXPECT_EQ(list.pixel(20, row * kRowHeight + kRowHeight / 2) & 0xFFFFFF,
              Rgb(ColourOf(text)) & 0xFFFFFF)
        << text;
  }
  // The field shows the selection, drawn by the owner as such.
  combo_.draws.clear();
  box_->grab();
  bool field = false;
  for (const auto& d : combo_.draws)
    if (d.item == 1 && (d.state & ODS_COMBOBOXEDIT) && d.action == ODA_DRAWENTIRE) field = true;
  EXPECT_TRUE(field);

  // A new height from the program wins over the owner's.
  combo_.SendMessage(CB_SETITEMHEIGHT, 0, 25);
  EXPECT_EQ(combo_.SendMessage(CB_GETITEMHEIGHT, 0), 25);
  EXPECT_EQ(box_->view()->sizeHintForRow(0), 25);
}

// Only the rows whose selection changed are asked again, for the change
// alone, and what they drew before stays.
TEST_F(OwnerDrawComboTest, SelectionChangeIsDrawnOverTheRowsLastPicture) {
  combo_.SetCurSel(0);
  combo_.SendMessage(CB_SHOWDROPDOWN, TRUE);
  ListShot();
  combo_.draws.clear();
  box_->view()->setCurrentIndex(box_->model()->index(2, 0));
  const QImage list = ListShot();
  for (int row : {0, 2}) {
    bool whole = false, select = false;
    for (const auto& d : combo_.draws) {
      if (d.item != row) continue;
      whole = whole || d.action == ODA_DRAWENTIRE;
      select = select || d.action == ODA_SELECT;
    }
    EXPECT_FALSE(whole) << row;
    EXPECT_TRUE(select) << row;
  }
  // The mark of the select draw and the blue of the whole draw behind it.
  EXPECT_EQ(list.pixel(40, 2 * kRowHeight + 8) & 0xFFFFFF, Rgb(RGB(0, 0, 255)) & 0xFFFFFF);
}

TEST_F(OwnerDrawComboTest, RemovedEntriesWithItemDataAreReportedToTheOwner) {
  combo_.SetItemData(0, 0x100);
  combo_.SetItemData(2, 0x300);
  combo_.SendMessage(CB_DELETESTRING, 1);  // no data: not reported
  EXPECT_TRUE(combo_.deleted.empty());
  combo_.SendMessage(CB_DELETESTRING, 1);  // "blue", now at 1
  ASSERT_EQ(combo_.deleted.size(), 1u);
  EXPECT_EQ(combo_.deleted[0].itemID, 1u);
  EXPECT_EQ(combo_.deleted[0].itemData, 0x300u);
  EXPECT_EQ(combo_.deleted[0].CtlType, ODT_COMBOBOX);
  EXPECT_EQ(combo_.deleted[0].hwndItem, combo_.m_hWnd);
  combo_.ResetContent();
  ASSERT_EQ(combo_.deleted.size(), 2u);
  EXPECT_EQ(combo_.deleted[1].itemData, 0x100u);
}

TEST_F(OwnerDrawComboTest, TopIndexAndDroppedRectangle) {
  for (int i = 0; i < 200; ++i) combo_.AddString(("row " + std::to_string(i)).c_str());
  combo_.SendMessage(CB_SHOWDROPDOWN, TRUE);
  QApplication::processEvents();
  EXPECT_EQ(combo_.SendMessage(CB_GETTOPINDEX), 0);
  EXPECT_EQ(combo_.SendMessage(CB_SETTOPINDEX, 12), 0);
  EXPECT_EQ(combo_.SendMessage(CB_GETTOPINDEX), 12);
  EXPECT_EQ(combo_.SendMessage(CB_SETTOPINDEX, 400), CB_ERR);
  RECT r{};
  ASSERT_TRUE(combo_.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r)));
  EXPECT_GE((r.bottom - r.top) / kRowHeight, 5);
  EXPECT_EQ(combo_.SendMessage(CB_SETDROPPEDWIDTH, 300), 300);
}

// The hook sees right and left presses in the list with their position;
// answering TRUE keeps them from the list.
TEST_F(OwnerDrawComboTest, ListHookSeesPressesInTheDroppedList) {
  static std::vector<std::pair<UINT, LPARAM>> seen;
  static BOOL answer = FALSE;
  seen.clear();
  ASSERT_TRUE(SetComboListHook(combo_.m_hWnd, [](HWND, UINT msg, WPARAM, LPARAM at) {
    seen.emplace_back(msg, at);
    return answer;
  }));
  EXPECT_FALSE(SetComboListHook(host_.m_hWnd, nullptr));
  combo_.SendMessage(CB_SHOWDROPDOWN, TRUE);
  QWidget* list = box_->view()->viewport();
  auto press = [&](QEvent::Type type, Qt::MouseButton button) {
    QMouseEvent event(type, QPointF(5, 20), list->mapToGlobal(QPointF(5, 20)), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    return QApplication::sendEvent(list, &event) && event.isAccepted();
  };
  answer = TRUE;
  press(QEvent::MouseButtonPress, Qt::RightButton);
  press(QEvent::MouseButtonRelease, Qt::RightButton);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, WM_RBUTTONDOWN);
  EXPECT_EQ(seen[0].second, MAKELPARAM(5, 20));
  EXPECT_EQ(seen[1].first, WM_RBUTTONUP);
  // Removed, the list hears presses on its own again.
  SetComboListHook(combo_.m_hWnd, nullptr);
  press(QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace

namespace {

// Each entry is as tall as its text is long, times ten.
class TallCombo : public CComboBox {
 public:
  std::vector<int> measured;

 protected:
  void MeasureItem(MEASUREITEMSTRUCT* item) override {
    measured.push_back(static_cast<int>(item->itemID));
    item->itemHeight = static_cast<UINT>(10 * GetLBText(static_cast<int>(item->itemID)).size());
  }
};

}  // namespace

TEST(OwnerDrawVariableComboTest, EachEntryIsMeasuredOnceAndAgainAfterTheListChanges) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
  TallCombo combo;
  ASSERT_TRUE(combo.Create(
      WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
      RECT{10, 10, 160, 32}, host.m_hWnd, 8));
  for (const char* t : {"ab", "abcd", "abcdef"}) combo.AddString(t);
  auto* box = qobject_cast<QComboBox*>(DialogControlWidget(combo.m_hWnd));
  ASSERT_NE(box, nullptr);
  combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(box->view()->sizeHintForRow(row), 20 * (row + 1));
  for (int row = 0; row < 3; ++row) box->view()->sizeHintForRow(row);
  EXPECT_EQ(std::count(combo.measured.begin(), combo.measured.end(), 1), 1) << "asked once";
  box->hidePopup();
  combo.ResetContent();
  combo.AddString("abcdefgh");
  EXPECT_EQ(box->view()->sizeHintForRow(0), 80);
  combo.DestroyWindow();
  host.DestroyWindow();
}
