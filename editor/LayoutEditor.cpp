#include "editor/LayoutEditor.h"

#include "editor/guides/Grid.h"

#include "editor/guides/Guideline.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "document/DocumentPath.h"
#include "document/LayoutEditorHooks.h"
#include "document/LayoutIO.h"
#include "editor/FontEditing.h"
#include "editor/LayoutDisplay.h"
#include "editor/modes/GroupPlacer.h"
#include "editor/modes/ParaPlacer.h"
#include "led/LEDTubeBuild.h"
#include "editor/modes/Placer.h"
#include "editor/modes/Sizer.h"
#include "editor/tools/EditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/RegMarkLink.h"
#include "graphics/stores/ActiveStore.h"
#include "graphics/stores/ActiveStoreSuspension.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/stats/StatsUpdate.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"
#include "ui/frame/AppLink.h"

CLayoutEditor* g_LayoutEditor = nullptr;
bool g_LayoutSettingsChanged = false;

namespace {

// Colour management reads the current layout's switch, workspace profile
// and intent through this.
ColorManagementLayout CurrentLayoutColorState() {
  if (!g_LayoutEditor) return {};
  LAYOUTPAGE& page = g_LayoutEditor->GetLayoutPage();
  return {&g_LayoutEditor->LayoutFlagsRef(), &page.ColorProfile, &page.RenderingIntent};
}

// Taking a contour group apart deletes the marks this editor holds for its
// source.
void DeleteLayoutRegMarks(const LINKID& sourceId) {
  if (g_LayoutEditor) g_LayoutEditor->DeleteRegMarks(sourceId, false);
}

}  // namespace

CLayoutEditor::CLayoutEditor() {
  SetColorManagementLayoutSource(&CurrentLayoutColorState);
  SetRegMarkDeleter(&DeleteLayoutRegMarks);
}

CLayoutEditor::~CLayoutEditor() {
  if (g_LayoutEditor == this) g_LayoutEditor = nullptr;
  if (CGraphicHost::GetCurrent() == this) CGraphicHost::SetCurrent(nullptr);
  // The history goes with the editor; the lists are freed by the part
  // editor, which must not record into it any more.
  if (m_pHistory == history_.get()) m_pHistory = nullptr;
  // An editor that goes leaves no store to restore from; the current
  // store is none from here on.
  if (activeStore_) activeStore_->RemoveActiveStore();
  activeStore_.reset();
  // The layout tool made after a load is this editor's: it goes with it.
  // No message reaches it any more, since the windows are gone.
  if (CEditTool* tool = m_pTool) {
    m_pTool = nullptr;
    delete tool;
  }
  // A placing mode shows a graphic the editor holds, which goes with it.
  if (m_pMode && (m_pMode->proc == &PlacerModeProc || m_pMode->proc == &SizerModeProc ||
                  m_pMode->proc == &ParaPlacerProc))
    m_pMode = DeleteMode(m_pMode, this);
  // A group being placed goes with the layout; nothing is taken back.
  if (m_pMode && m_pMode->proc == &GroupPlacerModeProc) {
    static_cast<CGroupPlacer*>(m_pMode)->Forget();
    m_pMode = DeleteMode(m_pMode, this);
  }
}

void CLayoutEditor::InitLayoutEditor() {
  m_PageWidth = Globals.DefFileSize.w;
  m_PageHeight = Globals.DefFileSize.h;
  m_UseSqlDefault = Globals.UseSQLFilesDefault != 0;
  m_SaveZoomToFile = Globals.SaveZoomToFile;
  SetLayerList(GetGlobalLayerList(false));
  history_ = std::make_unique<CActionHistory>();
  m_pHistory = history_.get();
  for (std::string& name : fileNames_) name.clear();
  m_RubberRect = RECT{0, 0, 0, 0};
  m_ZoomBox = FRECT();
  ResetViewOptions();
  // The layout's crash-safety store: written after each finished command.
  if (activeStore_) activeStore_->RemoveActiveStore();
  activeStore_ = std::make_unique<CActiveStore>(*this);
  CActiveStore::SetCurrent(activeStore_.get());
}

