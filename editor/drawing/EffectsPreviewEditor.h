// The private part editor an effects library preview is drawn in: the
// effects that make graphics of their own (an outline left beside its
// source, a dynamic outline, shadow or contour) put them into its list, and
// the preview draws the list. It records no undo step and refreshes nothing
// of the layout; freeing it leaves the layout's run and tube numbers and the
// property bars' selections as they were.
#pragma once

#include "editor/PartEditor.h"

class CEffectsPreviewEditor : public CPartEditor {
 public:
  // With its lists made.
  CEffectsPreviewEditor();

  // Every insertion is made without undo: the editor is freed with the
  // preview, and a step in the layout's history would name it afterwards.
  CGraphic* AddPart(const CGraphic& graphic, bool withUndo, bool refreshPalette,
                    int changeFlags) override;
  CGraphic* AddMovedPart(CGraphic&& graphic, bool withUndo, bool refreshPalette,
                         int changeFlags) override;
  CGraphic* AddPartCopy(const CGraphic& source, bool withUndo, bool refreshPalette) override;
  CGraphic* CreateNewPart(bool withUndo, const CGraphic* creation) override;
  CGraphic* InsertGraphicAfter(CGraphic* existing, const CGraphic& graphic, bool withUndo) override;
  CGraphic* InsertPartBefore(CGraphic* anchor, const CGraphic& graphic, bool withUndo) override;
  CGraphic* AddPartOnLayer(CGraphic& graphic, bool withUndo, bool refreshPalette,
                           int changeFlags) override;
  void RecordInsertion(CGraphic*) override {}
  // The layers panel and the active store belong to the layout.
  void OnGraphicsChanged(int) override {}
  void RefreshActiveStore(bool) override {}
};

// Installs the maker of the effects library's preview editor.
void InstallEffectsPreviewEditor();
