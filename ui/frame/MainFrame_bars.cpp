// CMainFrame: the bars of the frame — docking, the property bars (one of
// each, one non-pinned bar shown at a time), the side bars and their tabs.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "core/startup/StartupStatus.h"
#include "document/LayoutEditorHooks.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "neon/Housings.h"
#include "platform/framework/DockBar.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/ColorPaletteCtrl.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"
#include "ui/propbars/ArrowPropBar.h"
#include "ui/propbars/BezierFilterVectorsPropBar.h"
#include "ui/propbars/CircleCsrPropBar.h"
#include "ui/propbars/DimPropBar.h"
#include "ui/propbars/FreehandLEDPropBar.h"
#include "ui/propbars/LayoutPropBar.h"
#include "ui/propbars/MeasurePropBar.h"
#include "ui/propbars/OutlineEffectPropBar.h"
#include "ui/propbars/PartPropBar.h"
#include "ui/propbars/PerspectivePropBar.h"
#include "ui/propbars/PolygonPropBar.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/RadiusCornersPropBar.h"
#include "ui/propbars/ShadowEffectPropBar.h"
#include "ui/propbars/SignBlankPropBar.h"
#include "ui/propbars/SpherePropBar.h"
#include "ui/propbars/TextPropBar.h"
#include "ui/propbars/VecEditPropBar.h"
#include "ui/propbars/WarpPropBar.h"
#include "ui/propbars/bitmap/BitmapPropBar.h"
#include "ui/propbars/bitmap/PhotomaskPropBar.h"
#include "ui/propbars/bitmap/QuickVectorizePropBar.h"
#include "ui/propbars/fonts/FontDivinorPropBar.h"
#include "ui/propbars/bitmap/RasterizePropBar.h"
#include "ui/propbars/bitmap/VectorizePropBar.h"
#include "ui/propbars/colour/ColorPropBar.h"
#include "ui/propbars/copies/QuickCopiesPropBar.h"
#include "ui/propbars/copies/StepRepeatPropBar.h"
#include "ui/propbars/cutting/ColorTrapPropBar.h"
#include "ui/propbars/cutting/ContourCutPathPropBar.h"
#include "ui/propbars/cutting/CookieCutPropBar.h"
#include "ui/propbars/cutting/KnifePropBar.h"
#include "ui/propbars/cutting/LinesToArcsPropBar.h"
#include "ui/propbars/drawing/FreehandDrawingPropBar.h"
#include "ui/propbars/effects/DynContourPropBar.h"
#include "ui/propbars/effects/DynShadowPropBar.h"
#include "ui/propbars/font/FontPropBar.h"
#include "ui/propbars/groups/GroupPropBar.h"
#include "ui/propbars/led/AutoMountingHolesPropBar.h"
#include "ui/propbars/led/LEDExtractPropBar.h"
#include "ui/propbars/led/LEDPropBar.h"
#include "ui/propbars/led/LEDTubePropBar.h"
#include "ui/propbars/live/LED3DGridPropBar.h"
#include "ui/propbars/loops/AssignPropBar.h"
#include "ui/propbars/loops/BorderPropBar.h"
#include "ui/propbars/loops/LoopEditPropBar.h"
#include "ui/propbars/loops/MultipleInlinePropBar.h"
#include "ui/propbars/neon/NeonPropBar.h"
#include "ui/propbars/outline/OutlinePropBar.h"
#include "ui/propbars/shadow/ShadowPropBar.h"
#include "ui/propbars/smoothing/SmoothVectorsPropBar.h"
#include "ui/propbars/spell/SpellPropBar.h"
#include "ui/propbars/textpath/TextOnPathPropBar.h"
#include "ui/propbars/view3d/3DBevelPropBar.h"
#include "ui/propbars/view3d/3DConvexPropBar.h"
#include "ui/propbars/view3d/3DPropBar.h"
#include "ui/toolbars/ToolBar2.h"

