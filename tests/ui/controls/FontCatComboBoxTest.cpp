#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <filesystem>
#include <memory>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/framework/Wnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontKeywordDB.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/AutoFontCatComboBox.h"
#include "ui/controls/FontCatComboBox.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Items(const CComboBox& combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i) items.push_back(combo.GetLBText(i));
  return items;
}

class FontCatComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { parent_ = MakeTestParentWindow(); }
  void TearDown() override { DestroyWindow(parent_); }
  HWND parent_ = nullptr;
};

// The categories of the data folder's FONTCAT.INI, the current one
// selected; a pick becomes the current category.
TEST_F(FontCatComboBoxTest, TheCategoryComboListsTheFileAndSelectsTheCurrentCategory) {
  std::vector<std::string> cats = {"(All Fonts)", "(TrueType)", "Script", "Bold"};
  ASSERT_TRUE(SaveFontCategories(cats));
  SetCurrentFontCategory("Script");
  CFontCatComboBox combo;
  ASSERT_TRUE(combo.CreateCombo(WS_CHILD, RECT{0, 0, 150, 200}, parent_, 10));
  EXPECT_EQ(Items(combo).size(), 4u);
  EXPECT_EQ(combo.GetSelectedCategory(), "Script");
  combo.SetCurSel(0);
  ReadFontCategoryCombo(combo.m_hWnd);
  EXPECT_STREQ(Globals.CurFontCat, combo.GetLBText(0).c_str());
  EXPECT_EQ(combo.SendMessage(WM_GETFONT),
            reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// The keyword combo shows the top keywords after the fixed entries; the
// hot keyword opens and closes, and the selection's path is the keyword's.
TEST_F(FontCatComboBoxTest, TheKeywordComboOpensItsHotKeyword) {
  ASSERT_TRUE(UseTestFontConfiguration());
  const fs::path root = TempPath("kwcombo");
  fs::remove_all(root);
  for (const char* f : {"data", "Fonts", "FontKeywords"}) fs::create_directories(root / f);
  fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                root / "Fonts" / "HELVM.FNT");
  CFontManager fonts((root / "data").string(), (root / "Fonts").string());
  fonts.Reload(0);
  CFontKeywordDB db((root / "FontKeywords").string(), &fonts);
  ASSERT_TRUE(db.Open(true));
  const std::int64_t sans = db.AddKeyword("Sans Serif", 0);
  const std::int64_t simple = db.AddKeyword("Simple", sans);
  db.AssignFont("HELVM.FNT", FontKeywordNode("Sans Serif", sans, 0));
  db.AssignFont("HELVM.FNT", FontKeywordNode("Simple", simple, sans));

  CAutoFontCatComboBox combo(&db);
  // The control is a child whatever style it is given, in the stock GUI
  // font.
  ASSERT_TRUE(combo.CreateCombo(0, RECT{0, 0, 150, 200}, parent_, 11));
  EXPECT_NE(GetWindowLong(combo.m_hWnd, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_EQ(GetParent(combo.m_hWnd), parent_);
  EXPECT_EQ(combo.SendMessage(WM_GETFONT),
            reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"(All Fonts)", "(TrueType)", "   Sans Serif"}));
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetSelectedCategory(), "(All Fonts)");
  EXPECT_EQ(CAutoFontCatComboBox::FromInstance(combo.GetInstance()), &combo);

  combo.SetHotItem(2);
  combo.ToggleHotKeyword();
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"(All Fonts)", "(TrueType)", "   Sans Serif",
                                                    "      Simple"}));
  EXPECT_EQ(combo.GetCurSel(), 2);
  combo.SetCurSel(3);
  EXPECT_EQ(combo.GetSelectedCategory(), "Sans Serif > Simple");
  // Rebuilding closes the keywords again.
  combo.Refill(true);
  EXPECT_EQ(Items(combo).size(), 3u);
}

