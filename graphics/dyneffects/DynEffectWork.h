// What one rebuild of a graphic's dynamic outline, easy bevel or weld works
// on. It is planned on the user-interface thread from a copy of the source
// (CGraphic::Plan...), computed on that copy alone, on a worker thread or
// not (CGraphic::Compute...), and applied to the layout on the
// user-interface thread again (CGraphic::Apply...): the computation reads
// and writes nothing of the source or the layout, so that the three
// rebuilds of one graphic may run side by side and give what they give one
// after the other.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/fpoint.h"
#include "graphics/Graphic.h"

// What a rebuild does to the layout: nothing, remove the effect's
// dependants, or build them.
enum class DynEffectPlan { Keep, Remove, Build };

struct DYNOUTLINEWORK {
  DynEffectPlan plan = DynEffectPlan::Keep;
  int count = 0;                   // rings built, 1 to 3
  float distances[3] = {0, 0, 0};  // each ring's distance, layout units
  // A combined ring also holds the outline at this distance, welded in
  // (0: the ring is not combined).
  float combined[3] = {0, 0, 0};
  std::uint64_t flags[3] = {0, 0, 0};  // the outline flags of each ring
  int slots[3] = {0, 1, 2};            // the look slot of each ring
  bool jobs = false;                   // the rings are offset as parallel jobs
  float threshold = -1;                // corner threshold of the offsets
  std::unique_ptr<CGraphic> rings[3];  // the rings, in layout units
  std::unique_ptr<CGraphic> extra[3];  // the combined outlines' copies
};

struct EASYBEVELWORK {
  DynEffectPlan plan = DynEffectPlan::Keep;
  bool withShadow = true;
  bool jobs = false;  // the two pieces are cut as parallel jobs
  float inset = 0;    // layout units
  // The shift of the cutting copy of the highlight and of the shadow.
  FPOINT shifts[2];
  std::unique_ptr<CGraphic> pieces[2];   // highlight, shadow
  std::unique_ptr<CGraphic> cutters[2];  // their cutting copies
};

class CBlender;
class CEditorLink;

// Switches every dynamic effect of the blend record off (none: nothing).
void SwitchDynEffectsOff(CBlender* blend);
// A copy of the graphic that belongs to no editor and no group, with the
// transform baked into its vectors (layout units, origin at 0), curves as
// arcs, no blend and no effects of its own.
std::unique_ptr<CGraphic> DynEffectLayoutCopy(const CGraphic& source);
// The content of a dependant: a present one keeps its identity, place in
// the list and look and takes the content's vectors and placement; a new
// one is a copy of the content inserted after the source. Either way it
// names the source by id and is not editable. Null when none could be
// inserted.
CGraphic* FillDynDependant(CEditorLink& editor, CGraphic& source, CGraphic* existing,
                           const CGraphic& content);
// Unlinks the source's dependant of the name, and every duplicate of it.
void UnlinkDynDependant(CEditorLink& editor, const CGraphic& source, const char* name);
// The easy bevel's cut of one piece: the piece inset, a copy of it moved
// by the shift cut away. Touches the two graphics only.
void CutBevelPiece(CGraphic& piece, CGraphic& cutter, float inset, const FPOINT& shift);
// A rebuild asked to stay within the drawing pass's limit may run now.
bool DynEffectRebuildAllowed(const CGraphic& g, bool onlyWithinLimit);

struct WELDWORK {
  bool weld = false;
  std::unique_ptr<CGraphic> copy;  // the source's copy whose vectors are welded
};