namespace {

void Log(const char* text) { WriteStartupLog(text, 0); }

// The side bars' first control id; each further bar takes the next.
constexpr UINT kFirstSideBarId = 11600;

// One row of the frame's list of property bars: the class, its creation
// id, when it is made, and its maker. The bars of tools still to come have
// no maker yet and are skipped; each joins here with its tool.
enum class PropBarWhen { Always, Diagnostic, LEDProductOrDiagnostic };
struct PropBarRow {
  const char* className;
  UINT creationId;
  PropBarWhen when;
  std::unique_ptr<CPropBar> (*make)();
};

std::unique_ptr<CPropBar> MakeTextPropBar() { return std::make_unique<CTextPropBar>(); }
std::unique_ptr<CPropBar> MakePartPropBar() { return std::make_unique<CPartPropBar>(); }
std::unique_ptr<CPropBar> MakePolygonPropBar() { return std::make_unique<CPolygonPropBar>(); }
std::unique_ptr<CPropBar> MakeArrowPropBar() { return std::make_unique<CArrowPropBar>(); }
std::unique_ptr<CPropBar> MakeRadiusCornersPropBar() {
  return std::make_unique<CRadiusCornersPropBar>();
}
std::unique_ptr<CPropBar> MakeLayoutPropBar() { return std::make_unique<CLayoutPropBar>(); }
std::unique_ptr<CPropBar> MakeSignBlankPropBar() { return std::make_unique<CSignBlankPropBar>(); }
std::unique_ptr<CPropBar> MakeCircleCsrPropBar() { return std::make_unique<CCircleCsrPropBar>(); }
std::unique_ptr<CPropBar> MakeFreehandLEDPropBar() {
  return std::make_unique<CFreehandLEDPropBar>();
}
std::unique_ptr<CPropBar> MakeVecEditPropBar() { return std::make_unique<CVecEditPropBar>(); }
std::unique_ptr<CPropBar> MakeMeasurePropBar() { return std::make_unique<CMeasurePropBar>(); }
std::unique_ptr<CPropBar> MakeBezierFilterVectorsPropBar() {
  return std::make_unique<CBezierFilterVectorsPropBar>();
}
std::unique_ptr<CPropBar> MakeBitmapPropBar() { return std::make_unique<CBitmapPropBar>(); }
std::unique_ptr<CPropBar> MakeDimPropBar() { return std::make_unique<CDimPropBar>(); }
std::unique_ptr<CPropBar> MakeWarpPropBar() { return std::make_unique<CWarpPropBar>(); }
std::unique_ptr<CPropBar> MakeSpherePropBar() { return std::make_unique<CSpherePropBar>(); }
std::unique_ptr<CPropBar> MakeLoopEditPropBar() { return std::make_unique<CLoopEditPropBar>(); }
std::unique_ptr<CPropBar> MakeBorderPropBar() { return std::make_unique<CBorderPropBar>(); }
std::unique_ptr<CPropBar> MakeMultipleInlinePropBar() {
  return std::make_unique<CMultipleInlinePropBar>();
}
std::unique_ptr<CPropBar> MakePerspectivePropBar() {
  return std::make_unique<CPerspectivePropBar>();
}
template <class Bar>
std::unique_ptr<CPropBar> MakeBar() {
  return std::make_unique<Bar>();
}
std::unique_ptr<CPropBar> MakeNeonPropBar() { return std::make_unique<CNeonPropBar>(); }
std::unique_ptr<CPropBar> MakeTextOnPathPropBar() { return std::make_unique<CTextOnPathPropBar>(); }

constexpr PropBarRow kPropBarList[] = {
    {"CTextPropBar", 1050, PropBarWhen::Always, &MakeTextPropBar},
    {"CPartPropBar", 1051, PropBarWhen::Always, &MakePartPropBar},
    {"CGroupPropBar", 1070, PropBarWhen::Always, &MakeBar<CGroupPropBar>},
    {"COutlinePropBar", 1090, PropBarWhen::Always, &MakeOutlinePropBar},
    {"CNeonPropBar", 1052, PropBarWhen::Always, &MakeNeonPropBar},
    {"CVecEditPropBar", 1053, PropBarWhen::Always, &MakeVecEditPropBar},
    {"CLoopEditPropBar", 1054, PropBarWhen::Always, &MakeLoopEditPropBar},
    {"CGuidePropBar", 1060, PropBarWhen::Always, nullptr},
    {"CLayoutPropBar", 1061, PropBarWhen::Always, &MakeLayoutPropBar},
    {"CDimPropBar", 1062, PropBarWhen::Always, &MakeDimPropBar},
    {"CPolygonPropBar", 1064, PropBarWhen::Always, &MakePolygonPropBar},
    {"CBitmapPropBar", 1065, PropBarWhen::Always, &MakeBitmapPropBar},
    {"CColorPropBar", 1066, PropBarWhen::Always, &MakeBar<CColorPropBar>},
    {"CCircleCsrPropBar", 1069, PropBarWhen::Always, &MakeCircleCsrPropBar},
    {"CMultipleInlinePropBar", 1115, PropBarWhen::Always, &MakeMultipleInlinePropBar},
    {"CMeasurePropBar", 1117, PropBarWhen::Always, &MakeMeasurePropBar},
    {"CVectorizePropBar", 1119, PropBarWhen::Always, &MakeBar<CVectorizePropBar>},
    {"CFontDivinorPropBar", 1123, PropBarWhen::Always, &MakeBar<CFontDivinorPropBar>},
    {"CSmoothVectorsPropBar", 1145, PropBarWhen::Always, &MakeSmoothVectorsPropBar},
    // The LED Tools bar, which the layout tool shows whenever nothing is
    // selected.
    {"CLEDPropBar", 1147, PropBarWhen::Always, &MakeBar<CLEDPropBar>},
    {"CArrowPropBar", 1158, PropBarWhen::Always, &MakeArrowPropBar},
    {"CRasterizePropBar", 1159, PropBarWhen::Always, &MakeBar<CRasterizePropBar>},
    {"CLEDExtractPropBar", 1177, PropBarWhen::Always, &MakeBar<CLEDExtractPropBar>},
    {"CLEDTubePropBar", 1195, PropBarWhen::Always, &MakeBar<CLEDTubePropBar>},
    {"CLED3DGridPropBar", 1175, PropBarWhen::Diagnostic, &MakeBar<CLED3DGridPropBar>},
    {"CBezierFilterVectorsPropBar", 1189, PropBarWhen::LEDProductOrDiagnostic,
     &MakeBezierFilterVectorsPropBar},
    {"CFreehandLEDPropBar", 1191, PropBarWhen::LEDProductOrDiagnostic, &MakeFreehandLEDPropBar},
    {"CAssignPropBar", 1192, PropBarWhen::LEDProductOrDiagnostic, &MakeBar<CAssignPropBar>},
    {"CAutoMountingHolesPropBar", 1194, PropBarWhen::LEDProductOrDiagnostic,
     &MakeBar<CAutoMountingHolesPropBar>},
    {"CFreehandDrawingPropBar", 1193, PropBarWhen::Always, &MakeBar<CFreehandDrawingPropBar>},
    {"CRadiusCornersPropBar", 1169, PropBarWhen::Always, &MakeRadiusCornersPropBar},
    {"CWarpPropBar", 1197, PropBarWhen::Always, &MakeWarpPropBar},
    {"CSpherePropBar", 1198, PropBarWhen::Always, &MakeSpherePropBar},
    {"CPerspectivePropBar", 1199, PropBarWhen::Always, &MakePerspectivePropBar},
    {"CKnifePropBar", 1201, PropBarWhen::Always, &MakeBar<CKnifePropBar>},
    {"CCookieCutPropBar", 1202, PropBarWhen::Always, &MakeBar<CCookieCutPropBar>},
    {"CColorTrapPropBar", 1203, PropBarWhen::Always, &MakeBar<CColorTrapPropBar>},
    {"CContourCutPathPropBar", 1204, PropBarWhen::Always, &MakeBar<CContourCutPathPropBar>},
    {"CLinesToArcsPropBar", 1205, PropBarWhen::Always, &MakeBar<CLinesToArcsPropBar>},
    {"CTextOnPathPropBar", 1206, PropBarWhen::Always, &MakeTextOnPathPropBar},
    {"CShadowEffectPropBar", 1196, PropBarWhen::Always, &MakeBar<CShadowEffectPropBar>},
    // The border tool's bar, offered while the tool runs.
    {"CBorderPropBar", 1136, PropBarWhen::Always, &MakeBorderPropBar},
    // Shown when a sign blank is selected.
    {"CSignBlankPropBar", 1171, PropBarWhen::Always, &MakeSignBlankPropBar},
    {"CSpellPropBar", 1207, PropBarWhen::Always, &MakeBar<CSpellPropBar>},
    {"COutlineEffectPropBar", 1208, PropBarWhen::Always, &MakeBar<COutlineEffectPropBar>},
    // The dynamic effects tools' bars, offered while their tools run.
    {"CDynContourPropBar", 1209, PropBarWhen::Always, &MakeBar<CDynContourPropBar>},
    {"CDynShadowPropBar", 1210, PropBarWhen::Always, &MakeBar<CDynShadowPropBar>},
    // The shadow tool's bar, offered while the tool runs.
    {"CShadowPropBar", 1092, PropBarWhen::Always, &MakeBar<CShadowPropBar>},
    // The quick copies tool's bar, offered while the tool runs.
    {"CQuickCopiesPropBar", 1241, PropBarWhen::Always, &MakeBar<CQuickCopiesPropBar>},
    {"CStepRepeatPropBar", 1242, PropBarWhen::Always, &MakeBar<CStepRepeatPropBar>},
    // The 3D effect tools' bars, offered while their tools run.
    {"C3DBevelPropBar", 1263, PropBarWhen::Always, &MakeBar<C3DBevelPropBar>},
    {"C3DConvexPropBar", 1264, PropBarWhen::Always, &MakeBar<C3DConvexPropBar>},
    {"C3DPropBar", 1265, PropBarWhen::Always, &MakeBar<C3DPropBar>},
    // The photomask tool's bar, shown while the tool runs.
    {"CPhotomaskPropBar", 1266, PropBarWhen::Always, &MakeBar<CPhotomaskPropBar>},
    // The quick vectorize tool's bar, shown while the tool runs.
    {"CQuickVectorizePropBar", 1267, PropBarWhen::Always, &MakeBar<CQuickVectorizePropBar>},
    // The font editor's bar, shown while a font is edited.
    {"CFontPropBar", 1268, PropBarWhen::Always, &MakeBar<CFontPropBar>},
};

// Every bar has a creation id of its own: two rows of one id would make two
// bars under one window id.
constexpr bool CreationIdsAreUnique() {
  for (const PropBarRow& a : kPropBarList)
    for (const PropBarRow& b : kPropBarList)
      if (&a != &b && a.creationId == b.creationId) return false;
  return true;
}
static_assert(CreationIdsAreUnique(), "two property bars share a creation id");

}  // namespace

