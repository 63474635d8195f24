/*
 * Turns mouse gestures into links between LED runs and power supplies. A press either picks a
 * module and starts a lead or opens a selection box; moves then change the runs or the selection
 * at once, and the release settles the result. During a lead drag the run itself is edited, so the
 * undo step has to be made at the press, before the first change, and is committed or thrown away
 * at the release. Painting reads only the state these handlers leave behind, so they change
 * members first and redraw afterwards.
 */
#include "ledtools/edit/LEDPowerSupplyTool.h"

#include <algorithm>
#include <cmath>

#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "led/LEDData.h"
#include "led/actions/ChangeRunsPSAction.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/StatsUpdate.h"
#include "ledtools/edit/LEDModuleEditTool.h"
#include "ledtools/edit/LEDPropBarLink.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr const char* kSourceFile = "LEDPowerSupplyTool";
constexpr COLORREF kSelectedOutline = RGB(0, 0, 0);
// A COLORREF holds its bytes as 0x00BBGGRR, so 0xFF0000 is full blue and 255 (0x0000FF) full red.
constexpr COLORREF kPoweredOutline = 0xFF0000;  // blue
constexpr COLORREF kBoxFrame = 255;             // red
constexpr COLORREF kLeadColour = 0xC8C8C8;
constexpr int kOutlineWidth = 3;

// Takes the corners in either order, since layout boxes have top above bottom with y up. The edges
// count as inside: with top 5 and bottom 1, y = 5 is a hit.
bool Inside(const FRECT& r, const FPOINT& p) {
  return p.x >= std::min(r.left, r.right) && p.x <= std::max(r.left, r.right) &&
         p.y >= std::min(r.top, r.bottom) && p.y <= std::max(r.top, r.bottom);
}

// The box spanned by two layout points (y up).
FRECT SpanOf(const FPOINT& a, const FPOINT& b) {
  // For a = (2, 7) and b = (5, 3) this gives left 2, right 5, top 7, bottom 3, whichever way the
  // drag went.
  FRECT r;
  r.left = std::min(a.x, b.x);
  r.right = std::max(a.x, b.x);
  r.top = std::max(a.y, b.y);
  r.bottom = std::min(a.y, b.y);
  return r;
}

// Graphics without runs are left out, so callers may dereference LEDParams.Runs without a test.
std::vector<CGraphic*> LEDGraphicsOf(CPartEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->IsLED() && g->LEDParams.Runs) out.push_back(g);
  return out;
}

// The power-supply graphic whose rotated bounds hold the layout point.
CGraphic* SupplyAt(CPartEditor& editor, const FPOINT& point) {
  // Where supplies overlap, the first one in the editor's walk order wins.
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (IsPowerSupplyObject(g) && Inside(g->GetRotatedBounds(), point)) return g;
  return nullptr;
}

}  // namespace

CLEDPowerSupplyTool::CLEDPowerSupplyTool() = default;

// Defined here and not in the header because step_ is a unique_ptr to a class the header only
// forward-declares; deleting it needs the full type.
CLEDPowerSupplyTool::~CLEDPowerSupplyTool() = default;

// Null when there is no editor or it is not a part editor, so callers test the result.
CPartEditor* CLEDPowerSupplyTool::Parts() const { return dynamic_cast<CPartEditor*>(m_pEditor); }

int CLEDPowerSupplyTool::InitTool(CGraphicsEditor* editor, WPARAM flags, LPARAM lParam) {
  CEditTool::Init(editor);
  CPartEditor* parts = Parts();
  m_pGraphic = parts ? parts->GetCurrentObject() : nullptr;
  m_pPart = parts ? parts->GetCurPart() : nullptr;
  ledGraphics_.clear();
  if (parts) ledGraphics_ = LEDGraphicsOf(*parts);
  for (CGraphic* g : ledGraphics_) g->LEDParams.Runs->SetGraphic(g);
  boxDragging_ = leadDragging_ = false;
  leadValid_ = false;
  picked_ = nullptr;
  pickedGraphic_ = nullptr;
  target_ = nullptr;
  m_Type = kLEDPowerSupplyToolType;
  m_ToolId = static_cast<int>(kCmdLEDPowerSupplyTool);
  m_hCursor = LoadResCursor(kLEDPowerSupplyCursor);
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->AttachTool(this);
  DrawStart(nullptr, nullptr, 384);
  CollectModules();
  // Comes last: the press needs the editor set by Init, and the resets above would wipe out the
  // drag it starts.
  if (flags & 1) OnLButtonDown(MK_LBUTTON, lParam);
  return 0;
}

