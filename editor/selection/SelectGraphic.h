// Selecting and deleting graphics: CPartEditor::SelectGraphic is the one
// place the current object changes (editor/PartEditor_select.cpp); the
// selection undo step is CSelectAction; the selection's neighbours (marks,
// property bars, selection information) are reached through
// editor/selection/SelectionHooks.h.
#pragma once

#include <vector>

#include "editor/PartEditor.h"
#include "editor/selection/SelectionHooks.h"
#include "graphics/actions/SelectAction.h"

class CBaseGraphic;

// Moves each graphic in turn to the top of the drawing order, so that the
// last one ends on top; a graphic that is not in the editor's list is
// traced and skipped.
void ResetToThisZOrder(CPartEditor& editor, const std::vector<CBaseGraphic*>& graphics);