// ---- Showing bars.

void CMainFrame::ShowBar(CControlBar* bar, bool show, bool delay) {
  if (!bar) return;
  // A bar hidden while one of its boxes has the keyboard hands the keyboard
  // to the layout view; otherwise the toolkit gives it to the next box that
  // shows, and keys meant for the menus are typed into another bar.
  if (!show) {
    HWND focus = ::GetFocus();
    HWND barWnd = bar->GetSafeHwnd();
    if (focus && barWnd && (focus == barWnd || ::IsChild(barWnd, focus)))
      if (HWND view = GetLayoutViewHwnd()) ::SetFocus(view);
  }
  ShowControlBar(bar, show, delay);
}

void CMainFrame::AddBar(std::unique_ptr<CToolBar2> bar) {
  if (!bar) return;
  AddControlBar(bar.get());
  bars_.push_back(std::move(bar));
}

CToolBar2* CMainFrame::FindPropBarByCommand(int command) const {
  auto available = [](CToolBar2* bar) {
    const auto* prop = dynamic_cast<const CPropBar*>(bar);
    return !prop || prop->IsAvailable();
  };
  for (const auto& bar : bars_)
    if (bar && bar->GetBarCommand() == command && available(bar.get())) return bar.get();
  for (CToolBar2* bar : moreBars_)
    if (bar && bar->GetBarCommand() == command && available(bar)) return bar;
  return nullptr;
}