void CLEDPowerSupplyTool::OnDestroy() {
  // Detached before the base class tears down, so the bar is not left holding this tool.
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->AttachTool(nullptr);
  DropPick();
  CEditTool::OnDestroy();
}

HACCEL CLEDPowerSupplyTool::ToolAccelTableHandle() const {
  static HACCEL table = LoadResAccelerators(kLEDPowerSupplyAccelTable);
  return table;
}

FPOINT CLEDPowerSupplyTool::LayoutPoint(LPARAM lParam) const {
  // The signed cast matters while the mouse is captured: left of or above the window, coordinates
  // are negative, and 0xFFFF must read as -1, not 65535.
  const int x = static_cast<SHORT>(LOWORD(lParam));
  const int y = static_cast<SHORT>(HIWORD(lParam));
  return m_pEditor ? m_pEditor->WindowToReal(x, y) : FPOINT(0, 0);
}

void CLEDPowerSupplyTool::CollectModules() {
  collected_.clear();
  for (CGraphic* g : ledGraphics_) g->LEDParams.CollectModulesWithOwner(collected_);
}

void CLEDPowerSupplyTool::DropPick() {
  // Destroying the step without Commit records nothing. With step_ and pickedRun_ null, a button
  // release that follows skips its commit too.
  step_.reset();
  picked_ = nullptr;
  pickedRun_ = nullptr;
  pickedGraphic_ = nullptr;
  target_ = nullptr;
  leadDragging_ = false;
  leadValid_ = false;
  // Undo and redo may have replaced the runs: the module list is taken
  // again.
  CollectModules();
}

void CLEDPowerSupplyTool::Redraw() {
  if (m_pEditor) m_pEditor->DBUpdate(kRedrawAll, nullptr);
}

void CLEDPowerSupplyTool::OnPaint() {
  CPartEditor* parts = Parts();
  for (CLEDModule* module : collected_) {
    // A module is outlined through the graphic that owns its run; without a run or an owner it is
    // skipped.
    CLEDRun* run = module->GetRun();
    CGraphic* owner = run ? run->Graphic : nullptr;
    if (!owner) continue;
    // Selection is tested first, so a selected module that also has a supply is drawn black, not
    // blue.
    if (module->IsSelected())
      module->DrawOutlinePen(owner, kSelectedOutline, PS_SOLID, kOutlineWidth, 0, false);
    else if (module->PowerSupply.IsSet())
      module->DrawOutlinePen(owner, kPoweredOutline, PS_SOLID, kOutlineWidth, 0, false);
  }
  if (!parts) return;
  if (boxDragging_) parts->FrameRectByValue(box_, false, kBoxFrame, PS_SOLID, false, 1);
  // Painted after a full redraw, so the inverting marks are drawn once.
  if (target_) DrawSelectionHandles(target_, parts, 0, true);
  // lead_ keeps its last curve after a drag, so leadValid_ decides whether it may be drawn.
  if (pickedGraphic_ && leadValid_) lead_.Draw(parts, false, 1, kLeadColour, PS_SOLID, true, false);
}

