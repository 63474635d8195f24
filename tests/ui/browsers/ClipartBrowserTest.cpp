// The clip-art browser and its thumbnails, driven as the user would while
// the browser runs modally: a folder of layouts (shown through their ".LSS"
// snapshots) and pictures is listed with the right kinds, names and
// thumbnails, the filter narrows the list once it has settled, going up
// walks to the parent folder, and a picked layout opens through Browse
// (Shift+F9's command).
#include "bitmaps/ImageStamp.h"
#include "ui/browsers/ClipartBrowser.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "bitmaps/LeadBitmap.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/view/LayoutView.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "ui/browsers/EPSData.h"
#include "ui/browsers/GBMData.h"
#include "ui/browsers/JPGData.h"
#include "ui/browsers/LYTData.h"
#include "ui/dialogs/helpers/DialogAnchors.h"

namespace {

namespace fs = std::filesystem;

std::function<void(HWND)> g_script;
bool g_scriptRan = false;

void RunScript(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  CClipartBrowser* browser = CClipartBrowser::Current();
  ASSERT_NE(browser, nullptr);
  g_scriptRan = true;
  const HWND dialog = browser->GetHwnd();
  g_script(dialog);
  // A script whose clicks went astray ends the dialog rather than leave it
  // waiting for input; one that ended it has made this message go nowhere.
  PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
}

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Lets timers run for the time given, as the user's wait would.
void Wait(int milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(milliseconds)) {
    QTest::qWait(10);
    Pump();
  }
}

std::string Text(HWND dialog, int id) {
  char buffer[1024] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

QWidget* Widget(HWND dialog, int id) { return DialogControlWidget(GetDlgItem(dialog, id)); }

// The user's typing into a control: its text replaced key by key.
void Type(HWND dialog, int id, const char* text) {
  QWidget* widget = Widget(dialog, id);
  ASSERT_NE(widget, nullptr);
  auto* edit = qobject_cast<QLineEdit*>(widget);
  if (!edit) edit = widget->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void Click(HWND dialog, int id) {
  QWidget* widget = Widget(dialog, id);
  ASSERT_NE(widget, nullptr);
  const QPoint middle = widget->rect().center();
  const bool marked = widget->inherits("QCheckBox");
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                    marked ? QPoint(12, middle.y()) : middle);
}

// A picture of one colour saved in the format (BMP or JPEG) at the path.
void SavePicture(const fs::path& path, int width, int height, unsigned argb, int format) {
  CLeadBitmap picture;
  ASSERT_EQ(picture.Create(width, height, 24), LEAD_SUCCESS);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, argb);
  std::string error;
  ASSERT_EQ(picture.SaveFile(path.string(), format, 90, &error), LEAD_SUCCESS) << error;
}

std::vector<std::string> Names(CImageBrowserList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetItemCount(); ++i) names.push_back(list.GetItemText(i));
  std::sort(names.begin(), names.end());
  return names;
}