CPropBar* CMainFrame::FindPropBar(CToolBar2* bar) const {
  if (!bar) return nullptr;
  for (const auto& held : bars_)
    if (held.get() == bar) return dynamic_cast<CPropBar*>(bar);
  return nullptr;
}

void CMainFrame::ShowPropBar(CToolBar2* bar) {
  if (!bar) return;
  if (bar->IsPinned()) {
    ShowBar(bar, true, false);
    currentPropBar_ = bar;
    CPropBar::SetCurrentPropBar(dynamic_cast<CPropBar*>(bar));
    return;
  }
  bool placed = false;
  for (const auto& held : bars_) {
    CToolBar2* other = held.get();
    if (!other || other == bar || !other->IsPropertyBar() || other->IsPinned()) continue;
    // The Job Palette bar stays shown while tools change.
    if (other == GetColorPropBar()) continue;
    if (!other->IsVisible()) continue;
    ShowBar(other, false, true);
    if (placed) continue;
    placed = true;
    if (other->IsFloating() && other->GetSafeHwnd()) {
      // The new bar takes the floating place of the one it replaces.
      RECT r = other->GetFrameRect();
      if (r.right <= r.left) ::GetWindowRect(other->GetSafeHwnd(), &r);
      bar->CalcDynamicLayout(r.right - r.left, LM_HORZ | LM_COMMIT);
      FloatControlBar(bar, POINT{r.left, r.top}, CBRS_ALIGN_LEFT);
    } else {
      DockPropBarTop(bar);
    }
  }
  if (currentPropBar_ && currentPropBar_ != bar) ShowBar(currentPropBar_, false, true);
  currentPropBar_ = bar;
  CPropBar::SetCurrentPropBar(dynamic_cast<CPropBar*>(bar));
}

