// The template text fields: the variables that statistics templates,
// template-text objects and title blocks replace with figures of the
// layout, in the order the combo boxes list them.
#pragma once

class CComboBox;

// The 21 variable names, ended by a null entry.
extern const char* const kTemplateTextFields[];

// Empties the combo box and adds every variable name in order.
void FillTemplateTextFieldsCombo(CComboBox& combo);