// A keyword set with top keywords "Sans Serif" (with the child "Simple")
// and "Script" (no children), every keyword carrying HELVM.FNT, and the
// keyword combo on a window of its own, which has it draw its items.
class KeywordComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const fs::path root = TempPath("kwdraw");
    fs::remove_all(root);
    for (const char* f : {"data", "Fonts", "FontKeywords"}) fs::create_directories(root / f);
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root / "Fonts" / "HELVM.FNT");
    fonts_ = std::make_unique<CFontManager>((root / "data").string(), (root / "Fonts").string());
    fonts_->Reload(0);
    db_ = std::make_unique<CFontKeywordDB>((root / "FontKeywords").string(), fonts_.get());
    ASSERT_TRUE(db_->Open(true));
    const std::int64_t sans = db_->AddKeyword("Sans Serif", 0);
    const std::int64_t simple = db_->AddKeyword("Simple", sans);
    const std::int64_t script = db_->AddKeyword("Script", 0);
    db_->AssignFont("HELVM.FNT", FontKeywordNode("Sans Serif", sans, 0));
    db_->AssignFont("HELVM.FNT", FontKeywordNode("Simple", simple, sans));
    db_->AssignFont("HELVM.FNT", FontKeywordNode("Script", script, 0));
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "Host", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
  }
  void TearDown() override {
    for (auto& c : combos_) c->DestroyWindow();
    host_.DestroyWindow();
  }
  CAutoFontCatComboBox& Make() {
    combos_.push_back(std::make_unique<CAutoFontCatComboBox>(db_.get()));
    EXPECT_TRUE(combos_.back()->CreateCombo(WS_CHILD, RECT{10, 10, 160, 32}, host_.m_hWnd,
                                            200 + static_cast<UINT>(combos_.size())));
    return *combos_.back();
  }
  QComboBox* Box(const CAutoFontCatComboBox& combo) const {
    return qobject_cast<QComboBox*>(DialogControlWidget(combo.m_hWnd));
  }

  std::unique_ptr<CFontManager> fonts_;
  std::unique_ptr<CFontKeywordDB> db_;
  CWnd host_;
  std::vector<std::unique_ptr<CAutoFontCatComboBox>> combos_;
};

// One item drawn by the control into a 160 x 20 memory picture first
// filled dark gray, with a white background colour in the context.
class DrawnRow {
 public:
  DrawnRow(CWnd& host, CAutoFontCatComboBox& combo, int item, UINT action, UINT state) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH dark = CreateSolidBrush(kUndrawn);
    FillRect(dc_, &all, dark);
    DeleteObject(dark);
    SetBkColor(dc_, RGB(255, 255, 255));
    SetTextColor(dc_, RGB(0, 0, 0));
    DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                       static_cast<UINT>(::GetDlgCtrlID(combo.m_hWnd)),
                       static_cast<UINT>(item),
                       action,
                       state,
                       combo.m_hWnd,
                       dc_,
                       all,
                       0};
    host.SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  }
  ~DrawnRow() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // Pixels darker than mid-gray in the columns [from, to).
  int Ink(int from, int to) const {
    int ink = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = from; x < to; ++x) {
        const COLORREF c = At(x, y);
        if (c != kUndrawn && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) ++ink;
      }
    return ink;
  }
  static constexpr int kWidth = 160, kHeight = 20;
  static constexpr COLORREF kUndrawn = RGB(0x40, 0x40, 0x40);

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The fixed entries and keywords are drawn from 17 pixels in; a keyword
// with children shows a plus box while closed and a minus box while open,
// one without children none; the first 14 pixels are left to the list, and
// a selected row is filled with the highlight colour and becomes the hot
// item when its selection is drawn.
// A dialog opened again makes its combo again: the new one takes back the
// number, and so the list hook, of the one that went.
TEST_F(KeywordComboTest, AComboMadeAfterOneWentTakesItsNumberBack) {
  CAutoFontCatComboBox& first = Make();
  CAutoFontCatComboBox& second = Make();
  const int number = first.GetInstance();
  EXPECT_NE(second.GetInstance(), number);
  first.DestroyWindow();
  combos_.erase(combos_.begin());
  CAutoFontCatComboBox& third = Make();
  EXPECT_EQ(third.GetInstance(), number);
  EXPECT_EQ(CAutoFontCatComboBox::FromInstance(number), &third);
}

