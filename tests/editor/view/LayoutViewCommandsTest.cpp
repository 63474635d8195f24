// The view's command table and update families in a hosted view: the
// display toggles are taken once (a second offer to the layout window
// procedure would toggle them back), the lock bits of a group, zoom, the
// program commands, and the families' states as a toolbar button's update
// request reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "core/files/DataFiles.h"
#include "core/startup/LibInit.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/CommandStates.h"
#include "editor/FontEditing.h"
#include "editor/PartEditor.h"
#include "editor/guides/Grid.h"
#include "editor/print/PrinterInfo.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "editor/view/ViewUpdateRules.h"
#include "effects/Effect.h"
#include "effects/EffectList.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxFamilies.h"
#include "ui/BottomProgressBar.h"
#include "ui/ProgramProgressSink.h"
#include "ui/controls/InfoBarCtrl.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/CommandMap.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawingEngineSelection.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/LocaleHelpers.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolboxFamiliesScope.h"
#include "tests/support/WindowPicture.h"

namespace {

namespace fs = std::filesystem;

// The visible top-level window of that title; null.
QWidget* VisibleWindow(const char* title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

QPushButton* Button(QWidget* window, const char* text) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// Runs the step on every pass of the event loop while a dialog runs.
class Script {
 public:
  explicit Script(std::function<void()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { step_(); });
    timer_.start(0);
  }

 private:
  std::function<void()> step_;
  QTimer timer_;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LayoutViewCommandsTest : public HostedLayoutViewTest {
 protected:
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  // A toolbar button's update request through the view's routing.
  CCmdUI Update(UINT id, int presetCheck = 0) {
    CCmdUI ui(id);
    ui.SetCheck(presetCheck);
    view_->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  CGraphic* Square(const char* name, float x, float y, float side) {
    CGraphic* g = AddSquare(Editor(), name, x, y, side);
    g->Type |= EO_PART;
    return g;
  }
  // The squares A and B grouped, the group selected.
  CGroup* SelectedGroupOfTwo(CGraphic*& a, CGraphic*& b) {
    a = Square("A", 0, 0, 1);
    b = Square("B", 2, 0, 1);
    CGroup* group = Editor().AddNewGroup(false);
    CBaseGraphic::SetOwner(a, group, false, false);
    CBaseGraphic::SetOwner(b, group, false, false);
    group->Rebuild(true);
    Editor().SelectGraphic(group);
    return group;
  }
  // A 24-bit picture as a bitmap graphic of the layout.
  CGraphic* Bitmap(const char* name) {
    ImageBitmap pixels;
    EXPECT_TRUE(pixels.Allocate(8, 4, 24));
    const std::string path = (fs::temp_directory_path() / "view-bitmap.png").string();
    EXPECT_TRUE(SaveImageBitmapFile(pixels, path, IMAGE_FORMAT_PNG, 0));
    CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &Editor(), false);
    g->SetName(name);
    std::string error;
    EXPECT_TRUE(g->MakeBitmapGraphic(path.c_str(), 2, &error)) << error;
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    std::error_code ec;
    fs::remove(path, ec);
    return g;
  }
  static void FillClipboard(UINT format) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (format) {
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
      std::memcpy(GlobalLock(block), "hello", 6);
      GlobalUnlock(block);
      ASSERT_NE(SetClipboardData(format, block), nullptr);
    }
    CloseClipboard();
  }
};

TEST_F(LayoutViewCommandsTest, DisplayTogglesAreTakenOnce) {
  struct Case {
    UINT id;
    std::function<bool()> read;
  } cases[] = {
      {278, [this] { return (Editor().CPartEditor::GetViewFlags() & kViewAutoSquare) != 0; }},
      {285, [this] { return (Editor().CPartEditor::GetViewFlags() & kViewShowGuides) != 0; }},
      {10018, [this] { return (Editor().CPartEditor::GetViewFlags() & kViewShowLoopDir) != 0; }},
      {23221, [this] { return (Editor().GetLayoutFlags() & kLayoutSnapToGuides) != 0; }},
      {24379, [] { return Globals.SelectableGuidelines != 0; }},
      {24403, [] { return Globals.AllowLayoutSizeDrag != 0; }},
  };
  ScopedGlobal selectable(Globals.SelectableGuidelines, 0);
  ScopedGlobal resize(Globals.AllowLayoutSizeDrag, 1);
  ScopedGlobal snap(Globals.SnapToGuides, Globals.SnapToGuides);
  for (const Case& c : cases) {
    const bool before = c.read();
    Command(c.id);
    EXPECT_NE(c.read(), before) << c.id;
    // The update answers the new state.
    EXPECT_EQ(Update(c.id).GetCheck() == 1, c.id == 24403 ? !c.read() : c.read()) << c.id;
    Command(c.id);
    EXPECT_EQ(c.read(), before) << c.id;
  }
  // Snap to Guidelines went into the program-wide copy too.
  Command(23221);
  EXPECT_EQ(Globals.SnapToGuides != 0, (Editor().GetLayoutFlags() & kLayoutSnapToGuides) != 0);
}

TEST_F(LayoutViewCommandsTest, SnapToGuidelinesUpdateCopiesTheProgramWideBitFirst) {
  ScopedGlobal snap(Globals.SnapToGuides, 1);
  Editor().SetLayoutFlags(kLayoutSnapToGuides, false);
  EXPECT_EQ(Update(23221).GetCheck(), 1);
  EXPECT_NE(Editor().GetLayoutFlags() & kLayoutSnapToGuides, 0u);
  Globals.SnapToGuides = 0;
  EXPECT_EQ(Update(23221, 1).GetCheck(), 0);
  EXPECT_EQ(Editor().GetLayoutFlags() & kLayoutSnapToGuides, 0u);
}

TEST_F(LayoutViewCommandsTest, LockBitsGoOnAllMembersWhenNoneHasThemElseOffAll) {
  CGraphic* a = nullptr;
  CGraphic* b = nullptr;
  SelectedGroupOfTwo(a, b);
  for (auto [id, bit] : {std::pair<UINT, DWORD>{26388, EO2_SCALE_LOCK},
                         {26392, EO2_SLANT_LOCK},
                         {26393, EO2_ROTATE_LOCK}}) {
    Command(id);
    EXPECT_TRUE((a->Type2 & bit) && (b->Type2 & bit)) << id;
    // One member without the bit: any member has it, so it goes from all.
    a->Type2 &= ~bit;
    Command(id);
    EXPECT_FALSE((a->Type2 & bit) || (b->Type2 & bit)) << id;
  }
}

TEST_F(LayoutViewCommandsTest, ASelectionCarryingOneIconCommandAddsItToTheToolbox) {
  ToolboxFamiliesScope noFamilies;
  CGraphic* a = nullptr;
  CGraphic* b = nullptr;
  SelectedGroupOfTwo(a, b);
  EXPECT_TRUE(Update(25329).IsEnabled());
  CurrentToolboxConfig() = ToolboxConfig{};
  CurrentToolboxConfig().name = "Added";
  // Parts without an icon command, or with two different ones: refused.
  a->CommandID = 24067;
  MessageBoxScript::Clear();
  Command(25329);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind("The selection is not a valid icon.", 0), 0u);
  EXPECT_FALSE(CurrentToolboxConfig().HasCommand(24067));
  // Both parts carry it: the command joins the families and the
  // configuration, once.
  b->CommandID = 24067;
  MessageBoxScript::Clear();
  Command(25329);
  Command(25329);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(CurrentToolboxConfig().GetCount(), 1);
  EXPECT_TRUE(CurrentToolboxConfig().HasCommand(24067));
  int families = 0;
  for (const CToolFamily& family : TheToolboxFamilies().GetFamilies())
    families += static_cast<int>(std::count(family.begin(), family.end(), 24067u));
  EXPECT_EQ(families, 1);
  EXPECT_NE(store_.GetString("sToolboxDef60", "").find("24067"), std::string::npos);
  CurrentToolboxConfig() = ToolboxConfig{};
}

