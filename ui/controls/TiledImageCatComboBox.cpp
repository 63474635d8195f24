/*
 * Refills the drop-down from the library's categories, clearing it first so repeated calls add no
 * duplicates.
 */
#include "ui/controls/TiledImageCatComboBox.h"

#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "platform/windows/WinStyles.h"

void CTiledImageCatComboBox::FillCategories() {
  ResetContent();
  for (const std::string& category : theImageFillLibrary.GetCategories())
    AddString(category.c_str());
}

