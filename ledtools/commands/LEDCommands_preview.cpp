// "Add LED Preview": a copy of each LED letter's face on the layer "LED
// Preview", right below the face, on which the live LED preview of the
// letter is drawn: the face's cells lit by the letter's modules.
#include <algorithm>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/live/UpdateLiveLED.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* kPreviewLayer = "LED Preview";
constexpr const char* kSource = "LEDCommands_preview.cpp";
constexpr const char* kNoFace = "No face graphic contains the LED modules of this letter.";
// The LED letter's flags when its preview copy exists, and the copy's.
constexpr DWORD kLetterPreviewFlags = 0xC0000;
constexpr DWORD kCopyPreviewFlag = 0x20000;

// A graphic on the layer whose source is the letter.
bool HasPreviewOn(CLayoutEditor& editor, const CLayer* layer, const CGraphic& letter) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (g->GetLayer() != layer) continue;
    if (g->SourceID.Id1 == letter.LinkID.Id1 && g->SourceID.Id2 == letter.LinkID.Id2 &&
        letter.LinkID.IsSet())
      return true;
  }
  return false;
}

// The LED letters a selected graphic stands for: itself when it holds
// modules, else the LED letters made from it (a channel's), each once.
void AddPreviewedLetters(CLayoutEditor& editor, CGraphic& part, std::vector<CGraphic*>& letters) {
  const auto add = [&](CGraphic* g) {
    if (std::find(letters.begin(), letters.end(), g) == letters.end()) letters.push_back(g);
  };
  if (HasLEDModules(&part) || !part.LinkID.IsSet()) {
    add(&part);
    return;
  }
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g != &part && g->SourceID == part.LinkID && HasLEDModules(g)) add(g);
}

}  // namespace

int AddLEDPreview(CLayoutEditor& editor, CBaseGraphic* graphic) {
  if (!graphic) return 0;
  CLayer* layer = editor.GetLayerList().FindLayer(kPreviewLayer, true);
  if (!layer) return 0;
  BeginBatchUpdate();
  graphic->RefreshGroup();
  std::vector<CGraphic*> letters;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(graphic, position))
    if (CGraphic* g = part->GetAsPart()) AddPreviewedLetters(editor, *g, letters);
  int added = 0;
  int faceless = 0;
  for (CGraphic* letter : letters) {
    if (!HasLEDModules(letter)) continue;
    if (!letter->LinkID.IsSet()) letter->AssignNewLinkId();
    if (HasPreviewOn(editor, layer, *letter)) continue;
    CGraphic* face = FindFaceGraphic(letter);
    if (!face) {
      TraceMsg("AddLEDPreview: no face graphic for '%s'", CBaseGraphic::GetNameSafe(letter));
      ++faceless;
      continue;
    }
    auto* faceAction = new COVDeepAction("Add LED Preview", face, false, 0, __LINE__, kSource);
    auto* letterAction = new COVDeepAction("Add LED Preview", letter, false, 0, __LINE__, kSource);
    // The copy goes right below the face, whose fill is taken off: the lit
    // copy shows through it, under the face's outline and the letter's
    // modules and wires.
    CGraphic* copy = editor.InsertPartCopyBefore(face, *face, 0);
    face->SetFillColor(CColor6(), 0);
    faceAction->Commit();
    letter->Flags5 |= kLetterPreviewFlags;
    letterAction->Commit();
    if (copy) {
      copy->SetLayer(layer, 0, 0);
      copy->Flags5 |= kCopyPreviewFlag;
      copy->SetSourceLinkId(letter->LinkID.Id1, letter->LinkID.Id2);
      // The face lit by the letter's modules at once.
      UpdateLiveLED(copy, letter, letter->LEDParams.Module, true);
      ++added;
    }
  }
  editor.UpdateContours(nullptr, 0, true);
  EndBatchUpdate();
  if (added == 0 && faceless > 0) AppMessageBox(kNoFace, nullptr, MB_OK | MB_ICONINFORMATION);
  return added;
}

void AddLEDPreviewCommand(CLayoutEditor& editor) {
  AddLEDPreview(editor, editor.GetCurrentObject());
}