// A folder of artwork: a layout with its red snapshot, a green JPEG and a
// blue bitmap, a GIF (not listed) and a subfolder with another layout.
class ClipartBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    art_ = root_ / "Art";
    fs::create_directories(art_ / "Sub");
    const fs::path sample = fs::path(FixturesFolder()) / "../../data/samples/sample.lyt";
    fs::copy_file(sample, art_ / "Shop.lyt");
    ASSERT_NO_FATAL_FAILURE(SavePicture(art_ / "Shop.LSS", 40, 20, 0xFFFF0000u, IMAGE_FORMAT_BMP));
    ASSERT_NO_FATAL_FAILURE(SavePicture(art_ / "Oak.jpg", 30, 30, 0xFF00C000u, IMAGE_FORMAT_JPEG));
    ASSERT_NO_FATAL_FAILURE(
        SavePicture(art_ / "BIGOAK.BMP", 20, 40, 0xFF0000FFu, IMAGE_FORMAT_BMP));
    std::ofstream(art_ / "notes.gif") << "GIF89a";
    fs::copy_file(sample, art_ / "Sub" / "oak2.lyt");
    ASSERT_NO_FATAL_FAILURE(
        SavePicture(art_ / "Sub" / "oak2.LSS", 20, 20, 0xFF808080u, IMAGE_FORMAT_BMP));
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    g_scriptRan = false;
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    g_script = nullptr;
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
  }
  INT_PTR Run(std::function<void(HWND)> script) {
    g_script = std::move(script);
    SetTimer(nullptr, 0, 0, &RunScript);
    CClipartBrowser browser(nullptr);
    const INT_PTR result = browser.DoModal();
    chosen_ = browser.GetChosenFile();
    return result;
  }
  // Types the folder and presses Enter, which shows it.
  static void ShowFolder(HWND dialog, const fs::path& folder) {
    Type(dialog, kBrowserFolder, folder.string().c_str());
    QTest::keyClick(Widget(dialog, kBrowserFolder), Qt::Key_Return);
    Pump();
  }
  // A click on the item's thumbnail.
  static void ClickItem(CImageBrowserList& list, int item) {
    const RECT cell = list.GetItemRect(item);
    QWidget* widget = ScriptedInputWidget(list.GetHwnd());
    ASSERT_NE(widget, nullptr);
    const POINT at{(cell.left + cell.right) / 2, cell.top + 20};
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      ScriptedInputPoint(list.GetHwnd(), at));
    Pump();
  }
  static int ItemNamed(CImageBrowserList& list, const std::string& name) {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i) == name) return i;
    return -1;
  }

  fs::path root_;
  fs::path art_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::string chosen_;
  std::unique_ptr<CFrameWnd> frame_;
};

// A scan reports each recognised file once with its kind: a layout under
// its snapshot's path, ".JPG" as a plain picture, a file of any letter case;
// the subfolder's files come first.
TEST_F(ClipartBrowserTest, AScanReportsEachRecognisedFileWithItsKind) {
  std::ofstream(art_ / "c.jpeg") << "no image";
  std::ofstream(art_ / "x.Eps") << "%!PS-Adobe-3.0 EPSF-3.0\n";
  CImageBrowserList::RegisterWindowClass();
  HWND parent = MakeTestParentWindow(600, 400);
  HWND window = CreateWindowEx(0, kImageBrowserListClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400,
                               parent, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  CBrowserFileType files;
  CImageBrowserList list;
  list.Attach(window);
  list.SetFileType(&files);
  list.SetFolder(art_.string());
  list.SetThumbnailSize(64);
  list.Rebuild("", true);

  struct Expected {
    const char* path;  // relative to the folder
    const char* kind;
  };
  const std::vector<Expected> expected = {{"Sub/oak2.LSS", ".LYT"}, {"Shop.LSS", ".LYT"},
                                          {"Oak.jpg", ""},          {"BIGOAK.BMP", ""},
                                          {"c.jpeg", ".JPG"},       {"x.Eps", ".EPS"}};
  ASSERT_EQ(files.GetCount(), static_cast<int>(expected.size()));
  ASSERT_EQ(list.GetItemCount(), files.GetCount());
  EXPECT_EQ(files.GetItemPath(0), (art_ / "Sub" / "oak2.LSS").string());
  auto indexOf = [&](const char* path) {
    for (int i = 0; i < files.GetCount(); ++i)
      if (files.GetItemPath(i) == (art_ / path).string()) return i;
    return -1;
  };
  for (const Expected& e : expected) {
    const int found = indexOf(e.path);
    ASSERT_GE(found, 0) << e.path;
    EXPECT_STREQ(files.GetItem(found)->GetKindExtension(), e.kind) << e.path;
  }
  const int shopIndex = indexOf("Shop.LSS");
  EXPECT_EQ(files.GetItem(shopIndex)->GetSourcePath(), (art_ / "Shop.lyt").string());

  // The snapshot and the pictures load at their own proportions; a text
  // file called ".jpeg" and an EPS without a preview stay unloaded.
  for (int i = 0; i < files.GetCount(); ++i) {
    CBrowserFileThumbnailData* item = files.GetItem(i);
    if (!item->IsLoaded()) item->Load();
    const bool picture = std::strcmp(item->GetKindExtension(), "") == 0 ||
                         std::strcmp(item->GetKindExtension(), ".LYT") == 0;
    EXPECT_EQ(item->IsLoaded(), picture) << item->GetPath();
  }
  auto* shop = dynamic_cast<CLYTData*>(files.GetItem(shopIndex));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetPicture().GetWidth(), 40);
  // The tall bitmap is shrunk to 64 pixels high, 32 wide.
  auto* big = dynamic_cast<CGBMData*>(files.GetItem(indexOf("BIGOAK.BMP")));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->GetPicture().GetWidth(), 32);
  EXPECT_EQ(big->GetPicture().GetHeight(), 64);

  // A new thumbnail size unloads every item.
  EXPECT_EQ(files.SetThumbnailSize(100), 6);
  for (int i = 0; i < files.GetCount(); ++i) EXPECT_FALSE(files.GetItem(i)->IsLoaded());
  DestroyWindow(parent);
}

