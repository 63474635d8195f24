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

