// CPartEditor: the selection's loops put into nesting order, and lines and
// Bezier curves refitted as arcs, each as one undo step with progress.
#include "core/FormatText.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"

namespace {

constexpr const char* kReorderLoopsName = "Reorder Loops";
constexpr const char* kConvertToArcsName = "Convert To Arcs";
// The arc fit: angle tolerance and the tangency kept between elements.
constexpr double kArcAngleTolerance = 0.1;
constexpr double kArcTangency = 0.5;
// The loop order of a group's members (VECLIST::ReorderLoops flags).
constexpr int kMemberLoopOrder = 2;

// The part refitted as arcs in one deep step of its own.
void ConvertPart(CGraphic* part, bool progress, bool fixFirst, bool cleanUp) {
  if (!part->Vecs) return;
  auto* action = new COVDeepAction(kConvertToArcsName, part, false, 0, __LINE__, __FILE__);
  part->ToArcs(kArcAngleTolerance, kArcTangency, true, progress, fixFirst, cleanUp);
  action->Commit();
}

}  // namespace

void CPartEditor::ReorderLoops() {
  if (m_pTool) m_pTool = DestroyEditTool(m_pTool, this);
  if (!current_) return;
  if (CGraphic* part = current_->GetAsPart()) {
    BeginProgress(0, kReorderLoopsName, 1);
    part->ReorderLoops(0, 1);
    SetProgress(1);
    part->Update(0, 0);
  } else {
    CActionGroupScope scope(kReorderLoopsName, __LINE__, __FILE__);
    CGroup* group = current_->GetAsGroup();
    BeginProgress(0, kReorderLoopsName, group ? group->GetMemberCount() : 1);
    int done = 0;
    ForEachPartOf(current_, [this, &done](CGraphic* member) {
      member->ReorderLoops(kMemberLoopOrder, 1);
      member->Update(0, 0);
      SetProgress(++done);
    });
  }
  EndProgress();
}

void CPartEditor::ConvertToArcs() {
  if (m_pTool) m_pTool = DestroyEditTool(m_pTool, this);
  CActionGroupScope scope(kConvertToArcsName, __LINE__, __FILE__);
  if (current_) {
    ForEachPartOf(current_, [](CGraphic* part) {
      ConvertPart(part, true, false, false);
      part->Update(0, 0);
    });
    return;
  }
  // Without a selection every graphic of the layout, under the process
  // window, which can stop the loop between graphics.
  CProcessDialog dialog(GetWorkWindow(), TranslateText("Converting to Arcs"),
                        TranslateText("Processing..."), GetGraphicCount());
  void* position = nullptr;
  while (CGraphic* graphic = GetNextGraphic(position)) {
    ConvertPart(graphic, false, true, true);
    graphic->Update(0, 0);
    if (dialog.Advance()) break;
  }
  DBUpdate(kRedrawAll, nullptr);
}
