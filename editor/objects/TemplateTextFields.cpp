/*
 * Holds the list of variable names for template texts and copies it into combo boxes, which
 * therefore show the names in the order of the table.
 */
#include "editor/objects/TemplateTextFields.h"

#include "platform/framework/ComboBox.h"

// The closing null is the only end mark, since the header declares the array without a size. A new
// name must stand before it, and its place decides its index in the combo box.
const char* const kTemplateTextFields[] = {"$MODULE_COUNT_AND_PART_NUMBERS",
                                           "$MODULE_COUNT_AND_NAMES",
                                           "$PS_COUNT_AND_PART_NUMBERS",
                                           "$PS_COUNT_AND_NAMES",
                                           "$MODULE_NAME",
                                           "$TOTAL_MODULE_COUNT",
                                           "$TOTAL_WATTS",
                                           "$PS_NAME",
                                           "$TOTAL_PS",
                                           "$FACE_MATERIAL",
                                           "$CANDEPTH",
                                           "$LAYOUT_CDM2",
                                           "$TOTAL_AREA_SQ_FEET",
                                           "$TOTAL_AREA_SQ_METERS",
                                           "$TOTAL_PERIMETER_FEET",
                                           "$TOTAL_PERIMETER_METERS",
                                           "$DATE",
                                           "$LETTER_NAME",
                                           "$LETTER_MODULE_COUNT",
                                           "$LETTER_WATTS",
                                           "$LETTER_CDM2",
                                           nullptr};

// Clearing first keeps a second call from listing the names twice.
void FillTemplateTextFieldsCombo(CComboBox& combo) {
  combo.ResetContent();
  for (const char* const* name = kTemplateTextFields; *name; ++name) combo.AddString(*name);
}