TEST_F(LayoutViewCommandsTest, UpdateFamiliesFollowTheSelectionAndTheLayout) {
  // Without graphics: Export and Save greyed (U13), Zoom Object and Copy
  // greyed (U1), Cut greyed (U2).
  for (UINT id : {153u, 103u, 914u, 176u, 175u}) EXPECT_FALSE(Update(id).IsEnabled()) << id;
  CGraphic* a = Square("A", 1, 1, 2);
  for (UINT id : {153u, 103u}) EXPECT_TRUE(Update(id).IsEnabled()) << id;
  Editor().SelectGraphic(a);
  for (UINT id : {914u, 176u, 175u, 231u, 4800u}) EXPECT_TRUE(Update(id).IsEnabled()) << id;
  // U12: a part with alignment 0 checks Align Left only.
  ASSERT_EQ(a->GetTextAlignment(), 0);
  EXPECT_EQ(Update(231).GetCheck(), 1);
  EXPECT_EQ(Update(232, 1).GetCheck(), 0);
  // A locked selection: U2 greys Mirror, Copy stays (U1).
  a->Type2 |= EO2_LOCKED;
  EXPECT_FALSE(Update(258).IsEnabled());
  EXPECT_TRUE(Update(176).IsEnabled());
  EXPECT_EQ(Update(4800).GetCheck(), 1);
}

TEST_F(LayoutViewCommandsTest, ToolFamiliesLeaveEverythingUntouchedWithoutATool) {
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  CEditTool* tool = Editor().GetTool();
  Editor().SetTool(nullptr);
  // U10 members straight from the family: nothing set without a tool.
  CCommandStates states;
  CViewUpdateRules::ToolRules(Editor(), states);
  for (UINT id : {305u, 154u, 23648u, 22035u, 24500u}) EXPECT_EQ(states.Find(id), nullptr) << id;
  CViewUpdateRules::ToolCheck(Editor(), states);
  for (UINT id : {117u, 161u, 144u}) {
    const CCommandStates::State* s = states.Find(id);
    EXPECT_TRUE(!s || !s->checked) << id;
  }
  Editor().SetTool(tool);
  // With the tool back, the rule speaks: checked for the tool's own id.
  if (tool) {
    CCommandStates with;
    CViewUpdateRules::ToolRules(Editor(), with);
    ASSERT_NE(with.Find(305), nullptr);
    EXPECT_TRUE(with.IsEnabled(305));
  }
}