LRESULT CLEDPowerSupplyTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  mouse_ = LayoutPoint(lParam);
  leadDragging_ = false;
  CPartEditor* parts = Parts();

  if (!parts) return 0;
  void* position = nullptr;
  while (CGraphic* g = parts->GetNextGraphic(position)) {
    // Walks the editor's graphics and not ledGraphics_; the first graphic with a module under the
    // point takes the press.
    if (!g->IsLED()) continue;
    CLEDModule* module = FindModuleAt(g, mouse_);
    if (!module) continue;
    pickedGraphic_ = g;
    picked_ = module;
    leadDragging_ = true;
    pickedRun_ = module->GetRun();
    // The step keeps the runs as they are before the drag changes them.
    step_ = std::make_unique<CChangeRunsPSAction>(g);
    if (pickedRun_) {
      // Both link ids are kept so that OnLButtonUp can tell a real change from a drag that came
      // back to its starting supply.
      linkBefore_[0] = pickedRun_->PowerSupply.Link.Id1;
      linkBefore_[1] = pickedRun_->PowerSupply.Link.Id2;
      DWORD& flags = pickedRun_->PowerSupply.Flags;
      // Exactly one end flag stays set: 0x4 becomes 0x2 after a press on the first module. In a
      // run of one module, that module counts as the first.
      if (module == pickedRun_->GetFirstModule())
        flags = (flags | kLeadFromFirstModule) & ~kLeadFromLastModule;
      else
        flags = (flags | kLeadFromLastModule) & ~kLeadFromFirstModule;
    }
    // Capture keeps moves and the release coming here when the pointer leaves the window.
    SetCapture(parts->GetWorkWindow());
    Redraw();
    return 0;
  }
  boxDragging_ = true;
  press_ = mouse_;
  // Starts with an empty box at the press point, so a paint before the first move does not show
  // the previous one.
  box_ = SpanOf(press_, press_);
  SetCapture(parts->GetWorkWindow());
  return 0;
}

LRESULT CLEDPowerSupplyTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (m_hCursor) SetCursor(m_hCursor);
  mouse_ = LayoutPoint(lParam);
  ShowHint(kLEDPowerSupplyHint);
  CPartEditor* parts = Parts();
  if (!parts) return 1;
  if (leadDragging_) {
    target_ = SupplyAt(*parts, mouse_);
    if (pickedRun_) {
      // Keeps the lead's end flags over the attachment.
      const DWORD ends =
          pickedRun_->PowerSupply.Flags & (kLeadFromFirstModule | kLeadFromLastModule);
      // Moves within the same supply do not attach again; with no supply under the pointer, the
      // null target detaches the run.
      if (target_ != pickedRun_->PowerSupplyGraphic || !target_)
        pickedRun_->SetPowerSupply(target_, true, false);
      pickedRun_->PowerSupply.Flags =
          (pickedRun_->PowerSupply.Flags & ~(kLeadFromFirstModule | kLeadFromLastModule)) | ends;
      FPOINT points[4];
      leadValid_ = pickedRun_->GetCurvedWireToPowerSupply(pickedGraphic_, points, &mouse_);
      if (leadValid_) lead_ = BEZ(points[0], points[1], points[2], points[3]);
      // Only the supply under the lead is updated here. One the lead has left gets its load again
      // at the release, when all supplies are recomputed.
      if (target_) UpdatePowerSupplyData(*parts, *target_);
    }
    Redraw();
    return 1;
  }
  if (boxDragging_ && (keys & MK_LBUTTON)) {
    box_ = SpanOf(press_, mouse_);
    SelectInBox(keys);
    // The pane keeps the load of the selected modules.
    if (CLEDPSList* pane = GetLEDPSList()) pane->SumSelectedWatts(collected_);
    Redraw();
  }
  return 1;
}

void CLEDPowerSupplyTool::SelectInBox(WPARAM keys) {
  const bool add = (keys & MK_SHIFT) != 0;
  const bool single = (keys & MK_CONTROL) != 0;
  for (CGraphic* g : ledGraphics_) {
    CLEDRuns* runs = g->LEDParams.Runs;
    if (!runs) continue;
    // Runs on each move of the box, so without Shift a module drops out again when the box shrinks
    // away from it; with Shift it stays selected.
    if (!add) runs->ChangeModuleFlags(LED_MOD_SELECTED, false);
    for (int i = 0; i < runs->GetCount(); ++i) {
      CLEDRun* run = runs->GetAt(i);
      if (!run) continue;
      for (int j = 0; j < run->GetModuleCount(); ++j) {
        CLEDModule* module = run->GetModule(j);
        // Tests the module's x, y point alone, converted from the graphic's coordinates to layout
        // ones; a module that merely overlaps the box is not hit.
        if (!module || !Inside(box_, CBaseGraphic::GetLayoutPoint(g, FPOINT(module->x, module->y))))
          continue;
        if (single) {
          module->ChangeFlags(LED_MOD_SELECTED, true);
        } else {
          // One hit selects the whole run, so its remaining modules need no test.
          run->ChangeModuleFlags(LED_MOD_SELECTED, true);
          break;
        }
      }
    }
  }
}

