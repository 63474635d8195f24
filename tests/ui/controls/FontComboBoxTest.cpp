#include "ui/controls/FontComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <cstring>
#include <filesystem>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/framework/Wnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

std::vector<FPOINT> Points(CGraphic& g) {
  std::vector<FPOINT> points;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) points.push_back(v->end);
  return points;
}

// A window that keeps the messages of the given number it receives.
class RecordingHost : public CWnd {
 public:
  UINT watched = 0;
  std::vector<std::pair<WPARAM, LPARAM>> seen;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (watched && msg == watched) seen.emplace_back(wParam, lParam);
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// The program's font list over a font folder with the default fonts, a
// text line "LUMA" in HELVM.FNT as the editor's current part, and the combo
// on a window of its own.
class FontComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const fs::path fonts = TempPath("combo-fonts");
    fs::create_directories(fonts);
    for (const char* f : {"HELVM.FNT", "SERIFM.FNT", "DJVSANS.FNT"})
      fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / f, fonts / f,
                    fs::copy_options::overwrite_existing);
    Globals.FontsPath = fonts.string();
    TEXTDEF def;
    std::strcpy(def.Text, "LUMA");
    def.Height = 10;
    ASSERT_EQ(CTextEngine::Instance().CreateText(&line_, def, nullptr, 1), 1);
    editor_.parts.SimpleSelectGraphic(&line_);
    before_ = Points(line_);
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "Host", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(combo_.CreateCombo(0, RECT{10, 10, 210, 32}, host_.m_hWnd, 100));
  }
  void TearDown() override {
    editor_.parts.SimpleSelectGraphic(nullptr);
    combo_.DestroyWindow();
    host_.DestroyWindow();
  }
  void Select(const char* name) {
    const LRESULT i = combo_.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(name));
    ASSERT_GE(i, 0) << name;
    combo_.SetCurSel(static_cast<int>(i));
  }
  void DropDown(bool show) {
    combo_.SendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE);
    Pump();
  }
  void Key(UINT msg, WPARAM key) { combo_.SendMessage(msg, key); }
  int Index(const char* name) const {
    return static_cast<int>(combo_.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(name)));
  }
  QComboBox* Box(const CFontComboBox& combo) const {
    return qobject_cast<QComboBox*>(DialogControlWidget(combo.m_hWnd));
  }
  // The snapshot cached for the font, as the list draws it.
  BITMAP Snapshot(const char* file) const {
    FNS record;
    EXPECT_TRUE(CFontManager::Instance().GetSnapshotCache().Find(file, record)) << file;
    return record.Bitmap;
  }

  CActionHistory history_;
  CMemoryLayoutEditor editor_;
  CGraphic line_;
  std::vector<FPOINT> before_;
  RecordingHost host_;
  CFontComboBox combo_;
};

TEST_F(FontComboBoxTest, TypedLettersSelectTheFirstFontThatBeginsWithThemInAnyCase) {
  EXPECT_EQ(combo_.GetPictureItemHeight(), 23);  // divisor 1: 60 / 3 + 3
  combo_.SetCurSel(0);
  for (char c : std::string("lUMAf")) Key(WM_CHAR, static_cast<WPARAM>(c));
  EXPECT_EQ(combo_.GetTypeAhead(), "lUMAf");
  EXPECT_EQ(combo_.GetLBText(combo_.GetCurSel()).rfind("Lumaform", 0), 0u);
  Key(WM_CHAR, VK_BACK);
  EXPECT_EQ(combo_.GetTypeAhead(), "lUMA");
  EXPECT_EQ(combo_.GetLBText(combo_.GetCurSel()), "Luma Sans");
  Key(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(combo_.GetTypeAhead(), "");
}

// A preview changes the line at once and records nothing; closing the list
// without a pick gives the line its own font back.
TEST_F(FontComboBoxTest, APreviewThenClosingWithoutAPickLeavesTheLineAndTheHistory) {
  DropDown(true);
  Select("Luma Serif");
  Key(WM_KEYDOWN, VK_SPACE);
  EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT");
  EXPECT_NE(Points(line_), before_);
  Select("DejaVu Sans");
  combo_.SendMessage(WM_RBUTTONDOWN);
  EXPECT_STREQ(line_.FontFileName, "DJVSANS.FNT");
  EXPECT_EQ(history_.GetSize(), 0);
  DropDown(false);
  EXPECT_STREQ(line_.FontFileName, "HELVM.FNT");
  EXPECT_EQ(Points(line_), before_);
  EXPECT_EQ(history_.GetSize(), 0);
}

// Previews and a pick: the line keeps the picked font as one undo step back
// to the font it had.
TEST_F(FontComboBoxTest, APickAfterPreviewsIsOneUndoStep) {
  DropDown(true);
  Select("DejaVu Sans");
  Key(WM_KEYDOWN, VK_SHIFT);
  Select("Luma Serif");
  Key(WM_KEYDOWN, VK_SPACE);
  // The user's pick, reported as the list closes.
  host_.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo_.m_hWnd));
  DropDown(false);
  EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT");
  const std::vector<FPOINT> serif = Points(line_);
  ASSERT_EQ(history_.GetSize(), 1);
  history_.Undo();
  EXPECT_STREQ(line_.FontFileName, "HELVM.FNT");
  EXPECT_EQ(Points(line_), before_);
  history_.Redo();
  EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT");
  EXPECT_EQ(Points(line_), serif);
}

