/*
 * Supplies only the name; Redo and Undo stay those of CAction.
 */
#include "editor/actions/RedoCompleteAction.h"

CRedoCompleteAction::CRedoCompleteAction() : CAction("RedoComplete", __LINE__, __FILE__) {}
