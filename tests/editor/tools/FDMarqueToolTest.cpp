// The Font Divinor over a photographed sign in the main frame: the sample
// made at start for a single letter, boxes drawn with the mouse shrinking
// to the ink, the characters a sample takes, a click that makes no sample,
// the search refused without a character; then the progress window's Stop,
// its list and Close, and a double-click that ends the search, each
// placing the letters in the font chosen over the samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/BitmapCropTool.h"
#include "editor/tools/FDMarqueTool.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/LayerList.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "core/dialogs/DialogHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/OwnDataFolder.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextEngine.h"
#include "text/fonts/FontDivinor.h"
#include "text/fonts/FontManager.h"
#include "ui/dialogs/fonts/FDProgressDlg.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/fonts/FontDivinorPropBar.h"

namespace {

namespace fs = std::filesystem;

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

constexpr int kWidth = 160, kHeight = 80;

// Letters of a font drawn black on white, 50 pixels high, the first at
// column 10 and each next 70 pixels on; the ink boxes (top-down, right and
// bottom exclusive) in boxes.
CLeadBitmap* Sign(const char* font, const std::string& letters, std::vector<RECT>* boxes) {
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  EXPECT_EQ(bitmap->Create(kWidth, kHeight, 32), LEAD_SUCCESS);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) bitmap->SetPixel(x, y, 0xFFFFFFFFu);
  int left = 10;
  for (char c : letters) {
    CLetterSample glyph;
    EXPECT_TRUE(glyph.RenderChar(font, static_cast<unsigned char>(c)));
    glyph.TrimToInk();
    glyph.ScaleToHeight(50);
    RECT box{kWidth, kHeight, 0, 0};
    for (int y = 0; y < glyph.GetHeight(); ++y)
      for (int x = 0; x < glyph.GetWidth(); ++x)
        if ((glyph.GetPixel(x, y) & 0xFFFFFF) < 0x808080) {
          bitmap->SetPixel(left + x, 15 + y, 0xFF000000u);
          box.left = std::min<LONG>(box.left, left + x);
          box.top = std::min<LONG>(box.top, 15 + y);
          box.right = std::max<LONG>(box.right, left + x + 1);
          box.bottom = std::max<LONG>(box.bottom, 15 + y + 1);
        }
    if (boxes) boxes->push_back(box);
    left += 70;
  }
  return bitmap;
}

class FDMarqueToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    ASSERT_TRUE(UseTestFontConfiguration());
    // The category combo reads the data folder's category file.
    data_ = std::make_unique<OwnDataFolderScope>("fd-marquee");
    root_ = fs::path(TempPath("fd-marquee"));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Fonts");
    for (const char* font : {"HELVM.FNT", "SERIFM.FNT"})
      fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / font, root_ / "Fonts" / font);
    // Two more: each font's letters under another title.
    for (const auto& [from, to, title] :
         {std::tuple<const char*, const char*, std::string>{"SERIFM.FNT", "SERIFTWN.FNT",
                                                            "Serif Twin"},
          {"HELVM.FNT", "SANSTWIN.FNT", "Sans Twin"}}) {
      std::string bytes = ReadBytes((root_ / "Fonts" / from).string());
      std::fill(bytes.begin() + 18, bytes.begin() + 58, '\0');
      std::copy(title.begin(), title.end(), bytes.begin() + 18);
      std::ofstream(root_ / "Fonts" / to, std::ios::binary) << bytes;
    }
    std::ofstream(data_->Path() / "FONTCAT.INI")
        << "[General]\nFontCatagories=Shop|\n[FontCat-Shop]\nHELVM.FNT=1\nSERIFM.FNT=1\n"
           "SERIFTWN.FNT=1\nSANSTWIN.FNT=1\n";
    fonts_ = std::make_unique<CFontManager>(data_->Path().string(), (root_ / "Fonts").string());
    fonts_->Reload(0);
    CTextEngine::Instance().SetFontManager(fonts_.get());
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallBitmapTools();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1123));
    HookBarRequests(*frame_, *bar_);
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    Editor().m_PageWidth = 20;
    Editor().m_PageHeight = 20;
  }
  void TearDown() override {
    if (CFDProgressDlg* open = CFDProgressDlg::GetOpen()) DestroyWindow(open->GetHwnd());
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    UnhookBarRequests();
    frame_.reset();
    Pump();
    MessageBoxScript::Clear();
    CTextEngine::Instance().SetFontManager(nullptr);
    CurrentSettingsStore = saved_;
    fs::remove_all(root_);
    data_.reset();
  }
  // The sign as a bitmap part, 4 x 2 inches at (2, 2), selected.
  CGraphic* AddSign(const std::string& letters, const char* font = "HELVM.FNT") {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("sign.png");
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    boxes_.clear();
    part->Blender->SetBitmap(Sign(font, letters, &boxes_));
    part->SetBitmapDimensions(4, 2, true, false);
    part->Translate(2 - part->Org.x, 2 - part->Org.y, 0);
    part->Update(0, 0);
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(part);
    Editor().m_pHistory->Clear();
    Pump();
    return part;
  }
  CFDMarqueTool* StartTool() {
    Editor().DispatchLayoutCommand(nullptr, kCmdFontDivinor, 0);
    Pump();
    bar_->OnInitialUpdate();
    return dynamic_cast<CFDMarqueTool*>(Editor().GetTool());
  }
  // The window point of an image pixel corner (top-down).
  LPARAM At(int column, int row) {
    const POINT p = Editor().RealToWindow(FPOINT(2 + 4.0f * column / kWidth, 4 - 2.0f * row / kHeight));
    return MAKELPARAM(p.x, p.y);
  }
  void Drag(LPARAM from, LPARAM to) {
    HWND work = Editor().GetWorkWindow();
    SendMessage(work, WM_LBUTTONDOWN, MK_LBUTTON, from);
    SendMessage(work, WM_MOUSEMOVE, MK_LBUTTON, to);
    SendMessage(work, WM_LBUTTONUP, 0, to);
    Pump();
  }
  void Type(char c) {
    SendMessage(Editor().GetWorkWindow(), WM_CHAR, static_cast<unsigned char>(c), 0);
    Pump();
  }
  // Boxes each letter loosely and types it.
  void BoxLetters(const std::string& letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const RECT& b = boxes_[i];
      Drag(At(b.left - 5, b.top - 5), At(b.right + 5, b.bottom + 5));
      Type(letters[i]);
    }
  }
  // The texts placed over the sign, in order.
  std::vector<CGraphic*> Placed() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (!g->GetLeadBitmap()) out.push_back(g);
    return out;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<OwnDataFolderScope> data_;
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CFontDivinorPropBar* bar_ = nullptr;
  std::vector<RECT> boxes_;
};

}  // namespace

