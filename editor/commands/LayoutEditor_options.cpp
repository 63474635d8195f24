// The layout editor's option switches: program-wide switches the drawing
// code reads, toggled by their commands, those with a stored key written
// to the settings store at once so that they keep their value to the next
// start; the grid's snap, the "Notes" layer's visibility and the
// languages that ask whether the locale follows.
#include <cstdint>
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "document/LayoutEditorHooks.h"
#include "editor/guides/Grid.h"
#include "editor/modes/Placer.h"
#include "exchange/eps/ImportEPS.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "render/DrawFlags.h"
#include "render/partdraw.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/UserInterfaceLanguage.h"
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/LocaleHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/GlobalSwitchesDlg.h"
#include "ui/dialogs/SetLocaleDlg.h"
#include "ui/dialogs/SmallVectorLimitDlg.h"

namespace {

// What the editor does after a switch changed.
enum class After { Nothing, RedrawWithScrollBars, RegenAll, Redraw, Relayout };

// The switches: command, settings key, default, whether the new value is
// stored, and the editor's step afterwards.
constexpr struct {
  UINT id;
  const char* key;
  int defaultValue;
  bool stored;
  After after;
} kSwitches[] = {
    {25304, "Globals.HideSingleGraphicRegMarks", 0, true, After::RedrawWithScrollBars},
    {24760, "Globals.ShowPixelGrid", 0, true, After::RegenAll},
    {26369, "Globals.FewestModulesMode", 0, true, After::Nothing},
    {26364, "Globals.RadiusLEDCorners", 0, true, After::Nothing},
    {24176, "Globals.TransBG", 0, false, After::Redraw},
    {24013, "Globals.HighQualityEditMode", 0, false, After::RegenAll},
    {24472, "Globals.SnapDimensionsToGraphics", 1, false, After::Nothing},
    {24446, "Globals.SVCHighlight", 0, false, After::Redraw},
    {23109, "Globals.ShowPrintableArea", 0, false, After::Relayout},
};

constexpr UINT kCmdSnapToGrid = 148;
constexpr UINT kCmdShowNotes = 23869;
constexpr UINT kCmdPollMaterialSize = 120;
constexpr const char* kNotesLayer = "Notes";
constexpr UINT kCmdResetToolbars = 26413;
constexpr UINT kCmdSmallVectorLimit = 24444;
constexpr UINT kCmdColorManaged = 24081;
constexpr UINT kCmdRegistrationMark = 155;
constexpr UINT kCmdSwitches = 25383;
constexpr UINT kCmdSizeToFit = 320;
constexpr UINT kCmdShowGroupMemberNames = 24455;
// The margin of Size to Fit on each side, a share of the contents' size.
constexpr float kSizeToFitMargin = 0.03f;
constexpr const char* kRegMarkFile = "regmark.eps";
// A registration mark is placed this high (layout units).
constexpr float kRegMarkHeight = 0.75f;

// The languages whose command asks whether the locale follows: the code
// written to "language.dat", the question and the locale of a Yes.
constexpr struct {
  UINT id;
  const char* code;
  const char* question;
  std::uint32_t locale;
} kLanguageQuestions[] = {
    {25798, "es", "Language set to Spanish. Set locale to Spanish [Spain]?", 1034},
    {25799, "it", "Language set to Italian. Set locale to Italian [Italy]?", 1040},
    {25800, "ru", "Language set to Russian. Set locale to Russian [Russia]?", 1049},
};

// The languages chosen with the locale dialog: the code written.
constexpr struct {
  UINT id;
  const char* code;
} kLanguageLocales[] = {{25740, "en"}, {25741, "fr"}, {26420, "de"}};
constexpr UINT kCmdSetLocale = 25755;
constexpr const char* kRestartNow = "Restart the software now.";

}  // namespace

CGraphic* CLayoutEditor::InsertRegistrationMark() {
  if (!regMarkGraphic_) {
    regMarkGraphic_ = std::make_unique<CGraphic>();
    regMarkGraphic_->Create(nullptr, this, false);
    regMarkGraphic_->SetName("Registration Mark");
  }
  CGraphic* mark = regMarkGraphic_.get();
  // A new empty part each time, the mark read into it from the data file.
  mark->DeleteVecs();
  mark->Flags |= PF_REGMARK;
  const char* path = GetDataFilePath(kRegMarkFile);
  if (!path || ImportEPS(this, mark, path, EPS_INTO_TARGET | EPS_NO_PROGRESS) != 1 ||
      mark->GetVectorCount() == 0) {
    const std::string text = std::string(TranslateText("The registration mark could not be read from")) +
                             " \"" + (path ? path : kRegMarkFile) + "\".";
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  mark->ResetFillColor();
  mark->CalcBoundsFromVectors();
  mark->ScaleToHeight(kRegMarkHeight);
  mark->Flags |= PF_REGMARK;
  return StartPlacer(*this, 1, mark) ? mark : nullptr;
}

FPOINT CLayoutEditor::FitLayoutToContents(FPOINT* size) {
  // Everything moves off negative coordinates with the page, as one step.
  return CalcZoomAllRect(size, kSizeToFitMargin, true, true);
}

namespace {
// The commands OnOptionCommand takes, beside its switch.
const bool kOnOptionCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnOptionCommand",
     {25304, 24760, 26369, 26364, 24176, 24013, 24472, 24446, 23109, 25798, 25799, 25800, 25740,
      25741, 26420, kCmdSetLocale, kCmdSnapToGrid, kCmdShowGroupMemberNames, kCmdShowNotes,
      kCmdPollMaterialSize, kCmdResetToolbars, kCmdSmallVectorLimit, kCmdColorManaged,
      kCmdRegistrationMark, kCmdSwitches, kCmdSizeToFit},
     [](CLayoutEditor& e, UINT c) { return e.OnOptionCommand(c); }});
}  // namespace