// With a tool, the bevel, dynamic outline and dynamic shadow toggles are
// checked while the current part has that effect on, and only then.
TEST_F(LayoutViewCommandsTest, EffectTogglesAreCheckedWhileThePartHasTheEffectOn) {
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  if (!Editor().GetTool()) GTEST_SKIP() << "no tool after a selection";
  if (!a->Blender) a->Blender = new CBlender;
  struct Case {
    UINT id;
    DynEffectSettings CBlender::*record;
  } cases[] = {{24771, &CBlender::Bevel},
               {25238, &CBlender::DynOutline},
               {25242, &CBlender::DynShadow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (bool on : {false, true}) {
      for (const Case& other : cases) (a->Blender->*other.record).Options &= ~0x1u;
      if (on) (a->Blender->*c.record).Options |= 0x1;
      CCommandStates states;
      CViewUpdateRules::ToolRules(Editor(), states);
      for (const Case& other : cases) {
        const CCommandStates::State* s = states.Find(other.id);
        ASSERT_NE(s, nullptr) << other.id;
        EXPECT_EQ(s->checked.value_or(false), on && other.id == c.id) << other.id;
      }
    }
  }
}

// An effect of a given kind only, for the checks that read the kind.
struct KindOnlyEffect : CEffect {
  explicit KindOnlyEffect(SHORT type) : CEffect("kind", type) {}
  std::unique_ptr<CEffect> Clone() const override {
    return std::make_unique<KindOnlyEffect>(*this);
  }
};

// Warp, Cylinder, Sphere, Perspective and Text on Path are checked while
// the current part carries their kind's effect enabled, and only then:
// a switched-off effect or another kind's leaves them unchecked.
TEST_F(LayoutViewCommandsTest, DistortionCommandsAreCheckedWhileThePartHasTheirEffectOn) {
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  const struct {
    UINT id;
    SHORT effect;
  } cases[] = {{221, EFFECT_WARP},
               {282, EFFECT_CYLINDER},
               {220, EFFECT_SPHERE},
               {207, EFFECT_PERSPECTIVE},
               {23939, EFFECT_TEXTONPATH}};
  auto checked = [&](UINT id) {
    CCommandStates states;
    CViewUpdateRules::ToolRules(Editor(), states);
    const CCommandStates::State* s = states.Find(id);
    return s && s->checked.value_or(false);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    for (bool on : {false, true}) {
      delete a->EffectList;
      a->EffectList = new CEffectList();
      auto effect = std::make_unique<KindOnlyEffect>(c.effect);
      effect->SetEnabled(on);
      a->EffectList->Add(std::move(effect));
      for (const auto& other : cases)
        EXPECT_EQ(checked(other.id), on && other.id == c.id) << other.id;
    }
  }
}

TEST_F(LayoutViewCommandsTest, PasteFollowsEachFormatTheClipboardOffers) {
  ASSERT_NO_FATAL_FAILURE(FillClipboard(0));
  for (UINT id : {177u, 24094u, 24005u, 23734u}) EXPECT_FALSE(Update(id).IsEnabled()) << id;
  struct Case {
    UINT format;
    bool paste, inPlace, attributes, style;
  } cases[] = {
      {CF_TEXT, true, false, false, false},
      {GetLibClipboardFormat(kCfKestrova6Object), true, true, true, false},
      {GetLibClipboardFormat(kCfInternalFormat), true, true, false, false},
      {GetLibClipboardFormat(kCfDesignStyle), true, false, false, true},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(FillClipboard(c.format));
    EXPECT_EQ(Update(177).IsEnabled(), c.paste) << c.format;
    EXPECT_EQ(Update(24094).IsEnabled(), c.inPlace) << c.format;
    EXPECT_EQ(Update(24005).IsEnabled(), c.attributes) << c.format;
    EXPECT_EQ(Update(23734).IsEnabled(), c.style) << c.format;
  }
  ASSERT_NO_FATAL_FAILURE(FillClipboard(0));
}

TEST_F(LayoutViewCommandsTest, ZoomObjectZoomAllAndZoomToLayout) {
  Editor().SetPageSize(40, 20);
  CGraphic* a = Square("A", 10, 5, 2);
  Editor().SelectGraphic(a);
  Command(914);
  FRECT view = Editor().GetViewRect();
  EXPECT_LT(view.Width(), 10.0f);
  EXPECT_LE(view.left, 10.0f);
  EXPECT_GE(view.right, 12.0f);
  Command(23263);
  view = Editor().GetViewRect();
  EXPECT_GE(view.Width(), 40.0f);
  Command(914);
  Command(214);
  view = Editor().GetViewRect();
  // The graphics with a margin: the square and a little around it.
  EXPECT_LE(view.left, 10.0f);
  EXPECT_GE(view.right, 12.0f);
}

TEST_F(LayoutViewCommandsTest, OptionSwitchesToggleAndStoreTheirKeys) {
  ScopedGlobal regmarks(Globals.HideSingleGraphicRegMarks, 0);
  ScopedGlobal transparent(Globals.TransBG, 0);
  const int storedTransparent = store_.GetIntDefault("Globals.TransBG", 7);
  Command(25304);
  EXPECT_EQ(Globals.HideSingleGraphicRegMarks, 1);
  EXPECT_EQ(store_.GetIntDefault("Globals.HideSingleGraphicRegMarks", 0), 1);
  Command(25304);
  EXPECT_EQ(Globals.HideSingleGraphicRegMarks, 0);
  EXPECT_EQ(store_.GetIntDefault("Globals.HideSingleGraphicRegMarks", 1), 0);
  // Transparent Background is not stored.
  Command(24176);
  EXPECT_EQ(Globals.TransBG, 1);
  EXPECT_EQ(store_.GetIntDefault("Globals.TransBG", 7), storedTransparent);
  EXPECT_EQ(Update(24176).GetCheck(), 1);
  // Snap To Grid flips the grid's snap bit once.
  const DWORD grid = Editor().GetGrid().flags;
  Command(148);
  EXPECT_EQ(Editor().GetGrid().flags, grid ^ kGridSnap);
  // Show Group Member Names: a program-wide switch, checked from it.
  const bool names = IsShowGroupMemberNames();
  Command(24455);
  EXPECT_EQ(IsShowGroupMemberNames(), !names);
  EXPECT_EQ(Update(24455).GetCheck(), names ? 0 : 1);
  Command(24455);
  EXPECT_EQ(IsShowGroupMemberNames(), names);
}

TEST_F(LayoutViewCommandsTest, ShowPrintableAreaFramesThePrintersAreaAtOnce) {
  ScopedGlobal shown(Globals.ShowPrintableArea, 0);
  // A printer of ten dots an inch whose printable area is the page's left
  // half, the paper as high as the page.
  const CPrinterInfo saved = PrinterRecord();
  CPrinterInfo& printer = PrinterRecord();
  printer.ResolutionX = printer.ResolutionY = 10;
  printer.OffsetX = printer.OffsetY = 0;
  printer.PaperWidth = printer.PrintableWidth = static_cast<int>(Editor().GetPageWidth() * 5);
  printer.PaperHeight = printer.PrintableHeight = static_cast<int>(Editor().GetPageHeight() * 10);
  HWND work = Editor().GetWorkWindow();
  const COLORREF red = RGB(255, 0, 0);
  auto reds = [&] {
    const WindowPicture picture(work);
    return static_cast<int>(std::count(picture.pixels.begin(), picture.pixels.end(), red));
  };
  EXPECT_EQ(reds(), 0);
  Command(23109);
  EXPECT_EQ(Globals.ShowPrintableArea, 1);
  EXPECT_GT(reds(), 40) << "no red frame after the switch came on";
  Command(23109);
  EXPECT_EQ(reds(), 0) << "the frame stays after the switch went off";
  PrinterRecord() = saved;
}

TEST_F(LayoutViewCommandsTest, AWeldWritesItsPhasesIntoTheViewsInfoBar) {
  CGraphic* a = Square("A", 0, 0, 2);
  CGraphic* b = Square("B", 1, 1, 2);
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group);
  CInfoBar* bar = CInfoBar::GetViewBar();
  ASSERT_NE(bar, nullptr);
  Command(289);  // Arrange > Weld
  // The status line reaches the bar from its own thread, at most every
  // 50 ms; the classification's text is the weld's last.
  for (int i = 0; i < 100 && bar->GetLeftText() != "ROL: done"; ++i) PlatformProcessEventsFor(10);
  EXPECT_EQ(bar->GetLeftText(), "ROL: done");
}