// One entry drawn by the control into a 200 x 30 memory picture.
class DrawnItem {
 public:
  DrawnItem(CWnd& host, CFontComboBox& combo, int item, UINT action, UINT state) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc_, &all, black);  // what the control does not draw stays black
    DeleteObject(black);
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, 100, static_cast<UINT>(item), action, state, combo.m_hWnd, dc_,
                       all,          0};
    host.SendMessage(WM_DRAWITEM, 100, reinterpret_cast<LPARAM>(&dis));
  }
  ~DrawnItem() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  // The box of the dark pixels inside the frame: {right, bottom}, exclusive;
  // {0, 0} for none.
  std::pair<int, int> InkExtent() const {
    int right = 0, bottom = 0;
    for (int y = 2; y < kHeight - 2; ++y)
      for (int x = 2; x < kWidth - 2; ++x) {
        const COLORREF c = At(x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) {
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
      }
    return {right, bottom};
  }
  static constexpr int kWidth = 200, kHeight = 30;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(0x33, 0x99, 0xFF);
constexpr COLORREF kGray = RGB(0x80, 0x80, 0x80);

// The dropped list shows every font as its snapshot, made into the cache
// on first sight, at a third of its size: each row differs and holds its
// ink inside the scaled snapshot's box, where a name drawn as text would
// run on.
TEST_F(FontComboBoxTest, DroppedListShowsEachFontAsAPictureOfItsOwnLetters) {
  DropDown(true);
  QComboBox* box = Box(combo_);
  ASSERT_NE(box, nullptr);
  // Every row of the list drawn by its delegate, one under the other.
  const int height = combo_.GetPictureItemHeight();
  const int count = combo_.GetCount();
  QImage shot(200, height * count, QImage::Format_ARGB32);
  shot.fill(Qt::black);
  {
    QPainter painter(&shot);
    for (int i = 0; i < count; ++i) {
      QStyleOptionViewItem option;
      option.rect = QRect(0, i * height, 200, height);
      option.state = QStyle::State_Enabled;
      box->view()->itemDelegate()->paint(&painter, option, box->model()->index(i, 0));
    }
  }
  EXPECT_TRUE(shot.save(QString::fromStdString(TempPath("font-combo-list.png"))));
  // Every row, native or TrueType, shows something of its font.
  for (int i = 0; i < count; ++i) {
    int ink = 0;
    for (int y = i * height + 2; y < (i + 1) * height - 2; ++y)
      for (int x = 2; x < shot.width() - 2; ++x) ink += qGray(shot.pixel(x, y)) < 240 ? 1 : 0;
    EXPECT_GT(ink, 5) << "row " << i << " " << combo_.GetLBText(i);
  }
  std::vector<QImage> rows;
  for (const auto& [name, file] :
       {std::pair{"Luma Sans", "HELVM.FNT"}, std::pair{"Luma Serif", "SERIFM.FNT"},
        std::pair{"DejaVu Sans", "DJVSANS.FNT"}}) {
    const int index = Index(name);
    ASSERT_GE(index, 0) << name;
    const QImage row = shot.copy(0, index * height, shot.width(), height);
    const BITMAP snap = Snapshot(file);
    const int right = 4 + static_cast<int>(snap.bmWidth) / 3;
    int ink = 0, outside = 0;
    for (int y = 2; y < height - 2; ++y)
      for (int x = 2; x < row.width() - 2; ++x) {
        if (qGray(row.pixel(x, y)) >= 240) continue;  // the averaged letters are gray
        ++ink;
        if (x >= right) ++outside;
      }
    EXPECT_GT(ink, 5) << name;
    EXPECT_EQ(outside, 0) << name;
    for (const QImage& other : rows) EXPECT_NE(row, other) << name;
    rows.push_back(row);
  }
}

// The picture is the snapshot divided by (divisor + 2), placed at (4, 4).
TEST_F(FontComboBoxTest, PictureScaleFollowsThePreviewDivisor) {
  { DrawnItem first(host_, combo_, Index("Luma Sans"), ODA_DRAWENTIRE, 0); }
  const BITMAP snap = Snapshot("HELVM.FNT");
  std::pair<int, int> extents[2];
  for (int divisor : {1, 0}) {
    ScopedGlobal scale(Globals.PBFontPreviewDivisor, divisor);
    DrawnItem drawn(host_, combo_, Index("Luma Sans"), ODA_DRAWENTIRE, 0);
    const auto [right, bottom] = drawn.InkExtent();
    EXPECT_GT(right, 4) << divisor;
    EXPECT_LE(right, 4 + snap.bmWidth / (divisor + 2)) << divisor;
    EXPECT_LE(bottom, 4 + snap.bmHeight / (divisor + 2)) << divisor;
    extents[divisor] = {right, bottom};
  }
  EXPECT_GT(extents[0].first, extents[1].first);
  EXPECT_GT(extents[0].second, extents[1].second);
}

// Fills and frames: the selection field and an entry without a font file
// are drawn as text on the highlight when selected; a picture entry sits
// on the window colour; the focus frames the item gray.
TEST_F(FontComboBoxTest, ItemFillsAndTheFocusFrame) {
  combo_.AddString("Nowhere Font");
  const int sans = Index("Luma Sans");
  const struct {
    const char* what;
    int item;
    UINT state;
    COLORREF fill, frame;
  } cases[] = {
      {"picture", sans, ODS_SELECTED, kWindow, kWindow},
      {"picture with focus", sans, ODS_SELECTED | ODS_FOCUS, kWindow, kGray},
      {"field", sans, ODS_SELECTED | ODS_COMBOBOXEDIT, kHighlight, kWindow},
      {"no font file", Index("Nowhere Font"), ODS_SELECTED, kHighlight, kWindow},
      {"no font file, not selected", Index("Nowhere Font"), 0, kWindow, kWindow},
  };
  for (const auto& c : cases) {
    DrawnItem drawn(host_, combo_, c.item, ODA_DRAWENTIRE, c.state);
    EXPECT_EQ(drawn.At(190, 27), c.fill) << c.what;
    EXPECT_EQ(drawn.At(1, 1), c.frame) << c.what;
    EXPECT_EQ(drawn.At(0, 0), c.fill) << c.what;
  }
  // A focus change draws only the frame; no entry draws only the frame too.
  DrawnItem focus(host_, combo_, sans, ODA_FOCUS, ODS_FOCUS);
  EXPECT_EQ(focus.At(1, 1), kGray);
  EXPECT_EQ(focus.At(100, 15), RGB(0, 0, 0));
  DrawnItem none(host_, combo_, -1, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(none.At(1, 1), kWindow);
  EXPECT_EQ(none.At(100, 15), RGB(0, 0, 0));
}

TEST_F(FontComboBoxTest, PicturesHeldAsItemDataAreDeletedWithTheirEntries) {
  HBITMAP third = CreateBitmap(8, 8, 1, 32, nullptr);
  combo_.SetItemData(2, reinterpret_cast<LONG_PTR>(third));
  combo_.SendMessage(CB_DELETESTRING, 2);
  EXPECT_EQ(GetObjectType(third), 0u);
}

// Enough entries to scroll: "Qaa" to "Qez" after the fonts.
class FontComboScrollTest : public FontComboBoxTest {
 protected:
  void SetUp() override {
    FontComboBoxTest::SetUp();
    for (char a : {'a', 'b', 'c', 'd', 'e'})
      for (char b = 'a'; b <= 'z'; ++b) combo_.AddString((std::string("Q") + a + b).c_str());
    DropDown(true);
    QApplication::processEvents();
    RECT dropped{};
    combo_.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    rows_ = static_cast<int>(dropped.bottom - dropped.top) / combo_.GetPictureItemHeight();
    ASSERT_GT(rows_, 3);
  }
  int Top() const { return static_cast<int>(combo_.SendMessage(CB_GETTOPINDEX)); }
  int rows_ = 0;
};

TEST_F(FontComboScrollTest, TypeAheadCentresTheFoundEntry) {
  for (char c : std::string("qbm")) Key(WM_CHAR, static_cast<WPARAM>(c));
  const int found = Index("Qbm");
  EXPECT_EQ(combo_.GetCurSel(), found);
  EXPECT_EQ(Top(), found - rows_ / 2);
  Key(WM_CHAR, VK_BACK);
  Key(WM_CHAR, VK_BACK);
  EXPECT_EQ(combo_.GetCurSel(), Index("Qaa"));
  EXPECT_EQ(Top(), Index("Qaa") - rows_ / 2);
}

// The first three controls of the run hook their list: a right press in it
// previews the entry under the mouse. A later control's list previews
// nothing, while a right press on the control itself still does.
TEST_F(FontComboBoxTest, OnlyTheFirstThreeControlsHookTheirList) {
  std::vector<std::unique_ptr<CFontComboBox>> more;
  while (more.empty() || more.back()->GetInstance() < 3) {
    more.push_back(std::make_unique<CFontComboBox>());
    ASSERT_TRUE(more.back()->CreateCombo(0, RECT{10, 40, 210, 62}, host_.m_hWnd,
                                         101 + static_cast<UINT>(more.size())));
  }
  auto rightPressInList = [&](CFontComboBox& combo, const char* name) {
    combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
    QComboBox* box = Box(combo);
    const int row = static_cast<int>(combo.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(name)));
    box->view()->viewport()->grab();
    box->view()->setCurrentIndex(box->model()->index(row, 0));
    box->view()->viewport()->grab();  // the list draws the new selection
    QWidget* list = box->view()->viewport();
    const QPointF at(10, row * combo.GetPictureItemHeight() + 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, list->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    Pump();
  };
  CFontComboBox& late = *more.back();
  rightPressInList(late, "Luma Serif");
  EXPECT_STREQ(line_.FontFileName, "HELVM.FNT");
  late.SetCurSel(static_cast<int>(late.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>("DejaVu Sans"))));
  late.SendMessage(WM_RBUTTONDOWN);
  EXPECT_STREQ(line_.FontFileName, "DJVSANS.FNT");
  late.SendMessage(CB_SHOWDROPDOWN, FALSE);
  Pump();

  for (auto& early : more) {
    if (early->GetInstance() >= 3) continue;
    rightPressInList(*early, "Luma Serif");
    EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT") << early->GetInstance();
    early->SendMessage(CB_SHOWDROPDOWN, FALSE);
    Pump();
  }
  for (auto& c : more) c->DestroyWindow();
}

// Keys typed in the dropped list, as a user types them, reach the control:
// letters search, and Space held previews the selection with the list out
// of the way until it is released.
TEST_F(FontComboBoxTest, KeysTypedInTheDroppedListSearchAndSpaceHidesTheListWhileHeld) {
  DropDown(true);
  QWidget* list = Box(combo_)->view();
  ASSERT_TRUE(IsComboListShown(combo_.m_hWnd));
  auto key = [list](QEvent::Type type, int code, const QString& text) {
    QKeyEvent event(type, code, Qt::NoModifier, text);
    QApplication::sendEvent(list, &event);
  };
  for (char letter : std::string("luma")) {
    const QString text(QChar::fromLatin1(letter));
    key(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), text);
    key(QEvent::KeyRelease, Qt::Key_A + (letter - 'a'), text);
  }
  EXPECT_EQ(combo_.GetTypeAhead(), "luma");
  EXPECT_EQ(combo_.GetLBText(combo_.GetCurSel()).rfind("Luma", 0), 0u);
  // The open list shows the found font as its current row.
  EXPECT_EQ(Box(combo_)->view()->currentIndex().row(), combo_.GetCurSel());
  Select("Luma Serif");
  key(QEvent::KeyPress, Qt::Key_Space, " ");
  EXPECT_STREQ(line_.FontFileName, "SERIFM.FNT");
  EXPECT_FALSE(IsComboListShown(combo_.m_hWnd));
  EXPECT_TRUE(combo_.SendMessage(CB_GETDROPPEDSTATE));
  EXPECT_EQ(combo_.GetPreviewCount(), 1);  // hiding the list closed nothing
  key(QEvent::KeyRelease, Qt::Key_Space, " ");
  EXPECT_TRUE(IsComboListShown(combo_.m_hWnd));
  // Escape closes the list without a pick: the line is as it was.
  key(QEvent::KeyPress, Qt::Key_Escape, QString());
  Pump();
  EXPECT_FALSE(combo_.SendMessage(CB_GETDROPPEDSTATE));
  EXPECT_STREQ(line_.FontFileName, "HELVM.FNT");
  EXPECT_EQ(history_.GetSize(), 0);
}

