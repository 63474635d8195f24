// Removing letters from a built text without rebuilding it: the letter's
// elements go, and the letters after it close the gap.
#include <memory>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "text/TextEngine.h"
#include "text/TextEngineInternals.h"
#include "text/fonts/FontBase.h"

using namespace textengine;

namespace {

// PF2 bit of a text whose letters were edited in place.
constexpr DWORD kPF2LettersEdited = 0x80000000u;

}  // namespace

void CTextEngine::DeleteLetterData(CGraphic* graphic, int i, CFontBase* font) {
  const int n = GetTextLen(graphic);
  if (!graphic || !graphic->Vecs || i < 0 || i >= n) return;
  std::unique_ptr<LETTERREC[]> table(BuildLetterTable(graphic));
  if (!table) return;
  const LETTERREC& gone = table[i];
  const LETTERREC* previous = i >= 1 ? &table[i - 1] : nullptr;
  const LETTERREC* next = i + 1 < n ? &table[i + 1] : nullptr;
  float gap = previous && next && font ? font->MeasureCharWidth(previous->Char, next->Char) : 0;
  if (previous) gap += graphic->CharSpacingDelta;
  if (next && previous) {
    CloseLetterGap(graphic, previous, next);
    MoveLetterBy(graphic, previous, gap, next);
  } else if (next) {
    // The first letter goes: the next one takes its place.
    const float d = next->X - gone.X;
    OffsetVectorsFrom(graphic, -d, 0, next->Marker);
    graphic->Actual.right -= d;
    graphic->Size.cx -= d;
  } else if (previous) {
    graphic->Actual.right = previous->Right();
    graphic->Size.cx = previous->Right();
  } else {
    graphic->Actual.left = graphic->Actual.right = 0;
    graphic->Size.cx = 0;
  }
  // The letter's marker and its elements up to the next marker.
  VECLIST& list = VectorsOf(*graphic);
  VEC* v = gone.Marker;
  VEC* const end = next ? next->Marker : nullptr;
  while (v && v != end) {
    VEC* after = list.GetNext(v);
    list.Remove(v);
    v = after;
  }
  // The device data are made again from the vectors.
  graphic->FlagRegen(0, 0, 0, 0);
  graphic->Flags2 |= kPF2LettersEdited;
  int position = 0;
  for (int k = 0; k < i && graphic->Name[position]; ++k)
    position += TextCharBytes(graphic->Name + position);
  for (int b = TextCharBytes(graphic->Name + position); b > 0; --b) RemoveCharAt(graphic, position);
  RebuildLetterPositions(graphic);
}

int CTextEngine::DeleteChars(CGraphic* graphic, CFontBase* font, int first, int end) {
  if (!graphic || first < 0 || end <= first) return 0;
  const int align = CBaseGraphic::GetTextAlignment(graphic);
  const FPOINT origin = graphic->Org;
  if (align != 0) {
    graphic->SetAlign(0, true, false);
    RebuildLetterPositions(graphic);
  }
  for (int k = first; k < end; ++k) DeleteLetterData(graphic, first, font);
  if (align != 0) {
    graphic->SetAlign(align, true, false);
    RebuildLetterPositions(graphic);
  }
  graphic->Org = origin;
  graphic->MarkDepsForRegen();
  graphic->OnVectorPathChanged(1);
  if (Globals.LiveSpellCheck) SpellCheck(graphic);
  return 0;
}

int CTextEngine::DeleteChar(CGraphic* graphic, int index, CFontBase* font) {
  if (!graphic || index < 0 || index >= GetTextLen(graphic)) return 0;
  TraceMsg(">> CTextEngine::DeleteChar(%d)", index);
  CalcCharSpacingDelta(graphic);
  DeleteChars(graphic, font, index, index + 1);
  return 1;
}
