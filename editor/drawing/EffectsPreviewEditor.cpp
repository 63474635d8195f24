/*
 * Makes a part editor whose insertions drop the caller's undo argument and pass false to
 * CPartEditor. The installer hands the maker to the effects library, and the pointer it makes
 * carries its own deleter. Releasing that pointer therefore runs the code that saves and restores
 * the shared number lists and the selection hook around the delete.
 */
#include "editor/drawing/EffectsPreviewEditor.h"

#include <functional>
#include <utility>

#include "editor/drawing/NumberLabelList.h"
#include "editor/selection/SelectionHooks.h"
#include "effects/EffectsLibrary.h"
#include "led/stats/LEDRunLabels.h"

namespace {

// Freeing a part editor empties the shared run and tube numbers and the
// property bars' selections, which are the layout's: they are kept aside
// while the private editor goes.
void FreePreviewEditor(CEditorLink* link) {
  if (!link) return;
  // Held by value: a reference would name the live list and be emptied with it.
  const CNumberLabelList runNumbers = GetLEDRunNumberLabels();
  const CNumberLabelList tubeNumbers = GetNeonTubeNumberLabels();
  const CLEDRunLabels runLabels = GetLEDRunLabels();
  // During the delete the hook is an empty std::function, so the real callback cannot be reached
  // through it.
  std::function<void()> clearBars = std::exchange(GetSelectionHooks().clearPropBarSelections, {});
  delete link;
  GetSelectionHooks().clearPropBarSelections = std::move(clearBars);
  // Written back only after the delete, since lists restored earlier would be emptied again.
  GetLEDRunNumberLabels() = runNumbers;
  GetNeonTubeNumberLabels() = tubeNumbers;
  GetLEDRunLabels() = runLabels;
}

PreviewEditorPtr MakePreviewEditor() {
  return PreviewEditorPtr(new CEffectsPreviewEditor, &FreePreviewEditor);
}

}  // namespace

CEffectsPreviewEditor::CEffectsPreviewEditor() { CreateLists(); }

// The unnamed flag is the caller's undo wish: a call with true still reaches the base as false,
// while the other arguments pass unchanged.
CGraphic* CEffectsPreviewEditor::AddPart(const CGraphic& graphic, bool, bool refreshPalette,
                                         int changeFlags) {
  return CPartEditor::AddPart(graphic, false, refreshPalette, changeFlags);
}

CGraphic* CEffectsPreviewEditor::AddMovedPart(CGraphic&& graphic, bool, bool refreshPalette,
                                              int changeFlags) {
  // A named rvalue reference is an lvalue, so std::move is needed to hand the graphic on as
  // movable.
  return CPartEditor::AddMovedPart(std::move(graphic), false, refreshPalette, changeFlags);
}

CGraphic* CEffectsPreviewEditor::AddPartCopy(const CGraphic& source, bool, bool refreshPalette) {
  return CPartEditor::AddPartCopy(source, false, refreshPalette);
}

CGraphic* CEffectsPreviewEditor::CreateNewPart(bool, const CGraphic* creation) {
  return CPartEditor::CreateNewPart(false, creation);
}

CGraphic* CEffectsPreviewEditor::InsertGraphicAfter(CGraphic* existing, const CGraphic& graphic,
                                                    bool) {
  return CPartEditor::InsertGraphicAfter(existing, graphic, false);
}

CGraphic* CEffectsPreviewEditor::InsertPartBefore(CGraphic* anchor, const CGraphic& graphic, bool) {
  return CPartEditor::InsertPartBefore(anchor, graphic, false);
}

CGraphic* CEffectsPreviewEditor::AddPartOnLayer(CGraphic& graphic, bool, bool refreshPalette,
                                                int changeFlags) {
  return CPartEditor::AddPartOnLayer(graphic, false, refreshPalette, changeFlags);
}

// Passes only the maker's address; no editor is made here.
void InstallEffectsPreviewEditor() { SetEffectsPreviewEditorMaker(&MakePreviewEditor); }
