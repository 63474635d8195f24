/*
 * Makes the refill of the power-supply pane's list a step of the undo history; Undo and Redo can
 * share Refill because it reads the current layout and keeps no state of its own.
 */
#include "led/powersupplies/RefreshPSList.h"

#include "core/undo/UndoGroups.h"
#include "graphics/host/EditorLink.h"
#include "led/powersupplies/LEDPSList.h"

CRefreshPSList::CRefreshPSList() : CAction("Refresh Power Supply List", __LINE__, __FILE__) {
  AddAction(this, __LINE__, __FILE__);
}

void CRefreshPSList::Refill() {
  CLEDPSList* list = GetLEDPSList();
  const CEditorLink* editor = CEditorLink::GetCurrent();
  if (list && editor) list->GetListBox().FillPowerSupplies(*editor, nullptr, false);
}

int CRefreshPSList::Undo() {
  Refill();
  return ACTION_DONE;
}

int CRefreshPSList::Redo() {
  Refill();
  return ACTION_DONE;
}
