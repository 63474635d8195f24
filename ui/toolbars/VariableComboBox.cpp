#include "ui/toolbars/VariableComboBox.h"

#include "editor/objects/TemplateTextFields.h"

void CVariableComboBox::OnCreated() { FillTemplateTextFieldsCombo(*this); }
