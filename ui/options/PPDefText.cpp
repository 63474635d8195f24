#include "ui/options/PPDefText.h"

#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"
#include "ui/controls/FontComboBox.h"
#include "ui/propbars/TextPropBar.h"

CPPDefText::CPPDefText() : COptionsPage("OPTIONS_TEXT", "Text", "OptionsText") {}

bool CPPDefText::OnInitDialog() {
  FillCombo(kTextAlignment, {"Left", "Center", "Right"});
  FillCombo(kTextPreviewSize, {"Large", "Medium", "Small"});
  return COptionsPage::OnInitDialog();
}

void CPPDefText::DoDataExchange(CDataExchange* dx) {
  DDX_PercentNumber(dx, kTextLetterSpacing, Globals.DefLtrSpacingNew);
  DDX_Length(dx, kTextLetterHeight, Globals.DefTextHeight);
  DDX_CBIndex(dx, kTextAlignment, Globals.DefAlign);
  DDX_PercentNumber(dx, kTextLineSpacing, Globals.DefLineSpacing);
  DDX_Check(dx, kTextAutoSpacing, Globals.AutoSpacing);
  DDX_Check(dx, kTextAutoGrouping, Globals.TextAutoGrouping);
  DDX_Check(dx, kTextAutoZoomOut, Globals.TextAutoZoomOut);
  DDX_Check(dx, kTextScanTrueType, Globals.ScanTrueTypesOnStartup);
  DDX_Check(dx, kTextRebuildIndex, Globals.RebuildFontIndexOnStartup);
  DDX_Text(dx, kTextDropHeight, Globals.FontDropDownLength);
  DDX_Text(dx, kTextDropWidth, Globals.FontDropDownWidth);
  DDX_CBIndex(dx, kTextPreviewSize, Globals.PBFontPreviewDivisor);
}

void CPPDefText::ApplyBeforeSave() {
  // The next text takes the page's defaults: the height last chosen on
  // the text bar gives way to "Letter height".
  SetChosenTextHeight(0);
  CTextPropBar* bar = GetTextPropBar();
  if (!bar) return;
  CFontComboBox& fonts = bar->GetFontCombo();
  if (!fonts.GetSafeHwnd()) return;
  // Every font again; the set-up takes the rows' height from the preview
  // size, the list's width and length from the two fields.
  fonts.Setup(true, false, false, Globals.FontDropDownLength, true);
  fonts.Invalidate(true);
}