// Layouts of each format show the picture they hold: an XML layout's
// thumbnail, a binary layout's own snapshot without a side file; one with
// no picture shows an empty cell, not a black one.
TEST_F(ClipartBrowserTest, LayoutsShowThePictureTheyHold) {
  const fs::path folder = root_ / "Layouts";
  fs::create_directories(folder);
  ASSERT_NO_FATAL_FAILURE(SavePicture(root_ / "thumb.bmp", 30, 10, 0xFFFFFF00u, IMAGE_FORMAT_BMP));
  std::ofstream(folder / "Sign.lm", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<layout>\r\n<graphics>\r\n</graphics>\r\n"
         "<thumbnail format=\"bmp\" encoding=\"hex\">\r\n<![CDATA[\r\n"
      << HexEncodeThumbnail(ReadFileToString((root_ / "thumb.bmp").string().c_str()))
      << "]]>\r\n</thumbnail>\r\n</layout>\r\n";
  // A binary layout with its snapshot in front: the BMP, then the data.
  const std::string layout = ReadFileToString(
      (fs::path(FixturesFolder()) / "../../data/samples/sample.lyt").string().c_str());
  ASSERT_NO_FATAL_FAILURE(SavePicture(root_ / "front.bmp", 12, 24, 0xFF00FF00u, IMAGE_FORMAT_BMP));
  std::ofstream(folder / "Front.lyt", std::ios::binary)
      << ReadFileToString((root_ / "front.bmp").string().c_str()) << layout;
  std::ofstream(folder / "Plain.lyt", std::ios::binary) << layout;

  CBrowserFileType files;
  std::vector<std::string> paths;
  ASSERT_EQ(files.CollectFiles(folder.string(), false, paths), 3);
  struct Expected {
    const char* name;
    int type;
    int width, height;  // 0: no picture
  };
  const Expected expected[] = {
      {"Sign.lm", 6, 30, 10}, {"Front.lyt", 4, 12, 24}, {"Plain.lyt", 4, 0, 0}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    const char* handedOn = nullptr;
    EXPECT_EQ(CBrowserFileType::TypeOfFile(e.name, &handedOn), e.type);
    const std::string path = (folder / e.name).string();
    const std::string itemPath =
        std::strcmp(handedOn, ".LSS") == 0 ? ChangeFileExtension(path.c_str(), ".LSS") : path;
    std::unique_ptr<CBrowserFileThumbnailData> item =
        CreateBrowserThumbnailData(e.type, itemPath, 64);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetSourcePath(), path);
    EXPECT_EQ(item->Load(), e.width > 0);
    auto* picture = dynamic_cast<CLYTData*>(item.get());
    ASSERT_NE(picture, nullptr);
    if (e.width > 0) {
      EXPECT_EQ(picture->GetPicture().GetWidth(), e.width);
      EXPECT_EQ(picture->GetPicture().GetHeight(), e.height);
    }
    // The cell drawn: the picture's colour in the middle, else white.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 80);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    item->Draw(dc, 8, 8);
    const COLORREF middle = GetPixel(dc, 40, 40);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    const COLORREF want = e.type == 6 ? RGB(255, 255, 0)
                          : e.width   ? RGB(0, 255, 0)
                                      : RGB(255, 255, 255);
    EXPECT_EQ(middle, want);
  }
}

