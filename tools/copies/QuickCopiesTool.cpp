// The quick copies tool: its start, the bar's values, the handles, the
// previews from the saved records and the undoable apply and removal.
#include "tools/copies/QuickCopiesTool.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/copies/QuickCopiesAction.h"
#include "ui/propbars/copies/QuickCopiesPropBar.h"

namespace {

constexpr int kHint = 7898;

CQuickCopiesTool* g_quickCopiesTool = nullptr;

}  // namespace

CQuickCopiesTool* GetQuickCopiesTool() { return g_quickCopiesTool; }

CQuickCopiesTool::CQuickCopiesTool() { g_quickCopiesTool = this; }

CQuickCopiesTool::~CQuickCopiesTool() {
  // Another tool may have registered itself since; its pointer must survive this one's end.
  if (g_quickCopiesTool == this) g_quickCopiesTool = nullptr;
}

namespace {
// The commands the copies tools' shared command slot takes, beside its
// switch: the bar's grid boxes.
const bool kCopyGridCommandsListed = RegisterLayoutSwitchCommands(
    {"CCopyGridTool::OnCommand",
     {kGridTotal, kGridStepX, kGridStepY, kGridColumns, kGridRows, kGridFixedTotal},
     [](CLayoutEditor& editor, UINT command) {
       // A temporary tool takes the command. Bind is not called on it, so object_ stays null and
       // the preview stops before it reaches a graphic.
       CQuickCopiesTool tool;
       return RunCopyGridToolCommand(tool, editor, command);
     },
     0, 0, {},
     [](CLayoutEditor&) {
       return GetQuickCopiesPropBar() ? nullptr : HostPropBarUnseen(std::make_unique<CQuickCopiesPropBar>());
     }});
}  // namespace

CPropBar* CQuickCopiesTool::Bar() const { return GetQuickCopiesPropBar(); }

// Null when there is no editor or it is not a layout editor, so callers test the result.
CLayoutEditor* CQuickCopiesTool::LayoutEditor() const {
  return dynamic_cast<CLayoutEditor*>(parts_);
}

// Needs a non-null editor, which QuickCopiesToolProc ensures. The values for the bar come later,
// in OnToolCreated; here only the object, its first part (shown_) and the bar are connected.
void CQuickCopiesTool::Start(CPartEditor* editor) {
  g_quickCopiesTool = this;
  m_ToolId = kQuickCopiesToolId;
  m_PropBarId = kQuickCopiesBarId;
  m_HelpTopic = "c/IDH_QUICK_COPIES";
  Bind(editor);
  void* position = nullptr;
  CBaseGraphic* first = object_ ? GetNextPart(object_, position) : nullptr;
  shown_ = first ? first->GetAsPart() : nullptr;
  m_pGraphic = object_;
  m_pPart = shown_;
  editor->ShowHint(kHint);
  if (CQuickCopiesPropBar* bar = GetQuickCopiesPropBar()) {
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
  }
}

// Gathers the dependants of each part into one list without repeats. Parts may share a dependant,
// and a repeated entry would be recorded and redrawn twice in one run.
std::vector<CGraphic*> CQuickCopiesTool::Targets() const {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(object_, position)) {
    CGraphics deps;
    part->GetAllDynDeps(deps, 0, 1, 0);
    // A part that reports no dependants is a target itself.
    if (deps.GetSize() == 0) deps.Add(part);
    for (int i = 0; i < deps.GetSize(); ++i)
      if (CGraphic* g = deps.GetAt(i) ? deps.GetAt(i)->GetAsPart() : nullptr)
        if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
  }
  return out;
}

void CQuickCopiesTool::OnToolCreated() {
  dragging_ = false;
  if (parts_) parts_->ActivatePropBar(kQuickCopiesBarId, 1, false);
  fixedTotal_ = false;
  const float w = start_.Width(), h = start_.Height();
  const QUICKCOPIES* record = shown_ ? &shown_->QuickCopies : nullptr;
  // The product is 0 when either count is 0, that is, when the record holds no full grid whose
  // steps could be taken over.
  if (record && record->Point.x * record->Point.y != 0) {
    stepX_ = record->SpacingX;
    stepY_ = record->SpacingY;
  } else {
    // The copies stand 10% apart.
    stepX_ = w * 1.1f;
    stepY_ = h * 1.1f;
  }
  // Taken before any preview writes to the records, since Process puts these back before each run.
  saved_.clear();
  for (CGraphic* g : Targets()) saved_[g] = g->QuickCopies;
  if (record) {
    columns_ = static_cast<int>(record->Point.x);
    rows_ = static_cast<int>(record->Point.y);
    total_ = record->Count;
    fast_ = (record->Flags & QC_FAST) != 0;
  }
  // An empty record becomes a single item, because Process refuses a grid with 0 columns and 0
  // rows. A record with one count at 0 but a total above 1 is kept as it is.
  if (columns_ * rows_ == 0 && total_ <= 1) columns_ = rows_ = total_ = 1;
  if (CQuickCopiesPropBar* bar = GetQuickCopiesPropBar()) bar->SetTool(this, true);
  UpdatePropBar();
}

void CQuickCopiesTool::UpdatePropBar() {
  CQuickCopiesPropBar* bar = GetQuickCopiesPropBar();
  if (!bar || !bar->AreItemsBuilt()) return;
  ShowGrid();
  // ShowGrid has cleared filling_ on its way out, so the guard is raised again for the tool's own
  // two items.
  filling_ = true;
  ++bar->m_nUpdating;
  bar->ShowItemValue(kQcTransparency, Globals.QCTrans, 1, 0, 0, 0);
  bar->SetItemCheck(kQcFast, fast_);
  --bar->m_nUpdating;
  filling_ = false;
}

