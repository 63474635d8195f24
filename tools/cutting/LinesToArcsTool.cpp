// The lines-to-arcs tool.
#include "tools/cutting/LinesToArcsTool.h"

#include <cstdlib>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/propbars/cutting/LinesToArcsPropBar.h"

namespace {

// Passed as the source name to the undo calls of Recalc and Process.
constexpr const char* kSource = "LinesToArcsPropBar";
constexpr unsigned kTextLinesToArcs = 40144;
// The edit control's change notice, which WM_COMMAND carries in the high word of wParam.
constexpr UINT kEnChange = 0x300;

// Does not own the tool. Start sets it once the part is accepted, and OnDestroy and the destructor
// clear it.
CLinesToArcsTool* g_ltaTool = nullptr;

}  // namespace

CLinesToArcsTool* GetLinesToArcsTool() { return g_ltaTool; }

// Both limits scale with the height, so a shape converts alike at any size. With height 5 and
// tolerance 6 the first is 5 x 6 x 0.0001 = 0.003 and the second 5 x 0.1 = 0.5.
void ConvertLinesToArcs(VECLIST& list, float tolerance) {
  const FRECT bounds = list.GetBounds();
  const float height = bounds.Height();
  // Written as a negation so that a NaN height is turned away too, not just zero and negative
  // ones.
  if (!(height > 0)) return;
  list.LinesToArcs(height * tolerance * 0.0001f, height * 0.1f, -1.0f, nullptr, false);
}

CLinesToArcsTool::~CLinesToArcsTool() {
  // The pointer may already name a later tool, which must stay registered.
  if (g_ltaTool == this) g_ltaTool = nullptr;
}

// Both refusals come before the part is hidden and the global pointer set, so the caller can
// simply delete a refused tool.
bool CLinesToArcsTool::Start(CPartEditor* editor) {
  m_pParts = editor;
  CBaseGraphic* current = editor->GetCurrentObject();
  m_pPart = current ? current->GetAsPart() : nullptr;
  if (!m_pPart || !m_pPart->Vecs) return false;
  m_pGraphic = m_pPart;
  m_Type = kLinesToArcsToolType;
  m_ToolId = kLinesToArcsToolType;
  m_PropBarId = kLinesToArcsBarId;
  g_ltaTool = this;
  // Copied before the part is hidden on the next line.
  preview = std::make_unique<CGraphic>(*m_pPart, 0);
  m_pPart->SetNoDraw(0);
  preview->SetUpdatePending();
  preview->SetForceXORDraw();
  tolerance =
      CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, "m_nLTATolerance", "6") : 6.0f;
  // The bar may not exist yet at this point; OnToolCreated activates it and binds it to the tool
  // again.
  if (CLinesToArcsPropBar* bar = GetLinesToArcsPropBar()) bar->SetTool(this, true);
  Recalc(false, false);
  return true;
}

void CLinesToArcsTool::OnToolCreated() {
  if (m_pParts) m_pParts->ActivatePropBar(kLinesToArcsBarId, 1, false);
  if (CLinesToArcsPropBar* bar = GetLinesToArcsPropBar()) {
    bar->SetTool(this, true);
    bar->ValuesToControls();
  }
}