int CLayoutEditor::OnOptionCommand(UINT command) {
  for (const auto& row : kSwitches) {
    if (row.id != command) continue;
    ToggleGlobalSetting(row.key, row.defaultValue, row.stored);
    switch (row.after) {
      case After::RedrawWithScrollBars:
        DBUpdate(DE_DRAWSCROLLBARS, nullptr);
        break;
      case After::RegenAll:
        RegenAllGraphics(true, false);
        break;
      case After::Redraw:
        DBUpdate(kRedrawAll, nullptr);
        break;
      case After::Relayout:
        RecalcLayout(false, true);
        // The window's invalidation shows the kept picture of the view: it
        // is drawn again, so that what the switch draws comes or goes now.
        DBUpdate(kRedrawAll, nullptr);
        break;
      case After::Nothing:
        break;
    }
    return 1;
  }
  for (const auto& language : kLanguageQuestions) {
    if (language.id != command) continue;
    if (AppMessageBox(TranslateText(language.question), nullptr, MB_YESNO | MB_ICONQUESTION) ==
        IDYES)
      CSetLocaleDlg::SetLocale(language.locale);
    // The language is written whatever the answer; it applies at the next
    // start.
    SaveLanguageFile(language.code, GetCurrentLocale());
    AppMessageBox(TranslateText(kRestartNow), nullptr, MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  for (const auto& language : kLanguageLocales) {
    if (language.id != command) continue;
    // The locale is chosen in the dialog; the language follows at the next
    // start, with the locale the dialog left.
    CSetLocaleDlg(GetWorkWindow()).DoModal();
    SaveLanguageFile(language.code, GetCurrentLocale());
    AppMessageBox(TranslateText(kRestartNow), nullptr, MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  if (command == kCmdSetLocale) {
    CSetLocaleDlg(GetWorkWindow()).DoModal();
    return 1;
  }
  switch (command) {
    case kCmdSnapToGrid:
      GetGrid().flags ^= kGridSnap;
      return 1;
    case kCmdShowGroupMemberNames:
      // The names of a group's members written over them, for the whole
      // program until it ends.
      SetShowGroupMemberNames(!IsShowGroupMemberNames());
      DBUpdate(kRedrawAll, nullptr);
      return 1;
    case kCmdShowNotes: {
      // Only an existing "Notes" layer; hiding it ends the selection.
      CLayer* notes = GetLayerList().FindLayer(kNotesLayer, false);
      if (!notes) return 1;
      if (CLayer::HasFlag(notes, LF_VIEW)) {
        notes->ClearFlag(LF_VIEW);
        DeselectObj(false);
      } else {
        notes->SetFlag(LF_VIEW, true);
      }
      DBUpdate(kRedrawAll, nullptr);
      return 1;
    }
    case kCmdPollMaterialSize:
      TraceMsg("IDM_POLLMATLSIZE");
      return 1;
    case kCmdResetToolbars:
      // Read when the toolbars are made at the next start.
      if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.ResetToolbars", 1);
      AppMessageBox(TranslateText("Toolbars will be reset to the default on next launch."),
                    nullptr, MB_OK | MB_ICONINFORMATION);
      return 1;
    case kCmdSmallVectorLimit: {
      CSmallVectorLimitDlg dialog(GetWorkWindow());
      if (dialog.DoModal() == IDOK) DBUpdate(kRedrawAll, nullptr);
      return 1;
    }
    case kCmdColorManaged:
      // Colours shown with colour management, or without it.
      SetColorManagement(!IsColorManaged());
      RegenAllGraphics(true, false);
      if (const auto& repaint = GetLayoutEditorHooks().repaintPaletteBars) repaint();
      return 1;
    case kCmdRegistrationMark:
      InsertRegistrationMark();
      return 1;
    case kCmdSwitches: {
      CGlobalSwitchesDlg switches(GetWorkWindow());
      switches.DoModal();
      return 1;
    }
    case kCmdSizeToFit:
      FitLayoutToContents(nullptr);
      RecalcLayout(true, true);
      return 1;
    default:
      return -1;
  }
}