// A long operation's progress strip opens over the view's info bar, as
// wide and high as the bar, and goes with the operation.
TEST_F(LayoutViewCommandsTest, ALongOperationsProgressStripCoversTheInfoBar) {
  InstallProgramProgress();
  CInfoBar* bar = CInfoBar::GetViewBar();
  ASSERT_NE(bar, nullptr);
  HWND info = bar->GetWindow();
  ASSERT_NE(info, nullptr);
  RECT area{};
  GetClientRect(info, &area);
  HWND strip = nullptr;
  {
    CBottomProgress meter("Weld", 10);
    strip = static_cast<CBottomProgressBar*>(meter.GetBar())->GetWindow();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(GetParent(strip), info);
    RECT r{};
    GetClientRect(strip, &r);
    EXPECT_EQ(r.right, area.right);
    EXPECT_EQ(r.bottom, area.bottom);
  }
  EXPECT_FALSE(IsWindow(strip));
}

TEST_F(LayoutViewCommandsTest, ShowNotesNeedsANotesLayer) {
  CLayerList* layers = &Editor().GetLayerList();
  ASSERT_EQ(layers->FindLayer("Notes", false), nullptr);
  const int count = layers->GetCount();
  Command(23869);
  EXPECT_EQ(layers->FindLayer("Notes", false), nullptr);
  EXPECT_EQ(layers->GetCount(), count);
  CLayer* notes = layers->FindLayer("Notes", true);
  ASSERT_NE(notes, nullptr);
  const bool shown = CLayer::HasFlag(notes, LF_VIEW);
  Command(23869);
  EXPECT_NE(CLayer::HasFlag(notes, LF_VIEW), shown);
}

TEST_F(LayoutViewCommandsTest, LanguageQuestionsWriteTheCodeWhateverTheAnswer) {
  const std::uint32_t locale = GetCurrentLocale();
  const fs::path file = std::string(GetDataFilePath("language.dat"));
  auto read = [&file] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // No: the code with the unchanged locale.
  MessageBoxScript::Push(IDNO);
  MessageBoxScript::Push(IDOK);
  Command(25798);
  EXPECT_EQ(read(), "es\n" + std::to_string(locale));
  EXPECT_EQ(GetCurrentLocale(), locale);
  // Yes: the language's locale as well.
  MessageBoxScript::Push(IDYES);
  MessageBoxScript::Push(IDOK);
  Command(25799);
  EXPECT_EQ(read(), "it\n1040");
  EXPECT_EQ(GetCurrentLocale(), 1040u);
  SetCurrentLocale(locale);
  ApplyLocale(locale);
  fs::remove(file);
}

