/*
 * Turns mouse presses, drags and commands into edits of single LED modules in a letter and records
 * them for undo. A press hit-tests the tool's letter, then the editor's other LED graphics, and
 * stores the module with a copy of its state; moves change the live module and regenerate the
 * letter, and the release records one action from the stored copy and the final state. Insert and
 * delete work on the letter's runs directly and report to the property bar. The selection is a raw
 * pointer into those runs, so handlers fetch it through LiveSelection, which drops it once the
 * runs no longer hold it.
 */
#include "ledtools/edit/LEDModuleEditTool.h"

#include <cmath>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/commands/PTCmds.h"
#include "geometry/curves/Angles.h"
#include "geometry/frect.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/actions/ModifyLEDModuleAction.h"
#include "led/runs/LEDModulePosition.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/edit/DeleteModuleAction.h"
#include "ledtools/edit/LEDPropBarLink.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"

namespace {

// Starting value of the nearest-distance searches. Comparisons are strict, so a candidate at this
// distance or beyond is not taken.
constexpr float kNoDistance = 10000000.0f;
constexpr const char* kSourceFile = "LEDPropBar";

// Null for a null editor and for one of another class, so callers test the result before using it.
CPartEditor* PartEditorOf(CGraphicsEditor* editor) { return dynamic_cast<CPartEditor*>(editor); }

DWORD ModeOf(const CGraphic* letter) {
  return letter ? (letter->LEDParams.Flags & LED_DATA_MODE_MASK) : 0;
}

// Replaces just the mode bits and leaves the other flags as they are. Unlike ModeOf it does not
// accept a null letter.
void SetMode(CGraphic* letter, DWORD mode) {
  letter->LEDParams.Flags = (letter->LEDParams.Flags & ~LED_DATA_MODE_MASK) | mode;
}

bool IsGroup(const CBaseGraphic* graphic) { return graphic && (graphic->Type & EO_GROUP); }

// The tube is rebuilt before the update and the redraw, so the repaint shows the new geometry.
// Without an editor the letter is still regenerated, just not redrawn.
void RegenerateLetter(CGraphic* letter, CGraphicsEditor* editor) {
  if (!letter) return;
  letter->RegenNeonTube(0, 1);
  letter->Update(0, 0);
  if (editor) editor->DBUpdate(kRedrawAll, nullptr);
}

}  // namespace

// ---- The shared hit test and deletion.

CLEDModule* FindModuleAt(CGraphic* letter, const FPOINT& layoutPoint) {
  if (!letter || !letter->LEDParams.Runs) return nullptr;
  // The point and the tolerance are both brought into the letter's own units, the ones the module
  // outlines are tested in.
  const FPOINT p = letter->LayoutToLocal(layoutPoint);
  const float tolerance = letter->PixelsToLocal(0);
  std::vector<CLEDModule*> modules;
  if (letter->LEDParams.CollectModulesWithOwner(modules) == 0) return nullptr;
  CLEDModule* edgeHit = nullptr;
  CLEDModule* centreHit = nullptr;
  float bestEdge = kNoDistance;
  float bestCentre = kNoDistance;
  for (CLEDModule* module : modules) {
    int index = -1;
    float d = 0;
    // The best distance so far goes in as the limit, and a hit replaces it without a comparison
    // here. The nearest edge wins only because HitTestOutline is given that limit.
    if (module->HitTestOutline(p, &index, tolerance, &d, bestEdge)) {
      bestEdge = d;
      edgeHit = module;
      continue;
    }
    // The bounds may come with either side larger, so they are sorted first: top 2 and bottom 5
    // give bottom = 2 and top = 5. Unsorted, the containment test below would reject points that
    // lie inside.
    const FRECT bounds = module->GetOutlineBounds();
    const float left = std::fmin(bounds.left, bounds.right);
    const float right = std::fmax(bounds.left, bounds.right);
    const float bottom = std::fmin(bounds.top, bounds.bottom);
    const float top = std::fmax(bounds.top, bounds.bottom);
    if (p.x < left || p.x > right || p.y < bottom || p.y > top) continue;
    const FPOINT centre((left + right) / 2, (bottom + top) / 2);
    const float centreDistance = static_cast<float>(centre.DistanceTo(p));
    if (centreDistance < bestCentre) {
      bestCentre = centreDistance;
      centreHit = module;
    }
  }
  return edgeHit ? edgeHit : centreHit;
}

