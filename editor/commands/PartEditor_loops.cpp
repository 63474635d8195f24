// CPartEditor: the selection's loops put into nesting order and its Bezier
// curves turned into arcs, each as one undo step.
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"

namespace {

constexpr const char* kReorderLoopsName = "Reorder Loops";
constexpr const char* kConvertToArcsName = "Convert To Arcs";

}  // namespace

void CPartEditor::ReorderLoops() {
  if (m_pTool) m_pTool = DestroyEditTool(m_pTool, this);
  if (!current_) return;
  CActionGroupScope scope(kReorderLoopsName, __LINE__, __FILE__);
  ForEachPartOf(current_, [](CGraphic* part) {
    part->ReorderLoops(0, 1);
    part->Update(0, 0);
  });
}

void CPartEditor::ConvertToArcs() {
  if (m_pTool) m_pTool = DestroyEditTool(m_pTool, this);
  if (!current_) return;
  CActionGroupScope scope(kConvertToArcsName, __LINE__, __FILE__);
  ForEachPartOf(current_, [](CGraphic* part) {
    if (!part->Vecs) return;
    auto* action = new COVDeepAction(kConvertToArcsName, part, false, 0, __LINE__, __FILE__);
    part->ReplaceBeziersWithArcs(false, 0);
    action->Commit();
    part->Update(0, 0);
  });
}
