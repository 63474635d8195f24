// Saving a graphic's state to the active store after an undo action
// captured or restored it.
#pragma once

class CBaseGraphic;

// The graphic's own save of its state; nothing for a null graphic. A save
// that throws is traced, never passed on.
void SafeSaveStateToAS(CBaseGraphic* graphic);