// The list's length is "Globals.FontDropDownLength" or the height given;
// the control takes the stock GUI font.
TEST_F(FontComboBoxTest, TheListLengthFollowsTheSettingOrTheGivenHeight) {
  EXPECT_EQ(combo_.SendMessage(WM_GETFONT),
            reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
  const int row = combo_.GetPictureItemHeight();
  auto droppedHeight = [this] {
    RECT dropped{};
    combo_.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    return static_cast<int>(dropped.bottom - dropped.top);
  };
  for (const auto& [setting, given] : {std::pair{500, 0}, std::pair{300, 0}, std::pair{500, 160}}) {
    ScopedGlobal length(Globals.FontDropDownLength, setting);
    combo_.Setup(false, false, true, given, false);
    const int wanted = given ? given : setting;
    EXPECT_LE(droppedHeight(), wanted) << setting << " " << given;
    EXPECT_GT(droppedHeight(), wanted - row) << setting << " " << given;
  }
}

// A pick tells the parent when the control was asked to.
TEST_F(FontComboBoxTest, APickSendsTheAskedNotificationToTheParent) {
  host_.watched = 0x852;
  auto pick = [this] {
    host_.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo_.m_hWnd));
  };
  pick();
  EXPECT_TRUE(host_.seen.empty());
  combo_.SetSelChangeNotify(0x852);
  pick();
  ASSERT_EQ(host_.seen.size(), 1u);
  EXPECT_EQ(host_.seen[0].first, 100u);
  EXPECT_EQ(host_.seen[0].second, reinterpret_cast<LPARAM>(combo_.m_hWnd));
}