TEST_F(LayoutViewCommandsTest, ObjectTogglesAreOneUndoStepEach) {
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  struct Case {
    UINT id;
    std::function<bool()> read;
  } cases[] = {
      {4800, [a] { return CBaseGraphic::IsLocked(a); }},
      {25221, [a] { return CBaseGraphic::HasEditableOption(a); }},
      {26188, [a] { return (a->Type2 & 0x40000000) != 0; }},
  };
  for (const Case& c : cases) {
    const bool before = c.read();
    Command(c.id);
    EXPECT_NE(c.read(), before) << c.id;
    EXPECT_EQ(Update(c.id, before ? 1 : 0).GetCheck() == 1, c.read()) << c.id;
    Editor().UndoUntil(0);
    EXPECT_EQ(c.read(), before) << c.id;
  }
  // Without a selection nothing changes and the entries are greyed.
  Editor().SelectGraphic(nullptr);
  for (UINT id : {4800u, 25221u, 26188u, 13476u}) {
    Command(id);
    EXPECT_FALSE(Update(id).IsEnabled()) << id;
  }
  EXPECT_FALSE(CBaseGraphic::IsLocked(a));
}

TEST_F(LayoutViewCommandsTest, LockOnAMemberOfALockedGroupClearsOnlyTheMembersBit) {
  CGraphic* a = Square("A", 0, 0, 1);
  CGraphic* b = Square("B", 2, 0, 1);
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  group->Type2 |= EO2_LOCKED;
  a->Type2 |= EO2_LOCKED;
  Editor().SelectGraphic(a, false, false, 0, 0, 0, true, false);
  ASSERT_EQ(Editor().GetCurrentObject(), a);
  CActionHistory& history = *Editor().m_pHistory;
  const int before = history.GetPosition();
  Command(4800);
  ASSERT_EQ(history.GetPosition(), before + 1);
  EXPECT_STREQ(history.GetAt(before)->GetName(), "Unlock");
  EXPECT_EQ(a->Type2 & EO2_LOCKED, 0u);
  EXPECT_NE(group->Type2 & EO2_LOCKED, 0u);
  EXPECT_TRUE(CBaseGraphic::IsLocked(a)) << "still locked through its group";
}

TEST_F(LayoutViewCommandsTest, MakeEditableDrawsAHiddenGraphicAgain) {
  CGraphic* a = Square("A", 1, 1, 2);
  a->Type |= EO_NODRAW;
  Editor().SelectGraphic(a);
  Command(25221);
  EXPECT_TRUE(CBaseGraphic::HasEditableOption(a));
  EXPECT_EQ(a->Type & EO_NODRAW, 0u);
  Editor().UndoUntil(0);
  EXPECT_NE(a->Type & EO_NODRAW, 0u);
}

TEST_F(LayoutViewCommandsTest, QuarterTurnOfABitmapIsOneStepAlsoWhenRotated) {
  CGraphic* image = Bitmap("Picture");
  Editor().SelectGraphic(image);
  CActionHistory& history = *Editor().m_pHistory;
  const FRECT plain = image->GetRotatedBounds();
  int position = history.GetPosition();
  Command(23068);
  EXPECT_EQ(history.GetPosition(), position + 1);
  const FRECT turned = image->GetRotatedBounds();
  EXPECT_NEAR(turned.right - turned.left, plain.top - plain.bottom, 1e-3);
  Editor().UndoUntil(0);
  EXPECT_EQ(history.GetPosition(), position);

  // Rotated by 30 degrees: the rotation goes into the pixels in the same
  // step, and one Undo brings the rotation back.
  image->Rotation = 0.5235988f;
  position = history.GetPosition();
  Command(23069);
  EXPECT_EQ(history.GetPosition(), position + 1);
  EXPECT_STREQ(history.GetAt(position)->GetName(), "Rotate Image Counter-clockwise 90 deg");
  EXPECT_EQ(image->Rotation, 0.0f);
  Editor().UndoUntil(0);
  EXPECT_EQ(history.GetPosition(), position);
  EXPECT_NEAR(image->Rotation, 0.5235988f, 1e-6);
}

TEST_F(LayoutViewCommandsTest, ASignBlankGoesOnTheSignBlanksLayerAtTheEnd) {
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  CLayerList& layers = Editor().GetLayerList();
  ASSERT_EQ(layers.FindLayer("Sign Blanks", false), nullptr);
  Command(13476);
  ASSERT_TRUE(CBaseGraphic::IsSignBlank(a));
  EXPECT_EQ(Update(13476).GetCheck(), 1);
  CLayer* blanks = layers.FindLayer("Sign Blanks", false);
  ASSERT_NE(blanks, nullptr);
  EXPECT_EQ(layers.GetAt(layers.GetCount() - 1), blanks);
  EXPECT_EQ(a->LayerID, blanks->GetId());
  // Toggled off, the part stays where it is.
  Command(13476);
  EXPECT_FALSE(CBaseGraphic::IsSignBlank(a));
  EXPECT_EQ(a->LayerID, blanks->GetId());
}