// The action is made before the removal, while the letter still holds the module, and committed
// after it. The removed record is freed when this function returns, so the caller must not use its
// module pointer afterwards.
CLEDModule* DeleteModuleWithUndo(CLEDData& data, CLEDModule* module, CGraphic* letter,
                                 bool regenerate) {
  if (!data.Runs || !module || !data.Runs->ContainsModule(module)) return nullptr;
  auto* action = new CDeleteModuleAction(letter);
  TraceMsg("Delete module undo: before %d modules", data.GetModuleCount());
  CLEDModule* previous = nullptr;
  // The deep copy keeps the module for undo; the removed record goes.
  std::unique_ptr<CLEDModule> removed = data.Runs->RemoveModule(module, &previous);
  TraceMsg("Delete module undo: after %d modules", data.GetModuleCount());
  action->Commit();
  if (regenerate && letter) RegenerateLetter(letter, CPartEditor::GetCurrent());
  return previous;
}

// ---- The tool.

CLEDModuleEditTool::~CLEDModuleEditTool() = default;

int CLEDModuleEditTool::InitTool(CGraphicsEditor* editor, WPARAM flags, LPARAM lParam) {
  CEditTool::Init(editor);
  CPartEditor* parts = PartEditorOf(editor);
  m_pGraphic = parts ? parts->GetCurrentObject() : nullptr;
  m_pPart = parts ? parts->GetCurPart() : nullptr;
  dragging_ = false;
  m_Type = kLEDModuleEditToolType;
  m_ToolId = static_cast<int>(kCmdLEDModuleEditTool);
  selected_ = nullptr;
  m_hCursor = LoadResCursor(kLEDModuleEditCursor);
  // The modules are edited by hand from now on: a Full Auto letter keeps
  // them (nothing is regenerated).
  if (m_pPart && ModeOf(m_pPart) == LEDF_FULLAUTO) SetMode(m_pPart, LEDF_SEMIAUTO);
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->AttachTool(this);
  ShowHint(kLEDModuleEditHint);
  // Comes last because the press handler relies on the letter, the cleared selection and the mode
  // set above.
  if (flags & 1) OnLButtonDown(MK_LBUTTON, lParam);
  return 0;
}

void CLEDModuleEditTool::OnDestroy() {
  // The bar is detached before the base class ends the tool, so it is not left with a pointer to
  // it.
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->AttachTool(nullptr);
  selected_ = nullptr;
  CEditTool::OnDestroy();
}

HACCEL CLEDModuleEditTool::ToolAccelTableHandle() const {
  // Loaded on the first call and shared by all later instances of the tool.
  static HACCEL table = LoadResAccelerators(kLEDModuleEditAccelTable);
  return table;
}

FPOINT CLEDModuleEditTool::LayoutPoint(LPARAM lParam) const {
  // The casts to SHORT keep the sign: with the mouse captured, a point left of the window arrives
  // as 0xFFFB, which must read as -5 and not 65531.
  const int x = static_cast<SHORT>(LOWORD(lParam));
  const int y = static_cast<SHORT>(HIWORD(lParam));
  return m_pEditor ? m_pEditor->WindowToReal(x, y) : FPOINT(0, 0);
}

CLEDModule* CLEDModuleEditTool::LiveSelection() {
  if (!selected_ || !m_pPart || !m_pPart->LEDParams.Runs ||
      !m_pPart->LEDParams.Runs->ContainsModule(selected_))
    selected_ = nullptr;
  return selected_;
}

// Starts a drag. The before copy must be taken here, ahead of any move, since the undo action made
// on release uses it as the old state; PowerSupply is carried over by its own assignment, as in
// InsertModule.
void CLEDModuleEditTool::Pick(CLEDModule* module, CGraphic* letter, const FPOINT& local) {
  selected_ = module;
  before_.Assign(*module);
  before_.PowerSupply = module->PowerSupply;
  dragging_ = true;
  moved_ = false;
  last_ = local;
  module->DrawMarks(letter);
}

void CLEDModuleEditTool::Regenerate(CGraphic* letter) { RegenerateLetter(letter, m_pEditor); }

void CLEDModuleEditTool::OnPaint() {
  if (CLEDModule* module = LiveSelection()) module->DrawMarks(m_pPart);
}