void CLinesToArcsTool::Recalc(bool apply, bool redraw) {
  TraceMsg("Recalc(%f)", tolerance);
  // Leaves before an action or a new preview is made, so the last preview stays in place.
  if (tolerance == 0) {
    AppMessageBeep(MB_OK);
    return;
  }
  CGraphic* target = nullptr;
  COVDeepAction* action = nullptr;
  if (apply) {
    if (!m_pPart) return;
    // Opened before the vectors change and committed after the regeneration flags are set, so the
    // whole change lies within the action.
    action = new COVDeepAction("Lines To Arcs", m_pPart, false, 0, __LINE__, kSource);
    target = m_pPart;
  } else {
    if (!m_pPart) return;
    // Every preview starts again from the unchanged graphic.
    preview = std::make_unique<CGraphic>(*m_pPart, 0);
    // The part copied from has been hidden since Start, while the preview itself has to be drawn.
    preview->ClearNoDraw(0);
    preview->SetUpdatePending();
    preview->SetForceXORDraw();
    target = preview.get();
  }
  // Since a preview is converted from a fresh copy, tolerances do not add up: going from 10 back
  // to 6 gives the same arcs as 6 at once.
  if (target->Vecs) ConvertLinesToArcs(*target->Vecs, tolerance);
  target->OnVectorPathChanged(0);
  target->FlagRegen(0, 0, 0, 0);
  if (action) action->Commit();
  // Redraw counts for a preview alone; when applying, the flag has no effect here.
  if (!apply && redraw && m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
}

void CLinesToArcsTool::OnPaint() {
  TraceMsg("DrawPreview()");
  if (!preview || !preview->Vecs) return;
  preview->FlagRegen(0, 0, 0, 0);
  preview->Refresh(0);
  preview->DrawNodeMarkers(false, DSTINVERT);
}

LRESULT CLinesToArcsTool::OnLButtonDblClk(WPARAM, LPARAM) {
  Process(1);
  return 0;
}

LRESULT CLinesToArcsTool::OnToleranceChange(WPARAM wParam) {
  // The low word names the control and the high word the notice, so other notices of the same box
  // are passed over.
  if (LOWORD(wParam) != kLTATolerance || HIWORD(wParam) != kEnChange) return 1;
  CLinesToArcsPropBar* bar = GetLinesToArcsPropBar();
  if (!bar) return 1;
  const float value = bar->GetItemValue(kLTATolerance, 0, 0);
  // A reading of 0 keeps the last tolerance, so Recalc is not made to beep while the user is
  // typing.
  if (value != 0) {
    tolerance = value;
    if (!suspend) Recalc(false, true);
  }
  return 1;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CLinesToArcsTool::OnCommand",
     {kLTATolerance},
     &RunToolCommandHook<CLinesToArcsTool>});
}  // namespace

LRESULT CLinesToArcsTool::OnCommand(WPARAM id, LPARAM lParam) {
  // OnToleranceChange answers 1 on all its paths here, so a command of the box comes back as 0,
  // meaning taken.
  if (LOWORD(id) == kLTATolerance) return OnToleranceChange(id) ? 0 : 1;
  return CEditTool::OnCommand(id, lParam);
}

// Takes back the hiding done in Start. Process and Cancel call it, and OnDestroy does so again for
// a tool that ends in another way.
void CLinesToArcsTool::ShowGraphic() {
  if (m_pPart) {
    m_pPart->ClearNoDraw(0);
    m_pPart->ClearNoColor();
  }
}

void CLinesToArcsTool::OnDestroy() {
  ShowGraphic();
  // Unbinds the bar only while it still points at this tool, as another tool may have taken it
  // over.
  if (CLinesToArcsPropBar* bar = GetLinesToArcsPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  preview.reset();
  if (g_ltaTool == this) g_ltaTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT CLinesToArcsTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HSCROLL:
      return 0;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wParam, lParam);
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

// 27 is the Escape key. Other characters do nothing, and the answer is 1 either way.
LRESULT CLinesToArcsTool::OnChar(WPARAM key, LPARAM) {
  if (key == 27) {
    TraceMsg("Escape");
    Cancel();
  }
  return 1;
}

void CLinesToArcsTool::Cancel() {
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
  ShowGraphic();
  if (m_pParts) m_pParts->RecalcLayout(false, true);
}

// The group is opened before Recalc adds its action and closed at the end. The tolerance is stored
// under the key Start reads, so the next run begins with it.
int CLinesToArcsTool::Process(UINT) {
  StartActionGroup(GetResString(kTextLinesToArcs), __LINE__, kSource);
  Recalc(true, true);
  ShowGraphic();
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("m_nLTATolerance", tolerance);
  StopActionGroup(__LINE__, kSource);
  return 0;
}

// On creation the answer is the new tool's pointer as a number, or 0 for a refusal, in which case
// the half-made tool is deleted here. Other messages go on to the existing tool.
LRESULT LinesToArcsToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CLinesToArcsTool();
    made->Init(editor);
    if (!made->Start(parts)) {
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CLinesToArcsTool>(tool, message, wParam, lParam);
}

void InstallLinesToArcsTool() { SetLayoutToolFactory(kCmdLinesToArcs, &LinesToArcsToolProc); }
