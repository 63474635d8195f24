// Replacing a graphic's vectors by their offset outline.
#include "core/LibSettings.h"
#include "geometry/outline/Outliner.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/TextEngine.h"

namespace {

// Graphic-level bits of the outline flags.
constexpr std::uint64_t kOffsetNoUpdate = 0x10000;         // flag for regeneration only
constexpr std::uint64_t kOffsetKeepLoopCount = 0x200000;   // refuse a change of the loop count
constexpr std::uint64_t kOffsetAnchorAtOrigin = 0x800000;  // bounds anchored at the origin

}  // namespace

int CGraphic::OffsetOutline(double distance, std::uint64_t flags, float threshold,
                            BYTE updateBounds, BYTE weldOption, COutliner* outliner,
                            int weldValue) {
  if (!Vecs) return 0;
  if (!(Flags5 & PF5_OUTLINE_LOOPS_ORDERED)) {
    ReorderLoops(0, 0);
    Flags5 |= PF5_OUTLINE_LOOPS_ORDERED;
  }

  // The threshold goes with this run only: concurrent outlines each carry
  // their own, and the shared setting is read, never written.
  COutliner own;
  COutliner& run = outliner ? *outliner : own;
  run.roundPointyThreshold = threshold >= 0 ? threshold : GetRoundPointyThreshold();

  // The input is never handed over for destruction: a view borrows its
  // vectors, and a refused outline keeps them.
  const std::uint64_t outlineFlags = flags & ~kOutlineDestroyInput;
  VECLIST* result;
  if (flags & kOffsetKeepLoopCount) {
    const int loops = Vecs->CountLoops();
    result = Vecs->OutlineVectors(distance, outlineFlags, nullptr, 0, nullptr, 1, 0, &run, 0);
    if (!result || result->CountLoops() != loops) {
      VECLIST::Destroy(result);
      return 1;
    }
  } else {
    result = Vecs->OutlineVectors(distance, outlineFlags, nullptr, 0, nullptr, weldOption, 0, &run,
                                  weldValue);
  }
  SetVectors(result, false, false, false);

  // The text engine finds the letters of a text in the new vectors.
  if (Type & EO_TEXTLINE) GetTextEngine(this)->RefreshLetterPositions(this);
  CalcAllLoopDirections();
  if (updateBounds) {
    const bool atOrigin = (flags & kOffsetAnchorAtOrigin) && !(flags & kOffsetKeepLoopCount);
    RecalcBoundsAndOrigin(atOrigin ? 1 : 2, 0, nullptr);
  }
  if (Type & EO_TEXTLINE) Type |= EO_MANKERNED;
  FlagRegen(0, 0, 0, 0);
  if (!(flags & kOffsetNoUpdate)) Update(0, 0);
  return 0;
}