LRESULT CLEDModuleEditTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  // With a group as the current object the press is ignored entirely, and an earlier selection
  // stays.
  if (IsGroup(m_pGraphic)) return 0;
  const FPOINT point = LayoutPoint(lParam);
  mouse_ = point;
  if (CLEDModule* old = LiveSelection()) old->DrawMarks(m_pPart);
  selected_ = nullptr;
  // The tool's own letter is tried first, so where letters overlap it keeps the press.
  if (m_pPart) {
    if (CLEDModule* module = FindModuleAt(m_pPart, point)) {
      Pick(module, m_pPart, m_pPart->LayoutToLocal(point));
      if (m_pEditor) SetCapture(m_pEditor->GetWorkWindow());
      return 0;
    }
  }
  CPartEditor* parts = PartEditorOf(m_pEditor);
  if (!parts) return 0;
  void* position = nullptr;
  while (CGraphic* g = parts->GetNextGraphic(position)) {
    if (g == m_pPart || !g->IsLED()) continue;
    CLEDModule* module = FindModuleAt(g, point);
    if (!module) continue;
    m_pPart = g;
    m_pGraphic = g;
    Pick(module, g, g->LayoutToLocal(point));
    parts->SelectGraphic(g);
    // SelectGraphic may end the tool's attachment; the tool keeps the
    // letter it picked on.
    m_pPart = g;
    m_pGraphic = g;
    // A module picked on another letter that is in Full Auto mode cannot be dragged, so the node
    // editing tool is requested instead.
    if (ModeOf(g) == LEDF_FULLAUTO) parts->PostCommand(kCmdNodeEditTool);
    SetCapture(parts->GetWorkWindow());
    break;
  }
  return 0;
}

LRESULT CLEDModuleEditTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (m_hCursor) SetCursor(m_hCursor);
  const FPOINT point = LayoutPoint(lParam);
  mouse_ = point;
  ShowHint(kLEDModuleEditHint);
  CLEDModule* module = LiveSelection();
  // The button state is checked along with the flag, so a drag whose release never arrived moves
  // nothing while the button is up.
  if (!dragging_ || !module || !(keys & MK_LBUTTON) || !m_pPart) return 1;
  if (ModeOf(m_pPart) == LEDF_FULLAUTO) {
    // A Full Auto letter's modules follow its path: the drag moves nothing.
    dragging_ = false;
    // The drag flag is cleared and the capture released before the message box opens: the box runs
    // its own message loop, and moves arriving through it would otherwise raise the warning again.
    ReleaseCapture();
    AppMessageBox(GetResString(kLEDFullAutoDragRefused), nullptr, MB_ICONWARNING | MB_OK);
    return 1;
  }
  const FPOINT local = m_pPart->LayoutToLocal(point);
  // Windows can send a move without any change of position. Leaving here avoids a needless
  // regeneration and keeps a plain click from counting as a move.
  if (local == last_) return 1;
  const FPOINT centre(module->x, module->y);
  if ((keys & MK_SHIFT) && ModeOf(m_pPart) == LEDF_MANUAL) {
    // The turn is the change in direction from the module's centre to the mouse, not the distance
    // moved: going from straight right of the centre to straight above it is a quarter turn at any
    // radius.
    const double turn = AngleDifference(centre.AngleTo(local), centre.AngleTo(last_));
    module->SetAngle(AddAngles(module->GetAngle(), turn));
  } else {
    // The step is measured from the previous mouse point, not from the press: from (10, 5) to (12,
    // 4) it is (2, -1). That is why last_ must advance after each applied move.
    module->ApplyTransform(local.x - last_.x, local.y - last_.y, m_pPart->LEDParams.Flags);
  }
  module->UpdateBounds();
  moved_ = true;
  last_ = local;
  TraceMsg("Moving module at offset %d", static_cast<int>(module->pos_on_run));
  Regenerate(m_pPart);
  return 1;
}

LRESULT CLEDModuleEditTool::OnLButtonUp(WPARAM, LPARAM) {
  CLEDModule* module = LiveSelection();
  // A click without a move records nothing.
  if (dragging_ && moved_ && module && m_pPart) {
    // The action addresses the module by run and module index, not by pointer. A whole drag gives
    // one action, however many moves it had; if the selection was dropped meanwhile, nothing is
    // recorded.
    const LEDModulePosition where = FindModuleInRuns(m_pPart, module);
    if (where.IsFound()) {
      AddAction(new CModifyLEDModuleAction(m_pPart, where.run, where.module, *module, before_,
                                           "Move LED Module"),
                __LINE__, kSourceFile);
      if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->UpdateBar();
    }
  }
  dragging_ = false;
  moved_ = false;
  ReleaseCapture();
  return 1;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CLEDModuleEditTool::OnCommand",
     {kCmdLEDFullAutoMode, kCmdLEDManualMode, kCmdDeleteLEDModule, kCmdInsertLEDModule},
     &RunToolCommandHook<CLEDModuleEditTool>});
}  // namespace

