// Splitting a graphic's vector list into separate parts, one per outermost
// loop with the loops nested in it: the letters of a text, the pieces of an
// artwork.
#include <cstdio>
#include <memory>

#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "led/runs/LEDRuns.h"
#include "services/resources/ResourceStrings.h"

namespace {

// "Break Into Paths".
constexpr unsigned kStrBreakIntoPaths = 40197;
constexpr const char* kSource = "TextCore.cpp";
// The normalisation of the working copy keeps the letter markers and puts
// the origin at (0, 0).
constexpr DWORD kNormalizeOptions = NZ_KEEPNEWPARTS | NZ_ORIGINZERO;
// The new part carries the source's LED runs to split.
constexpr DWORD kPF3SplitRuns = PF3_LED;
constexpr DWORD kPF5LetterPart = 0x1000;

int CountMarkers(VECLIST& list, int& newLetters) {
  int markers = 0;
  newLetters = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsNewPart())
      ++markers;
    else if (v->flags & VT_NEWLETTER)
      ++newLetters;
  }
  return markers;
}

}  // namespace

CGraphic* CGraphic::BreakIntoLetters(CGraphic* graphic, bool deleteSource, int* count,
                                     std::vector<std::unique_ptr<CGraphic>>* collect,
                                     const char* name, CGraphics* addTo, DWORD flags) {
  if (count) *count = 0;
  if (!graphic || !graphic->Vecs) return nullptr;
  CEditorLink* editor = dynamic_cast<CEditorLink*>(graphic->Editor);
  if (!editor) editor = CEditorLink::GetCurrent();
  if (!collect && !editor) return nullptr;

  BeginBatchUpdate();
  if (!collect) StartActionGroup(GetResString(kStrBreakIntoPaths), __LINE__, kSource);

  CColor6 color = graphic->FillColor;
  STROKE stroke = graphic->GetActiveStrokeRecord();
  const bool hasRuns = graphic->LEDParams.Runs && graphic->LEDParams.Runs->GetCount() > 0;
  // The clone in layout units, its loops in nesting order: each outermost
  // loop ends with VT_END and VT_NEWPOLY after the loops inside it.
  CGraphic clone(*graphic, 0);
  clone.NormalizePart(flags | kNormalizeOptions, false);
  clone.ReorderLoops(0, 0);

  int newLetters = 0;
  const int markers = clone.Vecs ? CountMarkers(*clone.Vecs, newLetters) : 0;
  const bool byMarkers = markers > 0 && markers != newLetters;

  const auto freshPart = [&](CGraphic& part) {
    part.Create(nullptr, dynamic_cast<CGraphicHost*>(editor), false);
    part.LEDParams.SetRuns(graphic->LEDParams.Runs);
    part.Flags5 |= kPF5LetterPart;
  };
  CGraphic piece;
  freshPart(piece);
  CGraphic* first = nullptr;
  int letter = -1;  // no letter begun yet
  int made = 0;

  const auto emit = [&]() {
    if (!piece.Vecs || piece.Vecs->GetCount() == 0) return;
    std::snprintf(piece.FontFileName, sizeof piece.FontFileName, "%s", graphic->FontFileName);
    if (name) {
      piece.SetName(name);
    } else {
      const int at = letter < 0 ? 0 : letter;
      const char character[2] = {
          at < static_cast<int>(sizeof graphic->Name) ? graphic->Name[at] : '\0', '\0'};
      piece.SetName(character);
    }
    piece.SetFillColor(color, 0);
    piece.GetActiveStrokeRecord() = stroke;
    piece.RecalcBoundsAndOrigin(0, 0, nullptr);
    if (hasRuns) piece.Flags3 |= kPF3SplitRuns;
    piece.Flags3 |= graphic->Flags3 & PF3_LED_MODULES;
    piece.Vecs->CleanStartFlags();
    ++made;
    CGraphic* added = nullptr;
    if (collect) {
      auto copy = std::make_unique<CGraphic>(piece, 0);
      added = copy.get();
      collect->push_back(std::move(copy));
    } else {
      added = editor->AddPart(piece, true, false, 0);
      // A piece of an LED letter gets its own LED data.
      if (added && hasRuns) added->RegenNeonTube(0, 1);
      if (added && addTo) addTo->Add(added);
    }
    if (!first) first = added;
    freshPart(piece);
  };

  if (clone.Vecs) {
    for (VEC* v = clone.Vecs->GetFirst(); v; v = clone.Vecs->GetNext(v)) {
      if (v->IsNewPart()) {
        if (byMarkers) ++letter;
        continue;
      }
      if (!byMarkers && (v->flags & VT_NEWLETTER)) ++letter;
      VEC element = *v;
      bool colourChange = false;
      if (element.HasNewColor()) {
        color.SetRGB(element.GetColor());
        element.flags &= ~VT_NEWCOLOR;
        colourChange = true;
      }
      const bool closes = (element.flags & VT_NEWPOLY) && (element.flags & VT_END);
      if (!closes || !colourChange) piece.Vecs->AddVec(element);
      if (closes) emit();
    }
  }
  emit();
  if (count) *count = made;

  if (!collect) {
    if (deleteSource && first) editor->DeleteGraphic(graphic, true, true);
    StopActionGroup(__LINE__, kSource);
  }
  EndBatchUpdate();
  return first;
}
