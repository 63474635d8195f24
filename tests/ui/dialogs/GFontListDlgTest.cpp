/*
 * Checks the font list dialog from its painted rows to the file name it hands back. The fixture
 * puts a few fonts, a settings store and a font manager under the test's control, then opens the
 * dialog modeless on a shared buffer: the caller's font goes in through it and the chosen one
 * comes out. Rows are painted straight through the list's Qt delegate and examined pixel by pixel,
 * while clicks go in as Qt mouse events. A dialog has to be closed before the next one is opened,
 * because the fixture holds one dialog object and one buffer.
 */
#include "ui/dialogs/GFontListDlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

// The count is bounded so that a window which keeps posting messages to itself cannot hang the
// test.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Three default fonts in a font folder of their own, a memory settings
// store, and the dialog modeless over a test window.
class GFontListDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder carries the name of the running test, so tests running at the same time do not
    // empty each other's fonts.
    root_ = fs::path(TempPath(std::string("gfl-") + info->name()));
    fs::remove_all(root_);
    for (const char* f : {"data", "Fonts"}) fs::create_directories(root_ / f);
    for (const char* f : {"HELVM.FNT", "SERIFM.FNT", "DJVSANS.FNT"})
      fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / f, root_ / "Fonts" / f);
    // Snapshots are drawn through the text engine, which finds its fonts in
    // the program's font folder.
    savedFonts_ = Globals.FontsPath;
    Globals.FontsPath = (root_ / "Fonts").string();
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    fonts_->Reload(0);
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    // The window goes first, while its parent, the settings store and the font folder it was
    // opened with are still in place.
    Close();
    DestroyWindow(parent_);
    CurrentSettingsStore = saved_;
    Globals.FontsPath = savedFonts_;
  }
  HWND Open(const char* font) {
    // The buffer is both input and output: the dialog reads the current font from it and writes
    // the accepted one back. It therefore has to outlive the dialog, and a longer name is cut to
    // its size.
    std::snprintf(buffer_, sizeof buffer_, "%s", font);
    dlg_ =
        std::make_unique<CGFontListDlg>(parent_, buffer_, FontListSources{fonts_.get(), nullptr});
    dialog_ = dlg_->Create();
    return dialog_;
  }
  void Close() {
    if (dialog_) DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
  // The Qt widget behind the list control, needed for painting single rows and for real mouse
  // events. It is null if the control is no QListWidget.
  QListWidget* List() const {
    return qobject_cast<QListWidget*>(DialogControlWidget(GetDlgItem(dialog_, kGFontList)));
  }
  int Row(const char* name) const {
    // A start of -1 searches from the top. The whole text must match, and the result is -1 when no
    // row has it.
    return static_cast<int>(SendDlgItemMessage(dialog_, kGFontList, LB_FINDSTRINGEXACT,
                                               static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(name)));
  }
  std::string NameLine() const {
    char text[300] = {};
    GetDlgItemText(dialog_, kGFontName, text, sizeof text);
    return text;
  }
  // A click (or a double click) of the user on the row.
  void ClickRow(int row, bool twice) {
    QListWidget* list = List();
    // Scrolling comes before the rectangle is read, since it changes where the row lies in the
    // viewport.
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QWidget* viewport = list->viewport();
    auto send = [&](QEvent::Type type) {
      // The buttons passed are those still down after the event, hence none on a release.
      QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    if (twice) {
      // Qt reports the second press of a double click as this event instead of another press, and
      // a release follows it as usual.
      send(QEvent::MouseButtonDblClick);
      send(QEvent::MouseButtonRelease);
    }
    Pump();
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::string savedFonts_;
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  std::unique_ptr<CGFontListDlg> dlg_;
  char buffer_[CGFontListDlg::kFileNameSize] = {};
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
};

// Every font shows as its snapshot at a third of its size in its 28-pixel
// row; the given font is selected, framed gray, and named below the list.
// The pictures are kept with the rows and go with the dialog.
TEST_F(GFontListDlgTest, EveryFontShowsAsAPictureOfItsOwnLetters) {
  // The name is given in lower case, yet the row is selected and the name line shows SERIFM.FNT,
  // so the match ignores case.
  ASSERT_TRUE(Open("serifm.fnt"));
  QListWidget* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->count(), 3);  // the native fonts and the TrueType fonts
  EXPECT_EQ(SendDlgItemMessage(dialog_, kGFontList, LB_GETITEMHEIGHT, 0, 0), 28);
  const int serif = Row("Luma Serif");
  EXPECT_EQ(SendDlgItemMessage(dialog_, kGFontList, LB_GETCURSEL, 0, 0), serif);
  EXPECT_EQ(NameLine(), "SERIFM.FNT");

  QImage shot(300, 28 * list->count(), QImage::Format_ARGB32);
  // Black would count as ink below, so a row whose background the delegate leaves unpainted fails
  // the test.
  shot.fill(Qt::black);
  {
    QPainter painter(&shot);
    // Painting through the delegate reaches the rows that are scrolled out of view as well. Row i
    // lands at y = 28 * i.
    for (int i = 0; i < list->count(); ++i) {
      QStyleOptionViewItem option;
      option.rect = QRect(0, i * 28, 300, 28);
      option.state = QStyle::State_Enabled;
      if (i == serif) option.state |= QStyle::State_Selected;
      list->itemDelegate()->paint(&painter, option, list->model()->index(i, 0));
    }
  }
  EXPECT_TRUE(shot.save(QString::fromStdString(TempPath("gfontlist-rows.png"))));
  std::vector<QImage> rows;
  std::vector<HGDIOBJ> pictures;
  for (int i = 0; i < list->count(); ++i) {
    const auto data = static_cast<LONG_PTR>(
        SendDlgItemMessage(dialog_, kGFontList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    ASSERT_NE(data, 0) << i;
    // The item data is the bitmap's handle itself, which lets the test ask GDI for its size and,
    // at the end, whether it still exists.
    auto* picture = reinterpret_cast<HGDIOBJ>(data);
    ASSERT_EQ(GetObjectType(picture), static_cast<DWORD>(OBJ_BITMAP)) << i;
    pictures.push_back(picture);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(picture, sizeof bm, &bm));
    const QImage row = shot.copy(0, i * 28, 300, 28);
    int ink = 0, outside = 0;
    // The outermost pixels are left out because the selected row has its gray frame there.
    for (int y = 1; y < 27; ++y)
      for (int x = 1; x < 299; ++x) {
        if (qGray(row.pixel(x, y)) >= 240) continue;
        ++ink;
        // The picture starts 2 pixels in and 4 down, at a third of its size. For a bitmap of 300 x
        // 60, ink may reach x 101 and y 23; anything beyond counts as outside.
        if (x >= 2 + bm.bmWidth / 3 || y < 4 || y >= 4 + bm.bmHeight / 3) ++outside;
      }
    EXPECT_GT(ink, 10) << i;
    EXPECT_EQ(outside, 0) << i;
    // The corner pixel tells the frame: gray on the selected row, white on the others.
    EXPECT_EQ(row.pixel(0, 0) & 0xFFFFFF, i == serif ? 0x808080u : 0xFFFFFFu) << i;
    // Comparing with all earlier rows shows that no two fonts are drawn alike, as they would be if
    // one font stood in for another.
    for (const QImage& other : rows) EXPECT_NE(row, other) << i;
    rows.push_back(row);
  }
  QWidget* form = ScriptedInputWidget(dialog_);
  if (form) form->grab().save(QString::fromStdString(TempPath("gfontlist.png")));
  Close();
  // GetObjectType returns 0 for a handle that is no longer an object, so closing the dialog must
  // have deleted the bitmaps.
  for (HGDIOBJ picture : pictures) EXPECT_EQ(GetObjectType(picture), 0u);
}

// A native font's row shows its title as high as a TrueType font's row
// shows its letters, across the row, not the whole title squeezed into a
// picture as wide as it is high.
TEST_F(GFontListDlgTest, NativeFontRowsAreAsHighAsTrueTypeRows) {
  ASSERT_TRUE(Open("serifm.fnt"));
  QListWidget* list = List();
  ASSERT_NE(list, nullptr);
  const int width = 300;
  QImage shot(width, 28 * list->count(), QImage::Format_ARGB32);
  shot.fill(Qt::white);
  {
    QPainter painter(&shot);
    for (int i = 0; i < list->count(); ++i) {
      QStyleOptionViewItem option;
      option.rect = QRect(0, i * 28, width, 28);
      // No row is marked as selected here, so no frame can be mistaken for letters.
      option.state = QStyle::State_Enabled;
      list->itemDelegate()->paint(&painter, option, list->model()->index(i, 0));
    }
  }
  struct Ink {
    int height = 0, width = 0;
  };
  std::vector<Ink> native, trueType;
  for (int i = 0; i < list->count(); ++i) {
    char text[300] = {};
    SendDlgItemMessage(dialog_, kGFontList, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
    // The painted row does not say what kind of font it shows, so its text is traced back to the
    // font file and the loaded font.
    const FONTDESC* entry = FindListedFont(*fonts_, text);
    ASSERT_NE(entry, nullptr) << text;
    CFontBase* font = fonts_->GetFont(entry->FileName, true);
    ASSERT_NE(font, nullptr) << text;
    // The limits start crossed over, so the first dark pixel sets all four. If there is none,
    // bottom stays at -1 below top at 28, and the assertion after the loop stops the test.
    int top = 28, bottom = -1, left = width, right = -1;
    for (int y = 1; y < 27; ++y)
      for (int x = 1; x < width - 1; ++x)
        if (qGray(shot.pixel(x, i * 28 + y)) < 128) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_GE(bottom, top) << text << ": no letters";
    (font->IsTrueType() ? trueType : native).push_back({bottom - top + 1, right - left + 1});
  }
  ASSERT_FALSE(native.empty());
  ASSERT_FALSE(trueType.empty());
  int lowest = 28;
  for (const Ink& ink : trueType) lowest = std::min(lowest, ink.height);
  for (const Ink& ink : native) {
    // At least two thirds of the lowest TrueType row, written without division: if that one is 18
    // pixels high, a native row needs 12.
    EXPECT_GE(ink.height * 3, lowest * 2) << "native " << ink.height << ", TrueType " << lowest;
    EXPECT_LE(ink.height, 24);
    // A picture as wide as it is high could not exceed the row's 28 pixels, so more than 60 shows
    // that the title runs across the row.
    EXPECT_GT(ink.width, 60);
  }
}

// A click shows the font's file name; Cancel leaves the caller's font, a
// double click takes the clicked one and keeps the dialog's place.
TEST_F(GFontListDlgTest, ADoubleClickTakesTheFontAndCancelChangesNothing) {
  ASSERT_TRUE(Open("HELVM.FNT"));
  ClickRow(Row("DejaVu Sans"), false);
  EXPECT_EQ(NameLine(), "DJVSANS.FNT");
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_STREQ(buffer_, "HELVM.FNT");
  // The default of 0 comes back because Cancel stores no place, just as it leaves the buffer
  // alone.
  EXPECT_EQ(store_.GetIntDefault("cxGFonts", 0), 0);
  // Open replaces the dialog object and refills the buffer, so the first window has to be gone by
  // then.
  Close();

  ASSERT_TRUE(Open("HELVM.FNT"));
  // No OK is sent: the double click alone has to write the file name to the buffer and store the
  // place.
  ClickRow(Row("DejaVu Sans"), true);
  EXPECT_STREQ(buffer_, "DJVSANS.FNT");
  EXPECT_GT(store_.GetIntDefault("cxGFonts", 0), 0);
}

// Sizing lays out the list and the name line; OK keeps the place and size,
// which the next opening takes.
TEST_F(GFontListDlgTest, SizingLaysOutTheListAndTheNextOpeningTakesThePlace) {
  ASSERT_TRUE(Open("HELVM.FNT"));
  MoveWindow(dialog_, 40, 50, 420, 520, TRUE);
  Pump();
  RECT client{};
  // The window's 420 x 520 include its frame, so the expected places are worked out from the
  // client area instead.
  GetClientRect(dialog_, &client);
  const int w = static_cast<int>(client.right), h = static_cast<int>(client.bottom);
  auto placeOf = [this](int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog_, id), &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    // GetWindowRect answers in screen coordinates, so both corners are converted to compare them
    // with the client area.
    for (POINT& p : corners) ScreenToClient(dialog_, &p);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  };
  const RECT list = placeOf(kGFontList), name = placeOf(kGFontName);
  EXPECT_EQ(list.left, 10);
  EXPECT_EQ(list.top, 10);
  EXPECT_EQ(list.right, w - 10);
  EXPECT_EQ(list.bottom, h - 40);
  EXPECT_EQ(name.left, 10);
  EXPECT_EQ(name.top, h - 40);
  EXPECT_EQ(name.right, w - 10);
  EXPECT_EQ(name.bottom, h - 10);
  RECT before{};
  // Read before OK, after which the window may no longer exist.
  GetWindowRect(dialog_, &before);
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_STREQ(buffer_, "HELVM.FNT");
  Close();

  // This is a new dialog object with a new window, so its place can only come from what the first
  // one kept on OK.
  ASSERT_TRUE(Open("HELVM.FNT"));
  RECT after{};
  GetWindowRect(dialog_, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
}

}  // namespace
