// CPartEditor: the repairs of the current part or of the whole layout:
// every loop reversed, the vector data put right, the loops sorted, and
// the bounds and origin recomputed.
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrFix = 40009;
constexpr const char* kReverseAllLoopsName = "Reverse All Loops";
// The repair level of the single-part command: the fine repair.
constexpr int kFineRepair = 1;

// The graphic's bounds and origin recomputed where it stands; the
// selection marks of a current graphic are taken off before and drawn
// again after, at the new bounds.
void RecalcBoundsUnderMarks(CPartEditor& editor, CGraphic* graphic) {
  const bool marked = editor.GetCurrentObject() == graphic;
  if (marked) DrawSelectionHandles(graphic, &editor, 0, true);
  CGraphic::RecalcBoundsKeepPlace(graphic);
  if (marked) DrawSelectionHandles(graphic, &editor, 0, true);
}

}  // namespace

void CPartEditor::ReverseAllLoops() {
  EndCurrentTool();
  CGraphic* part = GetCurPart();
  if (!part || !part->Vecs) return;
  auto* action = new COVDeepAction(kReverseAllLoopsName, part, false, 0, __LINE__, __FILE__);
  part->ReverseAllLoops();
  action->Commit();
  part->Update(0, 0);
}

int CPartEditor::FixAllPartData(int level) {
  // The text's buffer is shared: the steps below may load others.
  const std::string name = GetResString(kStrFix);
  int corrections = 0;
  int repaired = 0;
  {
    CActionGroupScope group(name.c_str(), __LINE__, __FILE__);
    // A layout with nothing wrong leaves no undo step.
    group.DropIfEmpty();
    CBusyScope busy;
    void* position = nullptr;
    while (CGraphic* graphic = GetNextGraphic(position)) {
      auto* action = new COVDeepAction(name.c_str(), graphic, false, 0, __LINE__, __FILE__);
      const int fixes = graphic->RepairVectors(level);
      if (!fixes) {
        delete action;
        continue;
      }
      RecalcBoundsUnderMarks(*this, graphic);
      graphic->FlagRegen(0, 0, 0, 0);
      graphic->Update(0, 0);
      action->Commit();
      corrections += fixes;
      ++repaired;
    }
  }
  AppMessageBox(FormatTemp(TranslateText("%d corrupt conditions fixed in %d objects"), corrections,
                           repaired),
                nullptr, MB_OK | MB_ICONINFORMATION);
  return corrections;
}

int CPartEditor::FixPartData() {
  CGraphic* part = GetCurPart();
  if (!part || !part->Vecs) return 0;
  auto* action = new COVDeepAction(GetResString(kStrFix), part, false, 0, __LINE__, __FILE__);
  const int fixes = part->RepairVectors(kFineRepair);
  if (!fixes) {
    delete action;
    return 0;
  }
  RecalcBoundsUnderMarks(*this, part);
  part->Regenerate(0, false, true);
  part->Update(0, 0);
  action->Commit();
  return fixes;
}

void CPartEditor::SortPartData() {
  CGraphic* part = GetCurPart();
  if (!part || !part->Vecs) return;
  part->ReorderLoops(0, 1);
  part->Regenerate(0, false, true);
  part->Update(0, 0);
}

void CPartEditor::CalcBounds() {
  if (CGraphic* part = GetCurPart()) {
    RecalcBoundsUnderMarks(*this, part);
    return;
  }
  {
    CBusyScope busy;
    void* position = nullptr;
    while (CGraphic* graphic = GetNextGraphic(position)) CGraphic::RecalcBoundsKeepPlace(graphic);
  }
  RecalcLayout(false, true);
}
