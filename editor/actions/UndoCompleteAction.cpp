/*
 * Hands the base class a fixed name and holds no state.
 */
#include "editor/actions/UndoCompleteAction.h"

CUndoCompleteAction::CUndoCompleteAction() : CAction("UndoComplete", __LINE__, __FILE__) {}