// Every layout shipped in the data folder holds its picture: its cell in
// the clip-art browser shows the layout, not white.
TEST(ShippedLayoutsTest, EveryShippedLayoutHoldsAThumbnail) {
  int layouts = 0;
  for (const auto& entry : fs::recursive_directory_iterator(DefaultDataFolder())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".lm") continue;
    ++layouts;
    SCOPED_TRACE(entry.path().string());
    std::unique_ptr<CBrowserFileThumbnailData> item =
        CreateBrowserThumbnailData(6, entry.path().string(), 64);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Load());
    auto* picture = dynamic_cast<CLYTData*>(item.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->GetPicture().GetWidth(), 32);
    EXPECT_GE(picture->GetPicture().GetHeight(), 16);
  }
  EXPECT_GE(layouts, 3);
}

// Without settings the browser starts maximised on the data folder with
// 100-pixel thumbnails and an empty list, and keeps the defaults; Enter on
// a typed folder lists its files with their thumbnails.
TEST_F(ClipartBrowserTest, EnterListsTheTypedFolderWithThumbnails) {
  const INT_PTR result = Run([&](HWND dialog) {
    CImageBrowserList& list = CClipartBrowser::Current()->GetList();
    EXPECT_EQ(Text(dialog, kBrowserFolder), DefaultBrowserFolder());
    EXPECT_EQ(fs::path(DefaultBrowserFolder()), fs::path(std::getenv("LUMAFORM_DATA")) / "");
    EXPECT_EQ(Text(dialog, kBrowserImageSize), "100");
    EXPECT_EQ(IsDlgButtonChecked(dialog, kBrowserRecurse), BST_UNCHECKED);
    EXPECT_TRUE(IsZoomed(dialog));
    EXPECT_EQ(list.GetItemCount(), 0);
    ShowFolder(dialog, art_);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"BIGOAK.BMP", "Oak.jpg", "Shop.lyt"}));
    // What shows is drawn: the layout's cell is its red snapshot.
    UpdateWindow(list.GetHwnd());
    const int shop = ItemNamed(list, "Shop.lyt");
    ASSERT_GE(shop, 0);
    EXPECT_TRUE(list.IsRendered(shop));
    QWidget* widget = ScriptedInputWidget(list.GetHwnd());
    ASSERT_NE(widget, nullptr);
    const QImage shot = widget->grab().toImage();
    const RECT cell = list.GetItemRect(shop);
    const QPoint middle =
        ScriptedInputPoint(list.GetHwnd(), POINT{(cell.left + cell.right) / 2, cell.top + 50});
    EXPECT_EQ(shot.pixelColor(middle).rgb() & 0xFFFFFFu, 0xFF0000u);
    if (const char* shots = std::getenv("LUMAFORM_SCREENSHOTS"))
      ScriptedInputWidget(dialog)->grab().save(
          (fs::path(shots) / "clipart-browser.png").string().c_str());
    // With subfolders.
    Click(dialog, kBrowserRecurse);
    QTest::keyClick(Widget(dialog, kBrowserFolder), Qt::Key_Return);
    Pump();
    EXPECT_EQ(list.GetItemCount(), 4);
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(g_scriptRan);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(store_.GetString("BrowserPath", ""), art_.string());
  EXPECT_EQ(store_.GetIntDefault("m_nBrowserImageSize", -1), 100);
  EXPECT_EQ(store_.GetIntDefault("_nMaxBrowserPreviewFileSize", -1), 100000);
  EXPECT_EQ(store_.GetIntDefault("BrowserRecurseDirs", -1), 1);
  EXPECT_EQ(store_.GetIntDefault("BrowserMaximized", -1), 1);
}