LRESULT CLEDPowerSupplyTool::OnLButtonUp(WPARAM, LPARAM) {
  CPartEditor* parts = Parts();
  // Every supply's load recomputed, and the power-supply pane's entries
  // with them.
  if (parts) UpdateAllPowerSupplies(*parts, false);
  // A drag that changed the run's supply is one step; a drag that ended
  // where it started records nothing.
  if (leadDragging_ && step_ && pickedRun_ &&
      (pickedRun_->PowerSupply.Link.Id1 != linkBefore_[0] ||
       pickedRun_->PowerSupply.Link.Id2 != linkBefore_[1])) {
    // Taken out of the unique_ptr before the commit, so the reset below does not delete a recorded
    // step. One differing id is enough: (3, 5) to (3, 8) commits.
    CChangeRunsPSAction* step = step_.release();
    step->Commit();
    // The summary lists the supplies with their loads: it follows.
    RefreshLEDStatistics();
  }
  // Still holds a step only when nothing was committed, and discards it.
  step_.reset();
  leadValid_ = false;
  picked_ = nullptr;
  pickedRun_ = nullptr;
  pickedGraphic_ = nullptr;
  target_ = nullptr;
  boxDragging_ = leadDragging_ = false;
  ReleaseCapture();
  Redraw();
  return 1;
}

namespace {
// The tool's command slot takes one command beside the base tool's, only to
// stop it going further, doing nothing.
const bool kLEDPowerSupplyCommandsListed = RegisterLayoutSwitchCommands(
    {"CLEDPowerSupplyTool::OnCommand",
     {},
     &RunToolCommandHook<CLEDPowerSupplyTool>, 0, 0,
     {kCmdLEDPowerSupplyToolIgnored}});
}  // namespace

LRESULT CLEDPowerSupplyTool::OnCommand(WPARAM id, LPARAM lParam) {
  // Only the low word is the command id. From an accelerator the high word is 1, so 1972 arrives
  // as 0x000107B4.
  if (OnCommandId(static_cast<UINT>(LOWORD(id))) == 0) return 0;
  return CEditTool::OnCommand(id, lParam);
}

LRESULT CLEDPowerSupplyTool::OnCommandId(UINT id) {
  return id == kCmdLEDPowerSupplyToolIgnored ? 0 : 1;
}

// ---- The power-supply helpers.

void RemovePowerSupplyFromAll(CPartEditor& editor, const CLEDPowerSupply& supply, bool recordUndo) {
  for (CGraphic* g : LEDGraphicsOf(editor)) {
    // Made before the detach so that it copies the runs with their links still in place. Each
    // graphic gets its own step, even if none of its runs used the supply.
    COVDeepAction* action =
        recordUndo ? new COVDeepAction("Remove PS", g, false, 0, __LINE__, kSourceFile) : nullptr;
    g->LEDParams.Runs->DetachPowerSupply(supply);
    if (action) action->Commit();
  }
}

// ---- The factory.

LRESULT LEDPowerSupplyToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new CLEDPowerSupplyTool();
    made->InitTool(editor, wParam, lParam);
    // The cast to CEditTool* comes first because the class has two bases: the integer must hold
    // the address of the CEditTool part, which the receiver casts back to.
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  return DispatchToTool<CLEDPowerSupplyTool>(tool, message, wParam, lParam);
}

void InstallLEDPowerSupplyTool() {
  SetLayoutToolFactory(kCmdLEDPowerSupplyTool, &LEDPowerSupplyToolProc);
}
