/*
 * Attach calls OnCreated itself, so a taken-over window is filled like a created one.
 */
#include "ui/toolbars/VariableComboBox.h"

#include "editor/objects/TemplateTextFields.h"

void CVariableComboBox::OnCreated() { FillTemplateTextFieldsCombo(*this); }

bool CVariableComboBox::Attach(HWND combo) {
  if (!SubclassWindow(combo)) return false;
  OnCreated();
  return true;
}