// Pictures held as item data go with the control.
TEST_F(FontComboBoxTest, DestroyingTheControlDeletesItsEntriesPictures) {
  auto control = std::make_unique<CFontComboBox>();
  ASSERT_TRUE(control->CreateCombo(0, RECT{10, 40, 210, 62}, host_.m_hWnd, 101));
  HBITMAP first = CreateBitmap(8, 8, 1, 32, nullptr);
  HBITMAP second = CreateBitmap(8, 8, 1, 32, nullptr);
  control->SetItemData(0, reinterpret_cast<LONG_PTR>(first));
  control->SetItemData(2, reinterpret_cast<LONG_PTR>(second));
  control.reset();
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_EQ(GetObjectType(second), 0u);
}

// A group of two text lines as the editor's current object.
class FontComboGroupTest : public FontComboBoxTest {
 protected:
  void SetUp() override {
    FontComboBoxTest::SetUp();
    editor_.parts.SimpleSelectGraphic(nullptr);
    group_ = editor_.parts.AddNewGroup(false);
    for (const char* text : {"ONE", "TWO"}) {
      CGraphic* line = editor_.parts.EmplaceGraphic<CGraphic>();
      TEXTDEF def;
      std::strcpy(def.Text, text);
      def.Height = 10;
      ASSERT_EQ(CTextEngine::Instance().CreateText(line, def, nullptr, 1), 1);
      CBaseGraphic::SetOwnerLink(line, group_);
      lines_.push_back(line);
    }
    group_->RecalcBounds(true, true, false, true, false);
    editor_.parts.SimpleSelectGraphic(group_);
  }
  std::vector<std::string> Fonts() const {
    std::vector<std::string> fonts;
    for (CGraphic* line : lines_) fonts.emplace_back(line->FontFileName);
    return fonts;
  }
  CGroup* group_ = nullptr;
  std::vector<CGraphic*> lines_;
};

TEST_F(FontComboGroupTest, APreviewOnAGroupIsUndoneByClosingAndAPickIsOneStep) {
  const std::vector<std::string> helv{"HELVM.FNT", "HELVM.FNT"};
  const std::vector<std::string> serif{"SERIFM.FNT", "SERIFM.FNT"};
  ASSERT_EQ(Fonts(), helv);
  DropDown(true);
  Select("Luma Serif");
  Key(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(Fonts(), serif);
  EXPECT_EQ(history_.GetSize(), 0);
  DropDown(false);
  EXPECT_EQ(Fonts(), helv);
  EXPECT_EQ(history_.GetSize(), 0);

  DropDown(true);
  Select("DejaVu Sans");
  Key(WM_KEYDOWN, VK_SPACE);
  Select("Luma Serif");
  Key(WM_KEYDOWN, VK_SPACE);
  host_.SendMessage(WM_COMMAND, MAKEWPARAM(100, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo_.m_hWnd));
  DropDown(false);
  EXPECT_EQ(Fonts(), serif);
  ASSERT_EQ(history_.GetSize(), 1);
  history_.Undo();
  EXPECT_EQ(Fonts(), helv);
}

}  // namespace