LRESULT CLEDModuleEditTool::OnCommand(WPARAM id, LPARAM lParam) {
  // The high word of a WM_COMMAND parameter carries the notification code (1 for an accelerator),
  // so only the low word is compared. Ids not handled here go on to the base class.
  if (OnCommandId(static_cast<UINT>(LOWORD(id))) == 0) return 0;
  return CEditTool::OnCommand(id, lParam);
}

LRESULT CLEDModuleEditTool::OnCommandId(UINT id) {
  switch (id) {
    case kCmdLEDFullAutoMode:
      if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->SetFullAutoMode();
      return 0;
    case kCmdLEDManualMode:
      if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->SetManualMode();
      return 0;
    case kCmdDeleteLEDModule:
      DeleteSelectedModule();
      selected_ = nullptr;
      return 0;
    case kCmdInsertLEDModule:
      InsertModule();
      selected_ = nullptr;
      return 0;
    default:
      return 1;
  }
}

CLEDModule* CLEDModuleEditTool::InsertModule() {
  CGraphic* letter = m_pPart;
  CLEDRuns* runs = letter ? letter->LEDParams.Runs : nullptr;
  CLEDRun* best = nullptr;
  FPOINT foot(0, 0);
  double direction = 0;
  // With no module anywhere a blank record is the template.
  CLEDModule templateModule;
  if (runs) {
    const FPOINT p = letter->LayoutToLocal(mouse_);
    float bestDistance = kNoDistance;
    for (int i = 0; i < runs->GetCount(); ++i) {
      CLEDRun* run = runs->GetAt(i);
      if (!run) continue;
      // The template is taken before the mapping test, so a run the point cannot be mapped to
      // still supplies one. With modules in runs 0 and 2 and the nearest run 1 empty, the copy
      // comes from run 2.
      if (CLEDModule* first = run->GetFirstModule()) {
        templateModule.Assign(*first);
        templateModule.PowerSupply = first->PowerSupply;
      }
      FPOINT nearest(0, 0);
      double heading = 0;
      float distance = 0;
      if (!run->MapPointToRun(nearest, heading, p, &distance)) continue;
      // Strictly nearer, so the earlier run wins a tie: distances 5, 2, 2 choose the second run.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = run;
        foot = nearest;
        direction = heading;
      }
    }
  }
  // Also covers a missing letter and a letter without runs, so both pointers are valid below.
  // Leaving before the action is made keeps a failed insert out of the undo history.
  if (!best) {
    AppMessageBox(TranslateText("Not added"), nullptr, MB_OK);
    return nullptr;
  }
  auto* action = new COVDeepAction("Insert LED Module", letter, false, 0, __LINE__, kSourceFile);
  CLEDModule record;
  if (CLEDModule* first = best->GetFirstModule()) {
    record.Assign(*first);
    record.PowerSupply = first->PowerSupply;
  } else {
    record.Assign(templateModule);
    record.PowerSupply = templateModule.PowerSupply;
  }
  // Only position and angle are replaced, with the foot on the path and the path's heading there;
  // the rest stays as copied from the template.
  record.x = foot.x;
  record.y = foot.y;
  record.SetAngle(direction);
  CLEDModule& added = best->AddModule(record);
  // The geometry is computed after placement, and before the commit so that the recorded step
  // includes it.
  added.UpdateGeometry(letter->scale);
  action->Commit();
  Regenerate(letter);
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->UpdateBar();
  return &added;
}

void CLEDModuleEditTool::DeleteSelectedModule() {
  CLEDModule* module = LiveSelection();
  if (!module || !m_pPart) return;
  module->DrawMarks(m_pPart);
  // Cleared before the deletion, which frees the record this pointer refers to.
  selected_ = nullptr;
  DeleteModuleWithUndo(m_pPart->LEDParams, module, m_pPart, true);
  if (CLEDPropBarLink* bar = GetLEDPropBarLink()) bar->UpdateBar();
}

// ---- The factory.

LRESULT LEDModuleEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                              LPARAM lParam) {
  if (message == kToolMsgCreate) {
    CPartEditor* parts = PartEditorOf(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CLEDModuleEditTool();
    made->InitTool(editor, wParam, lParam);
    // The class has two bases, so the pointer is converted to CEditTool* before it becomes an
    // integer; the receiver can then cast it straight back to that type.
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  return DispatchToTool<CLEDModuleEditTool>(tool, message, wParam, lParam);
}

void InstallLEDModuleEditTool() {
  SetLayoutToolFactory(kCmdLEDModuleEditTool, &LEDModuleEditToolProc);
}
