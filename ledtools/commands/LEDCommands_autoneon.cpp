// "Automatic Neon": texts broken into letters, letters made neon centre
// lines and their tubes generated (or, with the single-tube choice, one
// centre line along the middle of every stroke beside each letter), each
// letter one deep undo action.
#include "ledtools/commands/LEDCommands_autoneon.h"

#include <memory>
#include <vector>

#include "core/BottomProgress.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "neon/NeonCenterLines.h"
#include "neon/NeonTubeOutline.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kActionName = "Automatic Neon";
// One row of tubes along each stroke: half the row count as offset passes.
constexpr int kRowCount = 2;
constexpr int kProgressPerLetter = 100;

// The letters of the object: a text line's letters (broken out of it, with
// undo), every other part that is not neon yet as it is.
std::vector<CGraphic*> CollectLetters(CLayoutEditor& editor, CBaseGraphic* object) {
  std::vector<CGraphic*> parts;
  void* position = nullptr;
  while (CBaseGraphic* p = GetNextPart(object, position))
    if (CGraphic* part = CBaseGraphic::GetAsPartSafe(p)) parts.push_back(part);
  std::vector<CGraphic*> letters;
  for (CGraphic* part : parts) {
    if (CBaseGraphic::IsLocked(part) || IsNeonGraphic(part)) continue;
    if ((part->Type & EO_TEXTLINE) && !part->IsParaText(0)) {
      part->Update(0, 0);
      CGraphics broken;
      editor.BreakTextIntoLetters(part, true, false, broken);
      for (int i = 0; i < broken.GetSize(); ++i)
        if (CGraphic* letter = CBaseGraphic::GetAsPartSafe(broken.GetAt(i)))
          letters.push_back(letter);
      continue;
    }
    if (part->Vecs && part->Vecs->GetCount() > 0) letters.push_back(part);
  }
  return letters;
}

// The single-tube path of one letter: its centre lines are new neon
// graphics beside it, the first inline one tube radius and the clearance in
// from the outline, one ring at the gap between tubes. Answers whether any
// centre line was made.
bool MakeSingleTubeNeon(CGraphic& letter) {
  CGraphics made;
  const float radius = static_cast<float>(NeonTubeHalfWidth(letter));
  const float firstInline = letter.ScaleToLocal(letter.NeonParams.nClearance) + radius;
  letter.CreateSingleTubeNeon(true, true, true, 0, nullptr, nullptr, &made, firstInline,
                              kRowCount / 2, Globals.GapBetweenTubes, 0);
  return made.GetSize() > 0;
}

}  // namespace

int AutoNeonLetters(CLayoutEditor& editor) {
  CBaseGraphic* object = editor.GetCurrentObject();
  if (!object) return 0;
  const std::vector<CGraphic*> letters = CollectLetters(editor, object);
  if (letters.empty()) return 0;
  editor.NoSelection();
  CBottomProgress progress(kActionName, kProgressPerLetter * static_cast<int>(letters.size()));
  int messageShown = 0;
  int made = 0;
  const bool singleTube = Globals.SingleTubeNeon != 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    CGraphic* letter = letters[i];
    auto action = std::make_unique<COVDeepAction>(kActionName, letter, false, 0, __LINE__, __FILE__);
    // A letter that is no neon yet takes the program's neon defaults (tube
    // diameter, clearance, doubleback and stock lengths).
    if (letter->NeonParams.nNeonTubeDiameter <= 0) letter->LoadNeonParamsDefaults();
    letter->SetLetterNameAndStart(letter->Name);
    const float strokeWidth = 0;
    bool done = false;
    if (singleTube) {
      done = MakeSingleTubeNeon(*letter);
      // A letter whose strokes hold no centre line is told of as the
      // two-tube path tells of it, once a command.
      if (!done) WarnNoNeonCenterLine(*letter, &messageShown);
    } else {
      done = letter->CreateNeonTube(true, kRowCount / 2, strokeWidth, true, &progress,
                                    &messageShown, 0) != 0;
      if (done) letter->RegenNeonTube(1, 1);
    }
    if (done) {
      action->Commit();
      action.release();  // the history owns it now
      ++made;
    } else {
      // No centre line fits: the letter keeps its outline.
      TraceMsg("Automatic Neon: no centre line for '%s'", letter->Name);
      action->Undo();
    }
    progress.SetPos(kProgressPerLetter * static_cast<int>(i + 1));
  }
  editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  return made;
}

void AutoNeonCommand(CLayoutEditor& editor) { AutoNeonLetters(editor); }
