#include "led/LEDInfoNote.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "graphics/base/PartIteration.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextNote.h"

namespace {

constexpr const char* kNotesLayer = "Notes";
// How far apart two edges may lie and still be one, in layout units.
constexpr float kEdgeTolerance = 1e-3f;

// The letter's LED data as its note's table shows them.
TextNoteLEDInfo LetterFigures(const CGraphic& letter) {
  TextNoteLEDInfo figures;
  figures.letter = letter.Name[0] ? letter.Name[0] : ' ';
  if (const CLEDRuns* runs = letter.LEDParams.Runs) {
    figures.modules = runs->GetModuleCount();
    figures.watts = runs->GetTotalWatts();
  }
  return figures;
}

bool HasNoFigures(const CGraphic& g) {
  const TextNoteLEDInfo& shown = g.TextNote->LEDInfo;
  return shown.letter == ' ' && shown.modules == 0 && shown.watts == 0 &&
         g.LEDInfo.Char[0] == 0 && g.LEDInfo.Modules == 0 && g.LEDInfo.Watts == 0;
}

// A note whose text holds the LED block or the LED table.
bool ReportsLEDData(const CTextNote& note) {
  return note.Text.find("%led_table%") != std::string::npos ||
         note.Text.find("%lm%") != std::string::npos;
}

}  // namespace

CGraphic* CreateLEDInfoNote(CEditorLink& editor, const CGraphic& letter) {
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  const FRECT bounds = letter.GetRotatedBounds();
  const float height = bounds.top - bounds.bottom;
  const float top = bounds.bottom - Globals.LEDInfoGapPct * height;
  made.Org = FPOINT(bounds.left, top);
  CTextNote& note = made.EnsureTextNote();
  made.SetNoteText(kLEDInfoNoteText, false);
  made.SetNoteFontName("Courier New");
  note.FontName = "Courier New";
  note.BackgroundColor.SetRGB(RGB(255, 255, 255));
  made.FillColor.SetRGB(RGB(255, 255, 255));
  note.LEDInfo = LetterFigures(letter);
  // The letter, not the page, gives the note its size: its text the
  // option's fraction of the letter's height.
  note.SetSizePercent(0, false, 0, made.NoteValues.Values[0]);
  note.SetSize(made, Globals.LEDInfoHeightPct * height, false);
  note.Flags |= TN_REGEN;
  if (CLayerList* layers = editor.GetLayerList())
    if (CLayer* layer = layers->FindLayer(kNotesLayer, true)) made.SetLayer(layer, 0, 0);
  CGraphic* added = editor.AddPart(made, true, false, 0);
  if (!added || !added->TextNote) return added;
  // Laid out once to know its box, then hung below the letter; later
  // layouts keep its top left.
  added->TextNote->Regenerate(*added, true);
  added->SetTop(top);
  added->SetLeft(bounds.left);
  added->Update(0, 0);
  return added;
}

int AddLEDInfoNotes(CEditorLink& editor) {
  CBaseGraphic* object = editor.GetCurrentObject();
  if (!object) return 0;
  // The LED letters the selection stands for: a selected LED letter itself,
  // and for a selected channel the LED letters made from it, each once.
  std::vector<CGraphic*> letters;
  const auto add = [&](CGraphic* g) {
    if (std::find(letters.begin(), letters.end(), g) == letters.end()) letters.push_back(g);
  };
  void* position = nullptr;
  while (CBaseGraphic* p = GetNextPart(object, position)) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(p);
    if (!part) continue;
    if (part->IsLED()) {
      add(part);
      continue;
    }
    if (!part->LinkID.IsSet()) continue;
    void* at = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(at))
      if (g != part && g->SourceID == part->LinkID && g->IsLED()) add(g);
  }
  int made = 0;
  for (CGraphic* letter : letters) made += CreateLEDInfoNote(editor, *letter) != nullptr;
  return made;
}

const CGraphic* FindLEDInfoNoteLetter(CEditorLink& editor, const CGraphic& note) {
  const FRECT box = note.GetRotatedBounds();
  const CGraphic* nearest = nullptr;
  float nearestGap = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (g == &note || !g->IsLED()) continue;
    const FRECT bounds = g->GetRotatedBounds();
    const float height = bounds.top - bounds.bottom;
    const float gap = bounds.bottom - box.top;
    if (std::fabs(bounds.left - box.left) > kEdgeTolerance || gap < -kEdgeTolerance ||
        gap > height + kEdgeTolerance)
      continue;
    if (!nearest || gap < nearestGap) {
      nearest = g;
      nearestGap = gap;
    }
  }
  return nearest;
}

int RestoreLEDInfoNoteFigures(CEditorLink& editor) {
  int given = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!g->TextNote || !ReportsLEDData(*g->TextNote) || !HasNoFigures(*g)) continue;
    const CGraphic* letter = FindLEDInfoNoteLetter(editor, *g);
    if (!letter) continue;
    g->TextNote->LEDInfo = LetterFigures(*letter);
    g->RegenNote();
    ++given;
  }
  return given;
}