void CMainFrame::DockPropBarTop(CToolBar2* bar) {
  if (!bar) bar = currentPropBar_;
  if (!bar || !GetSafeHwnd()) return;
  RECT r{};
  ::GetWindowRect(GetSafeHwnd(), &r);
  r.left += 5;
  r.top += 45;
  DockControlBar(bar, AFX_IDW_DOCKBAR_TOP, &r);
  ShowBar(bar, false, true);
  // The help bar's progress display comes with the help bar.
  ShowBar(bar, true, true);
}

void CMainFrame::PostBarCommand(CToolBar2* bar, bool show) {
  if (!bar || !GetSafeHwnd()) return;
  ::PostMessage(GetSafeHwnd(), kMsgFrameShowBarByCommand, show ? 1 : 0,
                static_cast<LPARAM>(bar->GetBarCommand()));
}

void CMainFrame::FloatControlBarAt(CControlBar* bar, bool horizontal, int x, int y) {
  if (!bar) return;
  RECT frame{};
  ::GetWindowRect(GetSafeHwnd(), &frame);
  if (x == 0) {
    x = frame.left + 50;
    y = frame.top + 50;
  } else {
    if (x < 0) x += frame.right;
    if (y < 0) y += frame.bottom;
  }
  FloatControlBar(bar, POINT{x, y}, horizontal ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_LEFT);
}

void CMainFrame::ShowBarByCommand(bool show, int command) {
  CToolBar2* bar = FindPropBarByCommand(command);
  if (!bar) return;
  if (show && bar->IsPropertyBar()) {
    ShowPropBar(bar);
    bar->OnInitialUpdate();
  } else if (show) {
    // A bar that floats at its first showing gets its first place here.
    auto* prop = dynamic_cast<CPropBar*>(bar);
    if (prop && prop->FloatsAtFirstShow() && !prop->IsFloatPlaced()) {
      FloatControlBarAt(bar, false, 200, 100);
      prop->SetFloatPlaced();
    }
    bar->OnInitialUpdate();
  }
  ShowBar(bar, show, true);
}