TEST_F(FDMarqueToolTest, ASingleLetterIsSampledAtStartAndBoxesShrinkToTheInk) {
  // One letter: a sample over its ink at once.
  CGraphic* one = AddSign("A");
  CFDMarqueTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetImage(), one);
  ASSERT_EQ(tool->Samples().size(), 1u);
  const RECT ink = tool->Samples()[0]->pixels;
  EXPECT_EQ(ink.left, boxes_[0].left);
  EXPECT_EQ(ink.top, boxes_[0].top);
  EXPECT_EQ(ink.right, boxes_[0].right);
  EXPECT_EQ(ink.bottom, boxes_[0].bottom);
  EXPECT_NE(tool->GetHint().find("FONT DIVINOR: Draw a box"), std::string::npos);
  Editor().ResetEditTool(true);
  Pump();
  Editor().DeletePart(one, false, false, false, false);

  // Two letters: none at start; a loose box shrinks to the letter.
  AddSign("AR");
  tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->Samples().empty());
  const RECT& r = boxes_[1];
  Drag(At(r.left - 6, r.top - 4), At(r.right + 8, r.bottom + 3));
  ASSERT_EQ(tool->Samples().size(), 1u);
  const RECT got = tool->Samples()[0]->pixels;
  EXPECT_EQ(got.left, r.left);
  EXPECT_EQ(got.top, r.top);
  EXPECT_EQ(got.right, r.right);
  EXPECT_EQ(got.bottom, r.bottom);

  // A click without a drag makes no sample.
  Drag(At(5, 5), At(5, 5));
  EXPECT_EQ(tool->Samples().size(), 1u);
}

TEST_F(FDMarqueToolTest, TheCharacterTakesLettersAndSymbolsAndTheSearchWantsOne) {
  AddSign("A");
  CFDMarqueTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->Samples().size(), 1u);
  const CMarqueeSample& sample = *tool->Samples()[0];
  // Enter without a character: a beep, the hint, no search.
  const unsigned beeps = GetMessageBeepCount();
  Type('\r');
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  EXPECT_EQ(tool->GetHint(), "FONT DIVINOR: You must type a letter first.");
  EXPECT_EQ(CFDProgressDlg::GetOpen(), nullptr);
  struct Case {
    char key;
    int character;
  };
  for (const Case& c : {Case{'?', '?'}, Case{'~', '?'}, Case{'g', 'g'}, Case{'7', '7'}}) {
    Type(c.key);
    EXPECT_EQ(sample.character, c.character) << c.key;
  }
  EXPECT_EQ(bar_->GetLetter(), '7');
}

