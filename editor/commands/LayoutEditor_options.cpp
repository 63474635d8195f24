// The layout editor's option switches: program-wide switches the drawing
// code reads, toggled by their commands, those with a stored key written
// to the settings store at once so that they keep their value to the next
// start; the grid's snap, the "Notes" layer's visibility and the
// languages that ask whether the locale follows.
#include <cstdint>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Grid.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "render/DrawFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/UserInterfaceLanguage.h"
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/LocaleHelpers.h"
#include "services/settings/SettingsStore2.h"

namespace {

// What the editor does after a switch changed.
enum class After { Nothing, RedrawWithScrollBars, RegenAll, Redraw };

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
};

constexpr UINT kCmdSnapToGrid = 148;
constexpr UINT kCmdShowNotes = 23869;
constexpr UINT kCmdPollMaterialSize = 120;
constexpr const char* kNotesLayer = "Notes";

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

// The switch takes its opposite value, in the program's record when it
// holds the key and, when stored, in the settings store. Answers the new
// value.
int ToggleSwitch(const char* key, int defaultValue, bool stored) {
  const int value = GlobalIntSetting(key, defaultValue) ? 0 : 1;
  if (std::int32_t* field = FindGlobalInt(key)) *field = value;
  if (stored && CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
  return value;
}

}  // namespace

int CLayoutEditor::OnOptionCommand(UINT command) {
  for (const auto& row : kSwitches) {
    if (row.id != command) continue;
    ToggleSwitch(row.key, row.defaultValue, row.stored);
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
      case After::Nothing:
        break;
    }
    return 1;
  }
  for (const auto& language : kLanguageQuestions) {
    if (language.id != command) continue;
    if (AppMessageBox(TranslateText(language.question), nullptr, MB_YESNO | MB_ICONQUESTION) ==
        IDYES) {
      SetCurrentLocale(language.locale);
      ApplyLocale(language.locale);
    }
    // The language is written whatever the answer; it applies at the next
    // start.
    SaveLanguageFile(language.code, GetCurrentLocale());
    AppMessageBox(TranslateText("Restart the software now."), nullptr, MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  switch (command) {
    case kCmdSnapToGrid:
      GetGrid().flags ^= kGridSnap;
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
    default:
      return -1;
  }
}