void CQuickCopiesTool::ReadBar() {
  CQuickCopiesPropBar* bar = GetQuickCopiesPropBar();
  if (!bar || !bar->AreItemsBuilt()) return;
  ReadGrid();
  fast_ = bar->IsItemChecked(kQcFast) != 0;
  const float transparency = bar->GetItemValue(kQcTransparency, 0, 1);
  // Each preview comes through here, also during a drag, so the store is written only when the
  // value differs.
  if (transparency != Globals.QCTrans) {
    Globals.QCTrans = transparency;
    if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("Globals.QCTrans", transparency);
  }
}

int CQuickCopiesTool::Process(UINT mode) {
  if (mode == 4) {
    if (CLayoutEditor* editor = LayoutEditor()) editor->PostLayoutToolCommand();
    return 0;
  }
  const bool apply = mode == 1;
  // What the bar shows replaces the members, so a value set in code must be shown there before
  // Process runs. Without a built bar the members are used as they stand.
  ReadBar();
  // Only a grid with both counts at 0 is refused; one count at 0 goes through.
  if (columns_ == 0 && rows_ == 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (!object_) return 0;
  // Only the apply is a step; previews record nothing.
  std::optional<CActionGroupScope> group;
  if (apply) group.emplace("Quick Copies", __LINE__, __FILE__);
  if (apply) object_->Update(1024, 0);
  CDrawingEngine* engine = GetDrawingEngine();
  for (CGraphic* g : Targets()) {
    TraceMsg("Processing QC for '%s'", CBaseGraphic::GetNameSafe(g));
    // Called while the record still holds the old copies, so that their area is repainted too.
    g->Update(0, 0);
    const auto saved = saved_.find(g);
    // Has to precede the action, which copies the record when it is made. If the tool started on a
    // 1 x 1 record and previews went to 5 x 3, undoing the apply then returns to 1 x 1 and not to
    // the last preview.
    if (saved != saved_.end()) g->QuickCopies = saved->second;
    CQuickCopiesAction* action = apply ? new CQuickCopiesAction(g) : nullptr;
    QUICKCOPIES& q = g->QuickCopies;
    // The gaps are steps between the copies' origins.
    q.SetFlag(QC_STEP_WITH_SIZE, false);
    q.SpacingX = stepX_;
    q.SpacingY = stepY_;
    q.Point = FPOINT(static_cast<float>(columns_), static_cast<float>(rows_));
    q.Count = total_;
    q.SetFlag(QC_FAST, fast_);
    q.Activate();
    // Commit copies the record as the state for redo, so it has to follow the last change to q.
    if (action) action->Commit();
    if (engine) engine->DrawQuickCopies(g, nullptr, 0, 1);
    g->FlagRegen(0, 0, 0, 0);
    g->RegenAndUpdate(0);
  }
  if (apply) {
    // The contours are updated once, after all records are set, and while the undo group is still
    // open.
    object_->UpdateContours(1, 0);
    group->Stop(__LINE__, __FILE__);
    // The applied values are the base of any later preview.
    for (CGraphic* g : Targets()) saved_[g] = g->QuickCopies;
    if (CLayoutEditor* editor = LayoutEditor()) editor->PostLayoutToolCommand();
    if (parts_) parts_->OnGraphicsChanged(0);
  }
  return 1;
}

void CQuickCopiesTool::RemoveQuickCopies() {
  if (!object_) return;
  {
    // The inner block closes the undo group before the repaint below.
    CActionGroupScope group("Remove Quick Copies", __LINE__, __FILE__);
    for (CGraphic* g : Targets()) {
      g->Update(0, 0);
      auto* action = new CQuickCopiesAction(g);
      // Only the flags are cleared; spacing, counts and total stay in the record.
      g->QuickCopies.SetFlag(QC_STEP_WITH_SIZE | QC_ACTIVE, false);
      action->Commit();
      g->FlagRegen(0, 0, 0, 0);
      g->RegenAndUpdate(0);
      // Without this, the next preview or apply would start from the record as it was before the
      // removal, and an apply would store that as its undo state.
      saved_[g] = g->QuickCopies;
    }
  }
  if (parts_) parts_->DBUpdate(kRedrawAll, nullptr);
}

LRESULT CQuickCopiesTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (parts_) parts_->ShowHint(kHint);
  return CCopyGridTool::OnMouseMove(keys, lParam);
}

void CQuickCopiesTool::OnDestroy() {
  // The bar is let go only while it still belongs to this tool; a tool that has taken it over
  // keeps its link and its timer.
  if (CQuickCopiesPropBar* bar = GetQuickCopiesPropBar(); bar && bar->GetTool() == this) {
    bar->StopTimer();
    bar->SetTool(nullptr, false);
  }
  if (g_quickCopiesTool == this) g_quickCopiesTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT QuickCopiesToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // A result of 0 means no tool was made; otherwise the create message returns the new tool's
    // pointer.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CQuickCopiesTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CQuickCopiesTool>(tool, message, wParam, lParam);
}

void InstallQuickCopiesTool() { SetLayoutToolFactory(kCmdQuickCopiesTool, &QuickCopiesToolProc); }
