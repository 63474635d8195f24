#include "led/LEDInfoNote.h"

#include <cstring>

#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/runs/LEDRuns.h"
#include "text/TextNote.h"

namespace {

constexpr const char* kNotesLayer = "Notes";

}  // namespace

CGraphic* CreateLEDInfoNote(CEditorLink& editor, const CGraphic& letter) {
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  const FRECT bounds = letter.GetRotatedBounds();
  made.Org = FPOINT(bounds.right, bounds.top);
  CTextNote& note = made.EnsureTextNote();
  note.Text = kLEDInfoNoteText;
  std::memset(note.Font.lfFaceName, 0, sizeof note.Font.lfFaceName);
  std::strcpy(note.Font.lfFaceName, "Courier New");
  note.FontName = "Courier New";
  note.BackgroundColor.SetRGB(RGB(255, 255, 255));
  made.FillColor.SetRGB(RGB(255, 255, 255));
  note.LEDInfo.letter = letter.Name[0] ? letter.Name[0] : ' ';
  if (const CLEDRuns* runs = letter.LEDParams.Runs) {
    note.LEDInfo.modules = runs->GetModuleCount();
    note.LEDInfo.watts = runs->GetTotalWatts();
  }
  note.Flags |= TN_REGEN;
  if (CLayerList* layers = editor.GetLayerList())
    if (CLayer* layer = layers->FindLayer(kNotesLayer, true)) made.SetLayer(layer, 0, 0);
  return editor.AddPart(made, true, false, 0);
}
