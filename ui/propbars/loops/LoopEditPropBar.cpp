// CLoopEditPropBar: the items of the loop edit tool's bar and the numbers
// of the selected loop.
#include "ui/propbars/loops/LoopEditPropBar.h"

#include "geometry/veclist.h"
#include "geometry/vecloop.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/CmdUI.h"
#include "tools/loops/LoopEditTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

CLoopEditPropBar* g_loopBar = nullptr;

const PROPBARITEM kItems[] = {
    {kLoopBarHeight, 0, 31012, PBI_MEASURE | PBI_READONLY, 0, 0, 0, 0, 0},
    {kLoopBarWidth, 0, 31011, PBI_MEASURE | PBI_READONLY, 0, 0, 0, 0, 0},
    {kLoopBarLength, 0, 7447, PBI_MEASURE | PBI_LABEL | PBI_READONLY, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdReverseLoop), 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdOpenLoop), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdCloseLoop), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdLoopToCircle), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdDeleteLoop), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdShowLoopNumbers), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {static_cast<int>(kCmdResequenceLoops), 0, 0, PBI_BUTTON, 0, 0, 0, 0, 0},
    {23711, 0, 0, PBI_BUTTON | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CLoopEditPropBar* GetLoopEditPropBar() { return g_loopBar; }

CLoopEditPropBar::CLoopEditPropBar() {
  SetBarCommand(kLoopEditPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_loopBar) g_loopBar = this;
}

CLoopEditPropBar::~CLoopEditPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_loopBar == this) g_loopBar = nullptr;
}

int CLoopEditPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                    bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Loop", autoApply, deferItems);
}

void CLoopEditPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  SetButtonPicturesFrom(kBuiltInPictures);
  LayoutButtonRows();
}

int CLoopEditPropBar::GetToolCommand() { return kLoopEditPropBarShowId; }

void CLoopEditPropBar::UpdateBar() {
  if (!AreItemsBuilt()) return;
  CLoopEditTool* tool = GetLoopEditTool();
  SELLOOP* sel = tool ? tool->GetSelection() : nullptr;
  CGraphic* g = sel ? sel->graphic : nullptr;
  // An undo or redo gives the graphic other vectors: a loop selected
  // before is no element of them any more and shows nothing.
  if (!sel || !g || !g->Vecs || !sel->first || !g->Vecs->ContainsPresent(sel->first)) {
    for (int id : {kLoopBarHeight, kLoopBarWidth, kLoopBarLength}) SetItemWindowText(id, "");
    return;
  }
  ++m_nUpdating;
  const VECLOOP loop(g->Vecs, sel->first, 0);
  float length = 0;
  g->Vecs->GetLoopLength(sel->first, &length);
  ShowItemValue(kLoopBarWidth, loop.bounds.Width() * g->scale, 1, 0, 0, 0);
  ShowItemValue(kLoopBarHeight, loop.bounds.Height() * g->scale, 1, 0, 0, 0);
  ShowItemValue(kLoopBarLength, length * g->scale, 1, 0, 0, 0);
  --m_nUpdating;
}

int CLoopEditPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (graphic && !CBaseGraphic::IsValid(graphic)) return 0;
  if (CLoopEditTool* tool = GetLoopEditTool()) {
    CGraphic* part = graphic && (graphic->Type & EO_PART) ? graphic->GetAsPart() : nullptr;
    if (part != tool->GetGraphic()) tool->SelectLoop(part, nullptr, false);
  }
  if (refresh) UpdateBar();
  return 1;
}

int CLoopEditPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CLoopEditPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  CLoopEditTool* tool = GetLoopEditTool();
  if (!cmdUI || !tool) return;
  const UINT id = cmdUI->m_nID;
  if (id == kCmdResequenceLoops || id == kCmdShowLoopNumbers) {
    cmdUI->SetCheck(tool->IsCommandChecked(id) ? 1 : 0);
    return;
  }
  if (id == kCmdReverseLoop || id == kCmdOpenLoop || id == kCmdCloseLoop ||
      id == kCmdLoopToCircle || id == kCmdDeleteLoop)
    cmdUI->Enable(tool->CommandApplies(id));
}