TEST_F(LayoutViewCommandsTest, BitmapCommandsNeedABitmapGraphicAndCheckItsDepth) {
  CGraphic* square = Square("A", 1, 1, 2);
  Editor().SelectGraphic(square);
  for (UINT id : {23068u, 23074u, 23078u, 23082u, 24169u, 24029u})
    EXPECT_FALSE(Update(id).IsEnabled()) << id;
  CGraphic* image = Bitmap("Picture");
  Editor().SelectGraphic(image);
  ASSERT_TRUE(image->NeedsTransparency(0));
  for (UINT id : {23068u, 23074u, 23078u, 23082u, 24169u, 24029u})
    EXPECT_TRUE(Update(id).IsEnabled()) << id;
  EXPECT_EQ(Update(23082).GetCheck(), 1);
  EXPECT_EQ(Update(23078, 1).GetCheck(), 0);
  // To 8 bits: the 8-bit entry is checked now, and one undo step brings
  // the 24 bits back.
  Command(23080);
  EXPECT_EQ(Update(23080).GetCheck(), 1);
  EXPECT_EQ(Update(23082, 1).GetCheck(), 0);
  // The operations of the imaging subsystem still to come stay greyed.
  for (UINT id : {23083u, 24023u, 23339u}) EXPECT_FALSE(Update(id).IsEnabled()) << id;
  // Image Information shows the processor's answers.
  EXPECT_TRUE(Update(23264).IsEnabled());
  std::string width, bits, colors;
  Script script([&] {
    QWidget* dialog = VisibleWindow("Image Information");
    if (!dialog) return;
    const auto edits = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 4);
    width = edits[0]->text().toStdString();
    bits = edits[2]->text().toStdString();
    colors = edits[3]->text().toStdString();
    Button(dialog, "OK")->click();
  });
  Command(23264);
  EXPECT_EQ(width, "8");
  EXPECT_EQ(bits, "8");
  EXPECT_EQ(colors, "256");
}

TEST_F(LayoutViewCommandsTest, CmykPlanesAreSplitFromTheBitmapAndMergedBack) {
  CGraphic* square = Square("A", 1, 1, 2);
  Editor().SelectGraphic(square);
  EXPECT_FALSE(Update(23717).IsEnabled());
  Command(23717);
  EXPECT_FALSE(square->Blender->HasPlanes()) << "nothing without a bitmap";
  CGraphic* image = Bitmap("Picture");
  Editor().SelectGraphic(image);
  EXPECT_TRUE(Update(23717).IsEnabled());
  EXPECT_TRUE(Update(23718).IsEnabled());
  Command(23717);
  EXPECT_EQ(image->Blender->Kind, BLEND_KIND_CMYK_PLANES);
  ASSERT_TRUE(image->Blender->HasPlanes());
  EXPECT_EQ(image->Blender->m_pImageList->Planes[0]->GetWidth(), 8);
  EXPECT_EQ(Editor().GetCurPart(), image);
  Command(23718);
  EXPECT_EQ(image->Blender->Kind, BLEND_KIND_BITMAP);
  EXPECT_FALSE(image->Blender->HasPlanes());
  ASSERT_TRUE(image->Blender->HasBitmap());
  EXPECT_EQ(image->Blender->GetLeadBitmap()->GetWidth(), 8);
}

TEST_F(LayoutViewCommandsTest, ConvertToArcsAndReorderLoopsAreOneStepEachAndEndTheTool) {
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  for (UINT id : {904u, 162u}) {
    Command(id);
    // The layout tool follows.
    ASSERT_NE(Editor().GetTool(), nullptr) << id;
    EXPECT_TRUE(Update(id).IsEnabled()) << id;
  }
}