void CLayoutEditor::ResetViewOptions() {
  WORD view = 0;
  if (Globals.ShowLoopDir & 1) view |= kViewShowLoopDir;
  if (Globals.ShowColors & 1) view |= kViewShowColors;
  if (Globals.AutoSquare & 1) view |= kViewAutoSquare;
  if (Globals.ShowGuides & 1) view |= kViewShowGuides;
  if (Globals.ShowRulers & 1) view |= kViewLayoutShown;
  if (Globals.ShowStrokes & 1) view |= kViewShowStrokes;
  view |= kViewShowNodeMarkers;
  view &= static_cast<WORD>(~0x600u);
  SetViewFlags(0xFFFF, false);
  SetViewFlags(view, true);
  m_View = FRECT();
  GetGrid().flags = (Globals.ShowGrid ? kGridShown : 0) | (Globals.SnapToGrid ? kGridSnap : 0);
}

bool CLayoutEditor::QueryHistoryState() { return !m_pHistory || m_pHistory->IsAtSavedAction(); }

// ---- What the layout files read and write.

void CLayoutEditor::SetRecordTitle(const char* title) {
  std::memset(title_, 0, sizeof title_);
  if (title) std::strncpy(title_, title, sizeof title_ - 1);
}

void CLayoutEditor::GetLayoutSizeAndGrid(float& width, float& height, float& gridX,
                                         float& gridY) const {
  width = m_PageWidth;
  height = m_PageHeight;
  gridX = const_cast<CLayoutEditor*>(this)->GetGrid().xSpacing;
  gridY = const_cast<CLayoutEditor*>(this)->GetGrid().ySpacing;
}

void CLayoutEditor::SetLayoutSizeAndGrid(float width, float height, float gridX, float gridY) {
  m_PageWidth = width;
  m_PageHeight = height;
  GetGrid().xSpacing = gridX;
  GetGrid().ySpacing = gridY;
}

CLayerList& CLayoutEditor::GetLayerList() {
  CLayerList* layers = CPartEditor::GetLayerList();
  return layers ? *layers : *GetGlobalLayerList(false);
}

void CLayoutEditor::BlankLayout(int mode) {
  TraceMsg("CLayoutEditor::BlankLayout");
  // A cleared page ends the editing of a font.
  if (IsFontMode()) GetFontState().fontMode = false;
  if (GetFontEditingEditor() == this) SetFontEditingEditor(nullptr);
  // The data go first: graphics, selection, page record (no background),
  // title, format 7.0 and the database default.
  CLayoutFileEditor::BlankLayout(mode);
  m_View = FRECT();
  m_bUserWorkedInView = false;
  if (mode != 1) return;
  const LayoutEditorHooks& hooks = GetLayoutEditorHooks();
  InitPaletteBars();
  ResetViewOptions();
  m_PageWidth = Globals.DefFileSize.w;
  m_PageHeight = Globals.DefFileSize.h;
  page_.Background = CColor6();
  page_.BackgroundIndex = 0;
  page_.RenderingIntent = Globals.DefaultRenderingIntent;
  if (CAppLink* app = CAppLink::Get()) app->RecalcViewLayout();
  if (m_hWnd) ShowWindow(m_hWnd, SW_SHOWNORMAL);
  if (hooks.showRulers)
    hooks.showRulers(*this, (CPartEditor::GetViewFlags() & kViewLayoutShown) != 0);
  if (m_hWnd) {
    InvalidateRect(m_hWnd, nullptr, TRUE);
    ResizeWorkWindow();
  }
  if (HWND main = *GetMainEditorHwndPtr()) SendMessage(main, WM_COMMAND, 200, 0);
  if (hooks.resetLEDLibraryTab) hooks.resetLEDLibraryTab();
  if (hooks.resetPowerSupplyList) hooks.resetPowerSupplyList();
  documentPath_.clear();
  ::SetDocumentPath("");
}