// The filter applies half a second after the last keystroke, to the name
// without its extension, in any letter case.
TEST_F(ClipartBrowserTest, TheFilterAppliesOnceItHasSettled) {
  Run([&](HWND dialog) {
    CImageBrowserList& list = CClipartBrowser::Current()->GetList();
    ShowFolder(dialog, art_);
    ASSERT_EQ(list.GetItemCount(), 3);
    Type(dialog, kBrowserFilter, "oak");
    Wait(200);
    EXPECT_EQ(list.GetItemCount(), 3) << "applied before it settled";
    Wait(700);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"BIGOAK.BMP", "Oak.jpg"}));
    EXPECT_EQ(list.GetFilter(), "OAK");
    // "jpg" is only in an extension.
    Type(dialog, kBrowserFilter, "jpg");
    Wait(900);
    EXPECT_EQ(list.GetItemCount(), 0);
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(g_scriptRan);
}

TEST_F(ClipartBrowserTest, GoingUpWalksToTheParentFolder) {
  struct Case {
    const char* from;
    const char* up;
  };
  for (const Case& c : {Case{"C:\\Art\\Logos\\", "C:\\Art\\"}, Case{"C:\\Art\\", "C:\\"},
                        Case{"C:\\", ""}, Case{"/srv/art/", "/srv/"}})
    EXPECT_EQ(CClipartBrowser::ParentFolder(c.from), c.up) << c.from;
  Run([&](HWND dialog) {
    ShowFolder(dialog, art_ / "Sub");
    EXPECT_EQ(CClipartBrowser::Current()->GetList().GetItemCount(), 1);
    Click(dialog, kBrowserUp);
    Pump();
    EXPECT_EQ(fs::path(Text(dialog, kBrowserFolder)), fs::path(art_.string() + "/"));
    EXPECT_EQ(CClipartBrowser::Current()->GetList().GetItemCount(), 3);
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(g_scriptRan);
}

// The folder pane beside the thumbnails: a double-click on a subfolder lists
// it, ".." goes back up; the splitter between the two shares their width
// and the pane keeps its width when the dialog is resized.
TEST_F(ClipartBrowserTest, TheFolderPaneWalksFoldersAndTheSplitterSharesTheWidth) {
  Run([&](HWND dialog) {
    CClipartBrowser& browser = *CClipartBrowser::Current();
    ShowFolder(dialog, art_);
    ASSERT_EQ(browser.GetFolderRows(), (std::vector<std::string>{"..", "Sub"}));
    auto* folders = qobject_cast<QListWidget*>(Widget(dialog, kBrowserFolders));
    ASSERT_NE(folders, nullptr);
    auto open = [&](int row) {
      QWidget* rows = folders->viewport();
      const QPoint at = folders->visualItemRect(folders->item(row)).center();
      QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, at);
      Pump();
    };
    open(1);
    EXPECT_EQ(fs::path(Text(dialog, kBrowserFolder)), fs::path(art_.string() + "/Sub/"));
    EXPECT_EQ(Names(browser.GetList()), (std::vector<std::string>{"oak2.lyt"}));
    EXPECT_EQ(browser.GetFolderRows(), (std::vector<std::string>{".."}));
    open(0);
    EXPECT_EQ(fs::path(Text(dialog, kBrowserFolder)), fs::path(art_.string() + "/"));
    EXPECT_EQ(browser.GetList().GetItemCount(), 3);

    auto rect = [&](int id) { return GetChildRect(dialog, GetDlgItem(dialog, id)); };
    const RECT pane = rect(kBrowserFolders);
    const RECT list = rect(kBrowserList);
    EXPECT_EQ(rect(kBrowserSplitter).left, pane.right);
    EXPECT_EQ(rect(kBrowserSplitter).right, list.left);
    // Dragged 100 pixels to the right.
    HWND splitter = GetDlgItem(dialog, kBrowserSplitter);
    SendMessage(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 10));
    SendMessage(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 10));
    SendMessage(splitter, WM_LBUTTONUP, 0, MAKELPARAM(103, 10));
    EXPECT_EQ(rect(kBrowserFolders).right - rect(kBrowserFolders).left,
              pane.right - pane.left + 100);
    EXPECT_EQ(rect(kBrowserList).left, list.left + 100);
    EXPECT_EQ(rect(kBrowserList).right, list.right);
    // Resized: the pane keeps its new width, the list takes the change.
    ShowWindow(dialog, SW_RESTORE);
    MoveWindow(dialog, 0, 0, 800, 600, TRUE);
    Pump();
    EXPECT_EQ(rect(kBrowserFolders).right - rect(kBrowserFolders).left,
              pane.right - pane.left + 100);
    EXPECT_EQ(rect(kBrowserSplitter).right, rect(kBrowserList).left);
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(g_scriptRan);
}

// Browse (the view's command 23107): a click on the layout's thumbnail and
// Open close the browser and open the layout itself.
TEST_F(ClipartBrowserTest, APickedLayoutOpensThroughBrowse) {
  CLayoutView* view = nullptr;
  ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view, 640, 400));
  Pump();
  g_script = [&](HWND dialog) {
    CImageBrowserList& list = CClipartBrowser::Current()->GetList();
    ShowFolder(dialog, art_);
    const int shop = ItemNamed(list, "Shop.lyt");
    ASSERT_GE(shop, 0);
    ClickItem(list, shop);
    EXPECT_EQ(list.GetSelectedItems(), std::vector<int>{shop});
    Click(dialog, kBrowserOpen);
  };
  SetTimer(nullptr, 0, 0, &RunScript);
  EXPECT_EQ(view->GetEditor().OnBrowse(), 1);
  EXPECT_TRUE(g_scriptRan);
  EXPECT_EQ(view->GetEditor().GetWindowPath(), (art_ / "Shop.lyt").string());
  EXPECT_GT(view->GetEditor().GetGraphicCount(), 0);
}