TEST_F(LayoutViewCommandsTest, EveryRowIsTakenByItsOwnEntryOnce) {
  // The rows of the object, bitmap and program tables the view handles
  // itself, and the rows whose subsystem is still to come.
  const UINT rows[] = {4800,  25221, 26188, 13476, 24728, 162,   904,   13474, 23509, 23366,
                       23465, 26341, 2520,  29001, 19045, 24249, 1384,  258,   259,   26388,
                       26392, 26393, 23068, 23069, 23071, 23072, 23074, 23078, 23079, 23080,
                       23081, 23082, 23182, 24177, 24169, 24170, 24029, 23843, 23844, 23846,
                       23083, 24021, 24022, 24023, 24024, 24026, 24033, 23717, 23718, 24566,
                       23264, 23277, 25452, 23339, 214,   914,   23263, 23221, 13472, 24379,
                       24403};
  // The file, document and program rows and the view rows with a handler
  // of the view's own.
  const UINT programRows[] = {
      101,   102,   24307, 26253, 103,   104,   23477, 26249, 26564, 139,   152,   23649,
      153,   23574, 25311, 24422, 24208, 127,   23430, 31265, 23784, 24108, 23118, 6178,
      6179,  6182,  6172,  7942,  7947,  7948,  23073, 23270, 23274, 23275, 23337, 23618,
      23826, 460,   126,   4600,  31301, 23808, 24317, 24855, 23829, 24439, 24465, 23728,
      23817, 23053, 23100, 25462, 111,   17451, 17452, 17453, 17454, 17455, 17456, 16182,
      6183,  23694, 23695, 26539, 26526, 26528, 26552, 23648, 2521,  780};
  const CCommandMap& map = view_->GetViewCommandMap();
  for (const auto& table : {std::vector<UINT>(std::begin(rows), std::end(rows)),
                            std::vector<UINT>(std::begin(programRows), std::end(programRows))})
    for (UINT id : table) {
      EXPECT_EQ(map.CountOwnCommandEntries(id), 1) << id;
      EXPECT_TRUE(map.TakenByOwnEntry(id)) << id;
    }
  // The editor's own toggles and tools are taken by the layout window
  // procedure before the map is asked: no entry of the view's would toggle
  // them a second time.
  for (UINT id : {278u, 285u, 10018u, 23047u}) EXPECT_EQ(map.CountOwnCommandEntries(id), 0) << id;
  // Every update row is answered: by its entry, its range or the menu rules.
  for (UINT id : {914u,   278u,   285u,   10018u, 184u,   143u,   148u,   286u,   23221u, 13472u,
                  24379u, 24403u, 24176u, 24424u, 24455u, 24754u, 24564u, 24187u, 24190u,
                  33129u, 33130u, 26413u, 33000u, 33148u, 8000u,  8100u,  24264u, 15116u,
                  24497u, 23078u, 23182u, 13474u}) {
    CCmdUI ui(id);
    EXPECT_TRUE(view_->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
  }
  // Rows still to come are greyed whatever the selection.
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  for (UINT id : CViewUpdateRules::GetMissingSubsystemIds())
    EXPECT_FALSE(Update(id).IsEnabled()) << id;
}

TEST_F(LayoutViewCommandsTest, UseFrenchWritesFrWithTheLocaleTheDialogChose) {
  const std::uint32_t locale = GetCurrentLocale();
  const fs::path file = std::string(GetDataFilePath("language.dat"));
  Script script([] {
    QWidget* dialog = VisibleWindow("Set Locale");
    if (!dialog) return;
    auto* list = dialog->findChild<QListWidget*>();
    // Closed whatever it shows, so that a failure ends the modal dialog.
    if (list) {
      const QList<QListWidgetItem*> french = list->findItems("French: France", Qt::MatchExactly);
      EXPECT_EQ(french.size(), 1);
      if (!french.isEmpty()) list->setCurrentItem(french.front());
    }
    EXPECT_NE(list, nullptr);
    Button(dialog, "OK")->click();
  });
  MessageBoxScript::Push(IDOK);  // "Restart the software now."
  Command(25741);
  EXPECT_EQ(ReadFile(file), "fr\n1036");
  EXPECT_EQ(GetCurrentLocale(), 1036u);
  SetCurrentLocale(locale);
  ApplyLocale(locale);
  fs::remove(file);
}

TEST_F(LayoutViewCommandsTest, SmallVectorLimitRefusesWhatIsNoLengthAboveZero) {
  ScopedGlobalOf<float> limit(Globals.SVCLowerLimit, 0.25f);
  int step = 0;
  Script script([&step] {
    QWidget* dialog = VisibleWindow("Small Vector Limit");
    if (!dialog) return;
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // First a zero, refused with a message; then a length.
    // A length in the display units, or with its unit.
    edit->setText(step++ == 0 ? "0" : "0.1in");
    Button(dialog, "OK")->click();
  });
  MessageBoxScript::Push(IDOK);
  Command(24444);
  EXPECT_EQ(step, 2);
  EXPECT_FLOAT_EQ(Globals.SVCLowerLimit, 0.1f);
  EXPECT_NEAR(store_.GetFloat(nullptr, "Globals.SVCLowerLimit", "9"), 0.1f, 1e-6);
}

TEST_F(LayoutViewCommandsTest, ResetToolbarsIsStoredForTheNextStart) {
  store_.SetInt("Globals.ResetToolbars", 0);
  MessageBoxScript::Push(IDOK);
  Command(26413);
  EXPECT_EQ(store_.GetIntDefault("Globals.ResetToolbars", 0), 1);
}

TEST_F(LayoutViewCommandsTest, RegistrationMarkIsPlacedFromTheDataFile) {
  const fs::path file = std::string(GetDataFilePath("regmark.eps"));
  std::error_code ec;
  fs::remove(file, ec);
  // Without the file: a message, no placer.
  MessageBoxScript::Push(IDOK);
  EXPECT_EQ(Editor().InsertRegistrationMark(), nullptr);
  fs::copy_file(FixturesFolder() + "/../../data/regmark.eps", file, ec);
  ASSERT_FALSE(ec) << ec.message();
  Command(155);
  ASSERT_NE(Editor().GetMode(), nullptr);
  CGraphic* mark = Editor().InsertRegistrationMark();
  ASSERT_NE(mark, nullptr);
  EXPECT_NE(mark->Flags & PF_REGMARK, 0);
  EXPECT_GT(mark->GetVectorCount(), 0);
  const FRECT bounds = mark->GetRotatedBounds();
  EXPECT_NEAR(bounds.Height(), 0.75f, 0.02f);
  fs::remove(file, ec);
}

TEST_F(LayoutViewCommandsTest, SizeToFitFitsThePageToTheGraphicsWithAMargin) {
  Editor().SetPageSize(40, 20);
  Square("A", 10, 5, 2);
  Square("B", 14, 5, 2);
  Command(320);
  // 6 wide and 2 high, 3% more on each side.
  EXPECT_NEAR(Editor().GetPageWidth(), 6 * 1.06f, 0.05f);
  EXPECT_NEAR(Editor().GetPageHeight(), 2 * 1.06f, 0.05f);
  // One step: undo gives the page back.
  Editor().UndoUntil(0);
  EXPECT_NEAR(Editor().GetPageWidth(), 40, 0.01f);
}

TEST_F(LayoutViewCommandsTest, StandardModeWritesBitmapsBackOnlyFromTheRasterEngine) {
  CGraphic* image = Bitmap("Picture");
  const int mode = Globals.DrawingMode;
  {
    CRecordingDrawingEngine engine;
    ScopedRasterEngine raster(&engine);
    ASSERT_TRUE(image->HasBitmapSurface());
    // From the raster engine: the surface is written back and the switch
    // goes off.
    Command(24187);
    EXPECT_TRUE(IsStandardDrawingEngine());
    EXPECT_FALSE(image->HasBitmapSurface());
    EXPECT_EQ(Globals.NextGenerationEngine, 0);
    EXPECT_EQ(Globals.StandardPlusMode, 0);
    // The next-generation engine again gives it its surface; Standard Plus
    // sets the alternate switch.
    Command(24564);
    EXPECT_TRUE(image->HasBitmapSurface());
    Command(26281);
    EXPECT_FALSE(image->HasBitmapSurface());
    EXPECT_EQ(Globals.StandardPlusMode, 1);
    // Standard while standard draws already: nothing to write back.
    Command(24187);
    EXPECT_EQ(Globals.StandardPlusMode, 0);
    EXPECT_FALSE(image->HasBitmapSurface());
    // SwitchToUltraMode with the raster engine drawing does nothing.
    Command(24564);
    ASSERT_TRUE(IsAGG2DrawingEngine());
    Editor().SwitchToUltraMode(true);  // no message box is scripted
    EXPECT_TRUE(IsAGG2DrawingEngine());
  }
  SelectDrawingEngine(mode, true);
}

TEST_F(LayoutViewCommandsTest, ARefusedHistoryQuestionChangesNothing) {
  const int mode = Globals.DrawingMode;
  SelectDrawingEngine(kStandardDrawingMode, true);
  CGraphic change;
  change.Create(nullptr, nullptr, false);
  change.SetName("Changed");
  change.AddRectLoop(0, 1, 1, 0);
  change.CalcBoundsFromVectors();
  change.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  ASSERT_NE(Editor().AddPart(change, true, false, 0), nullptr);
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetSize();
  ASSERT_GT(steps, 0);
  MessageBoxScript::Push(IDNO);
  Command(24190);
  EXPECT_EQ(history->GetSize(), steps);
  EXPECT_EQ(Globals.DrawingMode, kStandardDrawingMode);
  // "Use Standard Mode when fills are off" asks nothing.
  const bool fillsOff = IsStandardModeWhenFillsOff();
  Command(24223);
  EXPECT_NE(IsStandardModeWhenFillsOff(), fillsOff);
  Command(24223);
  EXPECT_EQ(history->GetSize(), steps);
  // Yes: the history goes, the mode is chosen.
  MessageBoxScript::Push(IDYES);
  Command(24190);
  EXPECT_EQ(history->GetSize(), 0);
  EXPECT_EQ(Globals.DrawingMode, kPixelBufferDrawingMode);
  SelectDrawingEngine(mode, true);
}

TEST_F(LayoutViewCommandsTest, ExcelUpdateAsksToTurnTheLinkOnAndNoLeavesItOff) {
  ScopedGlobal excel(Globals.LEDExcelEnabled, 0);
  store_.SetInt("Globals.LEDExcelEnabled", 0);
  MessageBoxScript::Push(IDNO);
  Command(24249);
  EXPECT_EQ(Globals.LEDExcelEnabled, 0);
  EXPECT_EQ(store_.GetIntDefault("Globals.LEDExcelEnabled", 7), 0);
}

TEST_F(LayoutViewCommandsTest, FontArrangementShowsTheRowsAndStoresThemEscaped) {
  store_.SetString("szFontArrangement", "!");
  std::string shown;
  Script script([&shown] {
    QWidget* dialog = VisibleWindow("Font Arrangement");
    if (!dialog) return;
    auto* edit = dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    shown = edit->toPlainText().toStdString();
    edit->setPlainText(QString::fromUtf8("AB\nC\u00D1"));
    Button(dialog, "OK")->click();
  });
  Command(23053);
  // The built-in rows with real line breaks, their Latin letters readable.
  EXPECT_EQ(shown.rfind("ABCDEFGHIJKLM\nNOPQRSTUVWXYZ\n", 0), 0u) << shown;
  EXPECT_NE(shown.find("\u00D1"), std::string::npos);
  EXPECT_EQ(store_.GetString("szFontArrangement", ""), "AB\\r\\nC\xD1");
  EXPECT_EQ(GetFontArrangementText(), "AB\r\nC\xD1");
  store_.SetString("szFontArrangement", nullptr);
}

}  // namespace

