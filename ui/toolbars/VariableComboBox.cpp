#include "ui/toolbars/VariableComboBox.h"

#include "editor/TemplateTextFields.h"

void CVariableComboBox::OnCreated() { FillTemplateTextFieldsCombo(*this); }
