#include "debug/PanoseCategories.h"

#include <memory>

#include "core/StringHelpers.h"
#include "core/dialogs/ProcessDialog.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/TrueTypeFont.h"
#include "ui/controls/FontCatComboBox.h"
#include "ui/propbars/TextPropBar.h"

namespace {

const char* FamilyText(int value) {
  switch (value) {
    case 3: return " Script";
    case 4: return " Decorative";
    case 5: return " Pictorial";
    default: return "";
  }
}

const char* SerifText(int value) {
  switch (value) {
    case 2: case 4: case 5: return " Cove Serif";
    case 11: case 12: case 13: return " Sans Serif";
    case 15: return " Rounded Serif";
    default: return "";
  }
}

const char* WeightText(int value) {
  switch (value) {
    case 2: case 3: return " Light";
    case 4: return " Thin";
    case 5: return " Book";
    case 6: return " Medium";
    case 7: return " Demi";
    case 8: return " Bold";
    case 9: return " Heavy";
    case 11: return " Nord";
    default: return "";
  }
}

const char* ContrastText(int value) {
  switch (value) {
    case 2: return " No Stroke Contrast";
    case 3: case 4: return " Low Stroke Contrast";
    case 5: case 6: case 7: return " Medium Stroke Contrast";
    case 8: case 9: return " High Stroke Contrast";
    default: return "";
  }
}

}  // namespace

std::vector<std::string> PanoseCategoryNames(const PANOSE& panose) {
  const std::string serif = SerifText(panose.bSerifStyle);
  const std::string weight = WeightText(panose.bWeight);
  return {std::string("PANOSE") + FamilyText(panose.bFamilyType), "PANOSE " + serif,
          "PANOSE " + weight, "PANOSE " + serif + weight,
          std::string("PANOSE") + ContrastText(panose.bContrast)};
}

int CreatePanoseFontCategories(CFontManager& fonts) {
  fonts.EnsureListLoaded();
  const std::string file = fonts.GetDataPath("FONTCAT.INI");
  CProcessDialog progress(nullptr, "Creating PANOSE Font Categories", "", fonts.GetCount());
  std::vector<std::string> categories;
  LoadFontCategories(categories, file);
  int handled = 0;
  int entered = 0;
  for (const FONTDESC* entry = fonts.GetNextInCategory(nullptr, kTrueTypeCategory); entry;
       entry = fonts.GetNextInCategory(entry, kTrueTypeCategory)) {
    std::unique_ptr<CTrueTypeFont> font = fonts.GetTrueTypeFont(entry->FileName);
    if (!font || !font->IsOpen()) continue;
    progress.SetStage(entry->DisplayName);
    ProcessDialogSetPos(progress.GetWindow(), handled++);
    for (const std::string& name : PanoseCategoryNames(font->GetOutlineMetrics().otmPanoseNumber)) {
      if (!StringArrayContains(categories, name.c_str())) categories.push_back(name);
      SetFontCategory(name.c_str(), entry->FileName, 1, file);
    }
    ++entered;
    if (CTextPropBar* bar = GetTextPropBar())
      if (CFontCatComboBox* combo = bar->GetCategoryCombo()) combo->Refill(false);
  }
  SaveFontCategories(categories, file);
  return entered;
}