TEST_F(KeywordComboTest, ItemsShowTheirTextAndTheOpenOrClosedBoxOfTheirKeyword) {
  CAutoFontCatComboBox& combo = Make();
  ASSERT_EQ(Items(combo),
            (std::vector<std::string>{"(All Fonts)", "(TrueType)", "   Sans Serif", "   Script"}));
  const int centre = DrawnRow::kHeight / 2;
  int closedBox = 0;
  {
    DrawnRow all(host_, combo, 0, ODA_DRAWENTIRE, 0);
    EXPECT_GT(all.Ink(17, DrawnRow::kWidth), 10);  // its text
    EXPECT_EQ(all.Ink(0, 17), 0);
    EXPECT_EQ(all.At(5, centre), DrawnRow::kUndrawn);
    EXPECT_EQ(all.At(20, 1), RGB(255, 255, 255));
  }
  {
    DrawnRow sans(host_, combo, 2, ODA_DRAWENTIRE, 0);
    closedBox = sans.Ink(3, 12);
    EXPECT_GT(closedBox, 0);
    EXPECT_EQ(sans.At(3 + 4, centre - 2), RGB(0, 0, 0));  // the plus's upright
    EXPECT_EQ(sans.Ink(17, 17 + 3 * 4), 0);               // three leading blanks
    EXPECT_GT(sans.Ink(17 + 3 * 4, DrawnRow::kWidth), 10);
  }
  {
    DrawnRow script(host_, combo, 3, ODA_DRAWENTIRE, 0);
    EXPECT_EQ(script.Ink(0, 17), 0);
    EXPECT_EQ(script.At(5, centre), DrawnRow::kUndrawn);
  }
  {
    DrawnRow selected(host_, combo, 3, ODA_SELECT, ODS_SELECTED);
    EXPECT_EQ(selected.At(20, 1), GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);
    EXPECT_EQ(selected.At(13, 1), DrawnRow::kUndrawn);
    EXPECT_EQ(combo.GetHotItem(), 3);
  }
  {
    // A row drawn whole, or losing its selection, does not become hot.
    DrawnRow whole(host_, combo, 1, ODA_DRAWENTIRE, ODS_SELECTED);
    DrawnRow left(host_, combo, 2, ODA_SELECT, 0);
    EXPECT_EQ(combo.GetHotItem(), 3);
  }
  combo.SetHotItem(2);
  combo.ToggleHotKeyword();
  ASSERT_EQ(combo.GetCount(), 5);
  DrawnRow open(host_, combo, 2, ODA_DRAWENTIRE, 0);
  EXPECT_GT(open.Ink(3, 12), 0);
  EXPECT_LT(open.Ink(3, 12), closedBox);
  EXPECT_NE(open.At(3 + 4, centre - 2), RGB(0, 0, 0));  // a minus only
  EXPECT_EQ(open.At(3 + 4, centre - 1), RGB(0, 0, 0));
  // Items past the keywords are not drawn.
  DrawnRow past(host_, combo, 5, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(past.At(20, 1), DrawnRow::kUndrawn);
}

// In the dropped list of the first two controls a left press within 12
// pixels of the left edge, below the control's own height, opens the hot
// keyword without a pick (its release is swallowed too); a press further
// right goes to the list and its x is kept. A later control's list is not
// hooked.
TEST_F(KeywordComboTest, ALeftPressAtTheListsEdgeOpensTheKeywordWithoutAPick) {
  while (combos_.empty() || combos_.back()->GetInstance() < 2) Make();
  auto press = [&](CAutoFontCatComboBox& combo, int row, int x) {
    combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
    QComboBox* box = Box(combo);
    box->view()->viewport()->grab();
    box->view()->setCurrentIndex(box->model()->index(row, 0));
    box->view()->viewport()->grab();  // the list draws the new selection
    QWidget* list = box->view()->viewport();
    const QRect rect = box->view()->visualRect(box->model()->index(row, 0));
    const QPointF at(x, rect.center().y());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, list->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(list, &event);
    }
    MSG m;
    for (int i = 0; i < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
  };
  for (auto& c : combos_) {
    CAutoFontCatComboBox& combo = *c;
    const bool hooked = combo.GetInstance() < 2;
    // Row 2 lies below the control's 22-pixel height in the list.
    press(combo, 2, 5);
    EXPECT_EQ(combo.GetCount(), hooked ? 5 : 4) << combo.GetInstance();
    if (!hooked) continue;
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetLBText(3), "      Simple");
    EXPECT_EQ(combo.GetLastClickX(), -1);
    press(combo, 3, 40);
    EXPECT_EQ(combo.GetCount(), 5);
    EXPECT_EQ(combo.GetLastClickX(), 40);
    combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
  }
}

}  // namespace