// ---- Creating the bars.

int CMainFrame::CreateToolbars() {
  EnableDocking(CBRS_ALIGN_ANY);
  if (CreateCommandToolbars() == -1) return -1;
  CreateSideBars();
  ShowStartupStatus("Standard Toolbars");
  Log("Create Toolbars");
  FillCommandToolbars();
  Status("Loading fonts...");
  ShowStartupStatus("Initializing property bars...");
  CreatePropBars();
  Log("Neon Housings window");
  // The housings library the neon bars list; a fresh data folder may not
  // hold one yet, which is no error here.
  if (std::filesystem::exists(GetDataFilePath("housings.dat"))) LoadHousingsFile();
  Log("Sign Blank Manager");
  // Every command toolbar gets a floating place before the saved
  // arrangement is applied.
  for (int i = 0; i < static_cast<int>(GetCommandToolbars().size()); ++i)
    FloatControlBar(GetCommandToolbars()[static_cast<std::size_t>(i)],
                    POINT{100 + 2 * i, 100 + 2 * i}, CBRS_ALIGN_TOP);
  if (CreateColorPalettes() == -1) return -1;
  if (CreateHelpBar() == -1) return -1;
  if (ConfigureToolbox() == -1) return -1;
  Status("Restoring toolbars...");
  RestoreToolbarArrangement();
  Log("Toolbars restored");
  // Whatever the arrangement showed, a bar marked to start hidden is
  // hidden.
  for (CControlBar* bar : std::vector<CControlBar*>(GetControlBars())) {
    auto* toolbar = dynamic_cast<CToolBar2*>(bar);
    if (toolbar && toolbar->StartsHidden() && toolbar->IsVisible()) ShowBar(toolbar, false, true);
  }
  InstallBarHooks();
  RecalcLayout();
  // The second side bar docks beside the first, once (the view's command
  // range would take the command 7937 before the frame sees it).
  DockPane2();
  RecalcLayout();
  return 1;
}

void CMainFrame::Status(const char* text) {
  Log(text);
  ShowStartupStatus(text);
}

void CMainFrame::CreatePropBars() {
  const bool diagnostic = IsDeveloperMode();
  for (const PropBarRow& row : kPropBarList) {
    if (!row.make) continue;
    if (row.when == PropBarWhen::Diagnostic && !diagnostic) continue;
    // The LED product is the one built here: its bars are always made.
    ShowStartupStatus(FormatTemp("Creating Property Bar: %s", row.className));
    std::unique_ptr<CPropBar> bar = row.make();
    if (!bar) continue;
    CPropBar* made = bar.get();
    AddBar(std::move(bar));
    // The text bar's window is named "Text"; the others take their class.
    const char* name = dynamic_cast<CTextPropBar*>(made) ? "Text" : row.className;
    if (made->CreatePropBar(this, row.creationId, name, true, false) == -1) continue;
    ShowStartupStatus(FormatTemp("Initialized Property Bar: %s", made->GetBarName().c_str()));
  }
}

void CMainFrame::DockDefaultBars() {
  for (int i = 0; i < sideBars_->GetCount(); ++i)
    if (CSideBar* bar = sideBars_->GetBar(i)) DockControlBar(bar, AFX_IDW_DOCKBAR_RIGHT, nullptr);
  for (const auto& bar : bars_) {
    if (!bar || !bar->IsPropertyBar()) continue;
    // The Job Palette bar belongs to no tool: it keeps the place and the
    // shown state the palettes gave it.
    if (bar.get() == GetColorPropBar()) continue;
    DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP, nullptr);
    ShowBar(bar.get(), false, true);
  }
}

// ---- Side bars.

CSideBar* CMainFrame::GetSideBar() const { return sideBar_; }

void CMainFrame::CreateSideBars() {
  Log("CreateSideBars");
  sideBars_->Create(*this);
  sideBar_ = sideBars_->GetBar(0);
}

