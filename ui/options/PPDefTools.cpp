/*
 * Exchanges the tool and dimension preferences with Globals and hosts a font list that is created
 * at run time. The font stays out of the exchange: OnInitDialog selects it from
 * Globals.DimensioningFont, a pick arrives as a window message, and ApplyBeforeSave reads the
 * picked file back. After saving, the new line width goes to the dimensions of the open layout.
 */
#include "ui/options/PPDefTools.h"

#include <string>

#include "core/StringHelpers.h"

#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "ui/controls/FontComboBox.h"

namespace {

constexpr const char* kDefaultDimensionFont = "HELVM.fnt";

}  // namespace

// Returns a reference to a static local, so the page's exchange and other callers share one value,
// which can be written through the call.
int& PropBarAutoUpdateTimeout() {
  static int timeout = 700;
  return timeout;
}

CPPDefTools::CPPDefTools() : COptionsPage("OPTIONS_TOOLS", "Tools", "OptionsTools") {}

// Defined here because unique_ptr needs the complete CFontComboBox to delete it, and the header
// has just a forward declaration.
CPPDefTools::~CPPDefTools() = default;

bool CPPDefTools::OnInitDialog() {
  FillCombo(kToolsNumberType, {"Feet + Inches, decimal", "Feet + Inches, fractions",
                               "Inches, decimal", "Inches, fractions"});
  // The font list takes the template's place of its combo box.
  HWND page = GetSafeHwnd();
  // Without a place for the list fonts_ stays null, a case ApplyBeforeSave allows for.
  if (RECT place{}; TakeControlPlace(kToolsDimensionFont, place)) {
    fonts_ = std::make_unique<CFontComboBox>();
    // The dropped list below the box.
    place.bottom += 200;
    if (fonts_->CreateCombo(0, place, page, kToolsDimensionFont)) {
      // From here on a pick reaches OnMessage as kFontPickedMessage.
      fonts_->SetSelChangeNotify(kFontPickedMessage);
      fonts_->Setup(false, false, false, 0, true);
      fonts_->Fill(Globals.DimensioningFont.c_str(), 0, true);
      // A name that matches no font leaves the list without a selection
      // (the fill picks its first entry then).
      if (!EqualsNoCase(fonts_->GetPickedFontFile(), Globals.DimensioningFont))
        fonts_->SetCurSel(-1);
    } else {
      // Dropped on failure, so that a non-null fonts_ means the list's window was created.
      fonts_.reset();
    }
  }
  return COptionsPage::OnInitDialog();
}

bool CPPDefTools::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  (void)wParam, (void)lParam;
  // Other messages are reported as not handled. A pick just marks the page as modified; the font
  // itself reaches Globals in ApplyBeforeSave.
  if (msg != kFontPickedMessage) return false;
  SetModified(true);
  *result = 0;
  return true;
}

void CPPDefTools::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kToolsShapesOnTop, Globals.AddShapesTop);
  DDX_Check(dx, kToolsModalShapes, Globals.ModalShapeTools);
  DDX_Check(dx, kToolsDoubleClickTool, Globals.DCGotoTool);
  DDX_Check(dx, kToolsNoDigitizerMenus, Globals.NewOSDigMode);
  DDX_Check(dx, kToolsLockPropBars, Globals.LockPropBars);
  DDX_Check(dx, kToolsFillNewShapes, Globals.FillNewShapes);
  DDX_PercentNumber(dx, kToolsArrowSize, Globals.DimArrowLength);
  DDX_PercentNumber(dx, kToolsLabelSize, Globals.DimTextHeight);
  DDX_CBIndex(dx, kToolsNumberType, Globals.DimLabelType);
  DDX_Length(dx, kToolsResolution, Globals.DimRes);
  DDX_Text(dx, kToolsLineWidth, Globals.DimLineWidth);
  DDX_Length(dx, kToolsMaxDeviation, Globals.MaxDeviation);
  // The exchange works on the returned reference, so saving changes the running value directly,
  // with no field in Globals.
  DDX_Text(dx, kToolsAutoUpdateTimeout, PropBarAutoUpdateTimeout());
  DDX_Text(dx, kToolsPaletteScroll, Globals.ColorPaletteScrollSpeed);
  DDX_Text(dx, kToolsArcTolerance, Globals.ArcNormTolerance);
  DDX_Text(dx, kToolsNotesHeight, Globals.PTNSizePctDefault);
  DDX_Check(dx, kToolsBezierToArc, Globals.BezierToArcForWeld);
  DDX_Check(dx, kToolsCheckSelfInt, Globals.CheckSelfIntLoops);
  DDX_Check(dx, kToolsRestoreToolbars, Globals.RestoreToolbars);
  DDX_Check(dx, kToolsEdgeMoverCtrl, Globals.EdgeMoverNeedsCtrl);
}

void CPPDefTools::ApplyBeforeSave() {
  // A missing list and an empty pick end the same way, with the default font, so DimensioningFont
  // is not left empty.
  const std::string picked = fonts_ ? fonts_->GetPickedFontFile() : std::string();
  Globals.DimensioningFont = picked.empty() ? kDefaultDimensionFont : picked;
}

void CPPDefTools::ApplyAfterSave() {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return;
  void* position = nullptr;
  // Every graphic with the dimension flag gets the width, including one that had a different width
  // before.
  while (CGraphic* graphic = editor->GetNextGraphic(position))
    if (graphic->Flags2 & PF2_DIMENSION) graphic->SetStrokeWidth(Globals.DimLineWidth, true, true);
}