void CLayoutEditor::RegenParaTexts() {
  const LayoutEditorHooks& hooks = GetLayoutEditorHooks();
  if (!hooks.regenParaText) return;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g->ParaText) hooks.regenParaText(*this, g);
}

void CLayoutEditor::RefreshAllTexts() {
  const LayoutEditorHooks& hooks = GetLayoutEditorHooks();
  if (!hooks.refreshText) return;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) hooks.refreshText(*this, g);
}

void CLayoutEditor::RecalcViewAfterLoad(bool redraw) {
  m_View = FRECT();
  m_bUserWorkedInView = false;
  const WORD options = page_.DisplayOptions;
  SetViewFlags(kViewShowColors, (options & kViewShowColors) != 0 || (Globals.ShowColors & 1));
  if (m_hWnd) {
    ResizeWorkWindow();
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
  } else {
    RecalcView();
  }
  UpdateScrollBars(true);
  if (redraw) DBUpdate(DE_DRAWSCROLLBARS, nullptr);
}

void CLayoutEditor::RecalcMainViewLayout() {
  if (CAppLink* app = CAppLink::Get()) app->RecalcViewLayout();
}

void CLayoutEditor::TakeGuidesFromPage() {
  // The grid's show and snap switches are kept with the layout.
  GetGrid().flags = (GetGrid().flags & ~static_cast<DWORD>(kGridShown | kGridSnap)) |
                    (page_.GridFlags & (kGridShown | kGridSnap));
  LIST* list = GetGuideList();
  if (!list) return;
  list->RemoveAll();
  for (const LAYOUTGUIDE& stored : page_.Guides) {
    Guideline guide;
    guide.flags = stored.Flags;
    guide.x = stored.x;
    guide.y = stored.y;
    guide.angle = stored.Angle;
    list->AddTail(&guide);
  }
}

void CLayoutEditor::PutGuidesInPage() {
  page_.GridFlags = static_cast<WORD>((page_.GridFlags & ~(kGridShown | kGridSnap)) |
                                      (GetGrid().flags & (kGridShown | kGridSnap)));
  if (!GetGuideList()) return;
  page_.Guides.clear();
  void* position = nullptr;
  while (const Guideline* guide = GetNextGuide(position)) {
    LAYOUTGUIDE stored;
    stored.Flags = static_cast<WORD>(guide->flags);
    stored.x = guide->x;
    stored.y = guide->y;
    stored.Angle = guide->angle;
    page_.Guides.push_back(stored);
  }
}

void CLayoutEditor::SetDocumentPath(const std::string& path) {
  documentPath_ = path;
  CLayoutFileEditor::SetDocumentPath(path);
}

// ---- Loading.

bool CLayoutEditor::LoadLayout(const char* path, int redraw, int interactive) {
  std::string missing;
  if (path && *path && !HasLayoutReaderFor(path, &missing)) {
    // Refused before anything is cleared: the layout on screen stays.
    TraceMsg("LoadLayout: no reader for the %s format of %s", missing.c_str(), path);
    ShowLayoutFormatMissing(missing.c_str());
    return false;
  }
  // A layout opened here replaces the one shown: the readers add to what
  // the editor holds.
  CLayoutFileEditor::ClearEditor();
  int loaded = 0;
  {
    // The readers add the graphics one by one; the store is written once
    // the whole layout is in (FinishLoad).
    ActiveStoreSuspension suspended;
    // The front end offers recovery of a corrupt header to interactive
    // loads.
    loaded = ::LoadLayout(*this, path, redraw, interactive);
  }
  FinishLoad();
  return loaded != 0;
}

void CLayoutEditor::FinishLoad() {
  if (m_pHistory) {
    m_pHistory->Clear();
    m_pHistory->MarkSaved();
  }
  if (m_hWnd) {
    ResizeWorkWindow();
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  }
  // The palette bars show the loaded layout's colours.
  InitPaletteBars();
  // The summary shows the loaded layout.
  RefreshLEDStatistics();
  SaveActiveStore(false);
}