TEST_F(FDMarqueToolTest, StopKeepsTheBestFontAndCloseSetsTheLettersInIt) {
  store_.SetString("sFDFontCat", "Shop");
  AddSign("AR");
  CFDMarqueTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(bar_->GetCategory(), "Shop");
  BoxLetters("AR");
  ASSERT_EQ(tool->Samples().size(), 2u);
  // A speed factor typed as 100 is stored and used.
  store_.SetFloat("FDSpeedFactor", 50);
  bar_->ShowItemValue(kFdSpeed, 100, 1, 0, 0, 0);
  Type('\r');
  EXPECT_FLOAT_EQ(store_.GetFloat(nullptr, "FDSpeedFactor", "0"), 100);
  CFDProgressDlg* dialog = CFDProgressDlg::GetOpen();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsRunning());
  EXPECT_EQ(GetDlgItemString(dialog->GetHwnd(), kFdpButton), "Close");
  EXPECT_EQ(dialog->GetChosenFont(), "HELVM.FNT");
  EXPECT_EQ(Editor().GetTool() == tool, false) << "the tool ended";
  Pump();
  // The second match chosen in the list, then Close.
  HWND list = GetDlgItem(dialog->GetHwnd(), kFdpMatches);
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SendMessage(dialog->GetHwnd(), WM_COMMAND, MAKEWPARAM(kFdpMatches, LBN_SELCHANGE),
              reinterpret_cast<LPARAM>(list));
  const std::string second = bar_->GetFontName();
  EXPECT_NE(second, "HELVM.FNT");
  EXPECT_FALSE(second.empty());
  SendMessage(dialog->GetHwnd(), WM_COMMAND, MAKEWPARAM(kFdpButton, BN_CLICKED), 0);
  Pump();
  EXPECT_EQ(CFDProgressDlg::GetOpen(), nullptr);
  const std::vector<CGraphic*> placed = Placed();
  ASSERT_EQ(placed.size(), 2u);
  // Each letter in that font over its sample, as tall as its ink.
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    const FRECT bounds = placed[i]->GetRotatedBounds();
    const float left = 2 + 4.0f * boxes_[i].left / kWidth;
    const float height = 2.0f * (boxes_[i].bottom - boxes_[i].top) / kHeight;
    EXPECT_NEAR(bounds.left, left, 0.1f);
    EXPECT_NEAR(bounds.top - bounds.bottom, height, 0.1f);
    EXPECT_EQ(placed[i]->GetStrokeColor().ToCOLORREF(), RGB(255, 185, 2));
    // A line of that colour, not the view's plain outline of a letter.
    EXPECT_TRUE(placed[i]->IsStroked(false));
  }
}

TEST_F(FDMarqueToolTest, TheEngineStopsOnTheWindowsStopAndEndsOnADoubleClick) {
  AddSign("A", "SERIFM.FNT");
  CFDMarqueTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->Samples().size(), 1u);
  std::vector<CGraphic*> graphics = {tool->Samples()[0]->letter.get()};

  // Stop pressed before the first font's check: the search ends there with
  // what it had, and the window stays with "Close".
  CFDProgressDlg* dialog = CFDProgressDlg::Open(nullptr);
  ASSERT_NE(dialog, nullptr);
  PostMessage(dialog->GetHwnd(), WM_COMMAND, MAKEWPARAM(kFdpButton, BN_CLICKED), 0);
  std::vector<float> ratios;
  EXPECT_EQ(FindMatchingFont(graphics, "A", 80, ratios, "Shop", false, dialog), "");
  EXPECT_EQ(CFDProgressDlg::GetOpen(), dialog);
  EXPECT_EQ(GetDlgItemString(dialog->GetHwnd(), kFdpButton), "Close");
  DestroyWindow(dialog->GetHwnd());

  // A double-click on the third match while the search runs ends it: the
  // window goes and the bar is asked to place the samples in that font.
  dialog = CFDProgressDlg::Open(nullptr);
  ASSERT_NE(dialog, nullptr);
  bar_->addSamples = false;
  // The double-click comes once the list shows a match.
  static HWND s_dialog = nullptr;
  s_dialog = dialog->GetHwnd();
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m != WM_USER + 7) return DefWindowProc(w, m, wp, lp);
    HWND list = GetDlgItem(s_dialog, kFdpMatches);
    if (SendMessage(list, LB_GETCOUNT, 0, 0) < 3) {
      PostMessage(w, m, 0, 0);
      return 0;
    }
    SendMessage(list, LB_SETCURSEL, 2, 0);
    SendMessage(s_dialog, WM_COMMAND, MAKEWPARAM(kFdpMatches, LBN_DBLCLK),
                reinterpret_cast<LPARAM>(list));
    return 0;
  };
  wc.lpszClassName = "FDDoubleClicker";
  RegisterClass(&wc);
  HWND clicker = CreateWindowEx(0, "FDDoubleClicker", "", 0, 0, 0, 1, 1, nullptr, nullptr,
                                nullptr, nullptr);
  PostMessage(clicker, WM_USER + 7, 0, 0);
  const std::string font = FindMatchingFont(graphics, "A", 80, ratios, "Shop", false, dialog);
  DestroyWindow(clicker);
  EXPECT_EQ(CFDProgressDlg::GetOpen(), nullptr);
  EXPECT_TRUE(bar_->addSamples);
  // The third match: a sans serif, behind the sample's two serifs.
  EXPECT_TRUE(font == "HELVM.FNT" || font == "SANSTWIN.FNT") << font;
  EXPECT_EQ(bar_->GetFontName(), font);
}
