// The neon generator's walk over the centre lines of a graphic.
#include "neon/NeonDataGeneration.h"

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonHousingShapes.h"
#include "neon/NeonOutputLists.h"
#include "neon/NeonTubeEnds.h"
#include "neon/NeonTubeOutline.h"

int GenerateNeonTubes(CGraphic& graphic, VEC* start) {
  if (!graphic.Vecs) return 0;
  TraceMsg("Removing old tube...");
  RemoveTubeElements(&graphic, start);
  VECLIST& list = *graphic.Vecs;
  if (list.GetCount() == 0) return 0;
  int result = 0;
  // A stretched part gets its stretch baked into its vectors, so that the
  // bends and caps of its tubes stay round.
  if (graphic.xScale != 1) {
    graphic.NormalizePart(0x8000, false);
    result = 1;
  }
  const NeonOutputLists& lists = graphic.NeonOutputs;
  graphic.NeonParams.nGenerationCount = 0;
  TraceMsg("Finding start of first centerline...");
  VEC* line = start ? list.FindLoopStart(start) : list.NextCenterlineStart(nullptr, 0);
  while (line) {
    if (line->IsNeonHousing()) {
      VEC* after = BuildNeonHousingAtHandle(graphic, line, lists);
      line = after ? list.NextCenterlineStart(after, 0) : nullptr;
      continue;
    }
    VEC* next = start ? nullptr : list.NextCenterlineStart(line, 0);
    VECLIST* fresh = VECLIST::NewResultList();
    if (BuildNeonTubeOutline(graphic, line, fresh, lists) && lists.Tubes && fresh->GetCount() > 0)
      lists.Tubes->AppendList(fresh);
    VECLIST::Destroy(fresh);
    ++graphic.NeonParams.nGenerationCount;
    line = next;
  }
  TraceMsg("Done generating neon tube...");
  graphic.Flags2 = (graphic.Flags2 | PF2_NEONCENTERLINE) & ~PF2_REGENDEPS;
  graphic.FlagRegen(0, 0, 0, 0);
  return result | (graphic.NeonParams.nGenerationCount > 0 ? 1 : 0);
}