int CLayoutEditor::OpenFile(const char* path, int interactive) {
  std::string missing;
  if (path && *path && !HasLayoutReaderFor(path, &missing)) {
    TraceMsg("OpenFile: no reader for the %s format of %s", missing.c_str(), path);
    ShowLayoutFormatMissing(missing.c_str());
    return 0;
  }
  bool opened = false;
  {
    ActiveStoreSuspension suspended;
    opened = ::OpenFile(*this, path, interactive) != 0;
  }
  // A file that does not open leaves the layout as it was, which the store
  // keeps again.
  if (!opened) {
    SaveActiveStore(false);
    return 0;
  }
  FinishLoad();
  return 1;
}

void CLayoutEditor::AfterFailedOpen(bool unsaved) {
  // The history's steps were of the objects the open cleared away.
  FinishLoad();
  if (unsaved && m_pHistory) m_pHistory->MarkUnsaved();
}

std::int64_t CLayoutEditor::EstimateStoredSize() {
  // A graphic's record and header take about 200 bytes, each outline point
  // about 9 (two coordinates and a flag byte).
  std::int64_t bytes = 0;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    bytes += 200;
    if (g->Vecs) bytes += 9 * static_cast<std::int64_t>(g->Vecs->GetCount());
  }
  return bytes;
}

// ---- Whole-layout regeneration.

void CLayoutEditor::RegenLayout(bool) {
  BeginBatchUpdate();
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    g->FlagRegen(0, 0, 0, 0);
    if (g->IsNeon()) {
      g->RegenNeonTube(0, 1);
    } else if (g->SourceID.IsSet() && g->RegenDependants(32) == 0) {
      // Its source is no longer in the layout.
      UnlinkPart(g);
    }
  }
  EndBatchUpdate();
  if (CBaseGraphic* current = GetCurrentObject()) {
    if (auto* group = dynamic_cast<CGroup*>(current))
      group->RecalcBounds(false, true, false, false, false);
  }
  RegenAllGraphics(true, false);
}

void CLayoutEditor::SetLayerVisible(const char* name, bool on) {
  if (CLayer* layer = GetLayerList().FindLayer(name, false)) layer->SetFlag(LF_VIEW, on);
}

void CLayoutEditor::ApplyPowerSupplyDataBoxVisibility() {
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(*this, supplies);
  const bool hidden = Globals.ShowPowerSupplyDataBoxes == 0;
  for (CGraphic* supply : supplies) {
    DWORD& flags = supply->LEDParams.PowerSupply.Flags;
    flags = hidden ? (flags | PSF_LABEL_HIDDEN) : (flags & ~PSF_LABEL_HIDDEN);
  }
}

void CLayoutEditor::RegenAllGraphics(bool redraw, bool regenNeonAndLED) {
  BeginBatchUpdate();
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    g->FlagRegen(0, 0, 0, 0);
    g->SetPF3Flags(0x40, true);
    if (regenNeonAndLED && (g->IsNeon() || g->IsLED())) g->RegenNeonTube(0, 1);
    // A tube follows its rebuilt runs; graphics without one get none.
    if (regenNeonAndLED && g->LEDParams.TubeOutlines) UpdateLEDTube(g, true);
    g->Regen();
    g->UpdateEffects(0, 0);
    if (redraw) g->Update(0, 0);
  }
  EndBatchUpdate();
  if (redraw) DBUpdate(DE_DRAWSCROLLBARS, nullptr);
}

// ---- The graphics' host.

CGraphic* CLayoutEditor::DuplicateGraphic(CGraphic* graphic, float dx, float dy, DWORD copyFlags,
                                          int, int dependant) {
  return CPartEditor::DuplicateGraphic(graphic, dx, dy, copyFlags, true, dependant != 0);
}

void CLayoutEditor::InvalidateDeviceRect(const RECT& rect, bool erase) {
  if (m_hWnd) InvalidateRect(m_hWnd, &rect, erase ? TRUE : FALSE);
}

void CLayoutEditor::SetToolGraphic(CGraphic* graphic) {
  if (CEditTool* tool = GetTool()) tool->SetGraphic(graphic);
}