CSideBar* CMainFrame::NewSideBar(bool dockRight) {
  auto bar = std::make_unique<CSideBar>();
  const UINT id = kFirstSideBarId + static_cast<UINT>(sideBars_->GetCount());
  if (!bar->Create("Sidebar", this, id,
                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
    return nullptr;
  bar->SetSCBStyle(bar->GetSCBStyle());
  // The gripper gives the bar its caption with the hide button and the pin.
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC |
                   CBRS_GRIPPER);
  bar->EnableDocking(CBRS_ALIGN_ANY);
  // Named as its tab set's setting ("SideBar<n>"): the name keeps whether
  // it is pinned.
  bar->SetBarName(FormatTemp("SideBar%d", sideBars_->GetCount()));
  CSideBar* made = bar.get();
  AddControlBar(made);
  if (dockRight) DockControlBar(made, AFX_IDW_DOCKBAR_RIGHT, nullptr);
  sideBars_->Add(std::move(bar));
  return made;
}

bool CMainFrame::ActivateSideBarTab(const char* text, bool show) {
  int tab = -1;
  CSideBar* bar = sideBars_->FindBarWithTab(text, &tab);
  if (!bar) return false;
  if (show)
    bar->ShowTab(tab, 1);
  else
    bar->SetActiveTab(tab);
  return true;
}


void CMainFrame::OnShowSideBar() {
  bool anyVisible = false;
  for (int i = 0; i < sideBars_->GetCount(); ++i)
    if (sideBars_->GetBar(i)->IsVisible()) anyVisible = true;
  for (int i = 0; i < 2 && i < sideBars_->GetCount(); ++i)
    ShowBar(sideBars_->GetBar(i), !anyVisible, true);
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("SideBarShown", anyVisible ? 0 : 1);
}

void CMainFrame::DockPane2() {
  const bool docked = CurrentSettingsStore && CurrentSettingsStore->GetIntDefault("Pane2Docked", 0);
  CSideBar* first = sideBars_->GetBar(0);
  CSideBar* second = sideBars_->GetBar(1);
  const bool locked =
      CurrentSettingsStore && CurrentSettingsStore->GetIntDefault("Globals.LockSidebar", 0);
  const bool bothVisible = first && second && first->IsVisible() && second->IsVisible();
  if (!(locked && !bothVisible)) {
    if (pane2Docked_ || docked || (!locked && sideBars_->GetCount() < 2)) {
      pane2Docked_ = true;
      return;
    }
  }
  if (!first || !second || !first->GetSafeHwnd()) return;
  RECT r{};
  ::GetWindowRect(first->GetSafeHwnd(), &r);
  const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const RECT small{centre.x - 10, centre.y - 10, centre.x + 10, centre.y + 10};
  DockControlBar(second, AFX_IDW_DOCKBAR_RIGHT, &small);
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Pane2Docked", 1);
  pane2Docked_ = true;
}

// ---- What the editor asks of the bars.

void CMainFrame::InstallBarHooks() {
  SelectionHooks& hooks = GetSelectionHooks();
  // A bar is asked for by its show command (33007 for the text bar) or by
  // its window id.
  hooks.findPropBar = [this](int barId) -> HWND {
    for (const auto& bar : bars_)
      if (bar && bar->IsPropertyBar() &&
          (bar->GetBarCommand() == barId || bar->GetDlgCtrlID() == barId))
        return bar->GetSafeHwnd();
    return nullptr;
  };
  // Undo and redo refresh the bar that shows, as the graphic it shows may
  // have changed.
  hooks.refreshBars = [this](int) {
    if (auto* bar = dynamic_cast<CPropBar*>(currentPropBar_); bar && bar->IsVisible())
      bar->UpdateBar();
  };
  hooks.clearPropBarSelections = [this] {
    for (const auto& bar : bars_)
      if (auto* prop = dynamic_cast<CPropBar*>(bar.get())) prop->ClearSelection();
  };
  // A blank layout makes or removes the rulers as its view flag says.
  GetLayoutEditorHooks().showRulers = [](CLayoutEditor& editor, bool shown) {
    editor.ShowRulers(shown);
  };
  GetLayoutEditorHooks().repaintPaletteBars = [this] {
    for (CColorPaletteCtrl* bar : {userPalette_.get(), standardPalette_.get()})
      if (bar && bar->GetSafeHwnd()) bar->Invalidate();
  };
  // The user bar shows the layout's working palette, taken from the
  // layout's colour table (or its fixed palette of the oldest format) and
  // then following its graphics; the standard bar the palette file the
  // user chose last, else "Standard", else the built-in standard colours.
  GetLayoutEditorHooks().initPaletteBars = [this](CLayoutEditor& editor, const std::string&) {
    if (!standardColors_) return;
    CColorPalette& working = GetWorkingColorPalette();
    working.Clear();
    working.SetWorkingPalette(true);
    const LAYOUTPAGE& page = editor.GetLayoutPage();
    if (!page.ColorTable.empty()) {
      working.GetColors() = page.ColorTable;
    } else {
      for (int i = 0; i < page.PaletteCount && i < kV4PaletteSize; ++i)
        working.Append(CColor6(nullptr, nullptr, page.Palette[i]));
    }
    if (userPalette_) userPalette_->SetPalette(&working);
    RefreshWorkingPalette(0, 0);
    const std::string chosen =
        CurrentSettingsStore ? CurrentSettingsStore->GetString("Globals.ResourceColorPalette", "")
                             : std::string();
    bool loaded = false;
    for (const std::string& name : {chosen, std::string("Standard")}) {
      if (loaded || !IsPlainPaletteName(name) || !PaletteFileExists(*standardColors_, name.c_str()))
        continue;
      loaded = standardColors_->LoadByName(name.c_str(), false);
    }
    if (!loaded) standardColors_->LoadStandardColors();
    if (standardPalette_) standardPalette_->SetPalette(standardColors_.get());
  };
  GetLayoutEditorHooks().routePaletteWheel = [this](WPARAM wParam, POINT screen) {
    return standardPalette_ && standardPalette_->RouteWheel(wParam, screen);
  };
  // The working palette follows the colours the layout's graphics use; the
  // layout's colour table is kept equal to it, and the job palette strip
  // and list show it.
  SetWorkingPaletteRefresher([this](int defer, int onlyIfPending) {
    CLayoutEditor* editor = g_LayoutEditor;
    if (!editor) return;
    CColorPalette& working = GetWorkingColorPalette();
    auto collect = [editor](std::vector<CColor6>& used) {
      void* position = nullptr;
      while (CGraphic* graphic = editor->GetNextGraphic(position)) {
        std::vector<CColor6> strokes;
        void* part = nullptr;
        while (CBaseGraphic* member = GetNextPart(graphic, part)) {
          CGraphic* g = member->GetAsPart();
          if (!g) continue;
          if (g->FillColor.IsSet()) used.push_back(g->FillColor);
          if (g->Stroke.Color.IsSet()) strokes.push_back(g->Stroke.Color);
        }
        used.insert(used.end(), strokes.begin(), strokes.end());
      }
    };
    if (!working.RefreshFromLayout(defer != 0, onlyIfPending != 0, collect)) return;
    editor->GetLayoutPage().ColorTable = working.GetColors();
    if (userPalette_ && userPalette_->GetSafeHwnd()) userPalette_->Invalidate();
    if (CColorPropBar* bar = GetColorPropBar()) bar->RefillJobList();
  });
}

void CMainFrame::RemoveBarHooks() {
  SelectionHooks& hooks = GetSelectionHooks();
  hooks.findPropBar = nullptr;
  hooks.refreshBars = nullptr;
  hooks.clearPropBarSelections = nullptr;
  GetLayoutEditorHooks().initPaletteBars = nullptr;
  GetLayoutEditorHooks().repaintPaletteBars = nullptr;
  SetWorkingPaletteRefresher(nullptr);
  GetLayoutEditorHooks().routePaletteWheel = nullptr;
  GetLayoutEditorHooks().showRulers = nullptr;
}