// The pictures a thumbnail takes from inside a file: the TIFF preview of a
// DOS EPS binary file and the Exif thumbnail of a JPEG file.
TEST(BrowserThumbnailSources, EmbeddedPreviewsAreFoundAndDamagedOnesRefused) {
  auto le32 = [](std::uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return s;
  };
  const std::string tiff = "II*\0tiff-bytes";
  const std::string eps = le32(0xC6D3D0C5u) + le32(30) + le32(4) + le32(0) + le32(0) + le32(34) +
                          le32(static_cast<std::uint32_t>(tiff.size())) + "\xFF\xFF" + "%!PS" +
                          tiff;
  EXPECT_EQ(CEPSData::TiffPreview(eps), tiff);
  EXPECT_EQ(CEPSData::TiffPreview(eps.substr(0, eps.size() - 1)), "");
  EXPECT_EQ(CEPSData::TiffPreview("%!PS-Adobe-3.0 EPSF-3.0\n" + std::string(20, ' ')), "");

  // A JPEG whose Exif block (big-endian) names a 5-byte thumbnail in its
  // second directory.
  auto be16 = [](unsigned v) {
    return std::string{static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto be32 = [&](std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); };
  auto entry = [&](unsigned tag, std::uint32_t value) {
    return be16(tag) + be16(4) + be32(1) + be32(value);
  };
  const std::string stamp = "STAMP";
  std::string block = "MM" + be16(42) + be32(8);
  block += be16(0) + be32(14);  // an empty first directory, then the second
  block += be16(2) + entry(0x0201, 44) + entry(0x0202, 5) + be32(0);
  block += stamp;
  const std::string app1 = std::string("Exif\0\0", 6) + block;
  const std::string jpeg = "\xFF\xD8" + std::string("\xFF\xE1") +
                           be16(static_cast<unsigned>(app1.size() + 2)) + app1 + "\xFF\xDA";
  EXPECT_EQ(ExifThumbnail(jpeg), stamp);
  std::string damaged = jpeg;
  damaged[12 + 24] = '\x7F';  // the thumbnail's offset far beyond the block
  EXPECT_EQ(ExifThumbnail(damaged), "");
  EXPECT_EQ(ExifThumbnail("\xFF\xD8\xFF\xDA"), "");
}

}  // namespace