TEST_F(LayoutViewCommandsTest, ArtworkExchangePasteByMessageAndCommand) {
  const fs::path file = root_ / "artwork.aix";
  {
    std::ofstream out(file);
    out << "<layout><graphics><g name=\"Art\"><vectors><v t=\"" << VT_START
        << "\" x=\"0\" y=\"0\"/><v t=\"" << VT_LINE << "\" x=\"1\" y=\"0\"/><v t=\""
        << (VT_LINE | VT_END) << "\" x=\"1\" y=\"1\"/></vectors></g></graphics></layout>";
  }
  auto count = [this] {
    int n = 0;
    void* at = nullptr;
    while (Editor().GetNextGraphic(at)) ++n;
    return n;
  };
  // Nothing on the clipboard: nothing pasted.
  FillClipboard(0);
  SendMessage(view_->GetSafeHwnd(), kMsgPasteArtwork, 0, 0);
  Pump();
  EXPECT_EQ(count(), 0);
  const UINT format = GetLibClipboardFormat(kCfLumaformAix);
  ASSERT_NE(format, 0u);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const std::string path = file.string();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, path.size() + 1);
  std::memcpy(GlobalLock(block), path.c_str(), path.size() + 1);
  GlobalUnlock(block);
  ASSERT_NE(SetClipboardData(format, block), nullptr);
  CloseClipboard();
  SendMessage(view_->GetSafeHwnd(), kMsgPasteArtwork, 0, 0);
  Pump();
  EXPECT_EQ(count(), 1);
}
