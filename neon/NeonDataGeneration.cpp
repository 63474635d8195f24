// The neon generator's walk over the centre lines of a graphic.
#include "neon/NeonDataGeneration.h"

#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonHousingShapes.h"
#include "neon/NeonOutputLists.h"
#include "neon/NeonTubeEnds.h"
#include "neon/NeonTubeOutline.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"

namespace {

// A line on the info bar while the tube is built.
void Status(const char* text) { ProgramProgress().ShowStatus(text); }

// Elements shorter than these (the graphic's units) whose joint turns by
// less than the angle (degrees) go: first from the centre lines, whose ends
// may go too, then from the finished tube outlines.
constexpr double kCentreLineTiny = 0.005;
constexpr double kTubeTiny = 0.05;
constexpr double kTinyTurn = 0.5;
constexpr int kCentreLineCleanup = VECLIST::kCleanupDeleteEnds;
constexpr int kTubeCleanup = 0x1 | VECLIST::kCleanupDeleteEnds;

}  // namespace

int GenerateNeonTubes(CGraphic& graphic, VEC* start) {
  if (!graphic.Vecs) return 0;
  CBusyScope busy;
  // A text's letters are placed again first, so that its tubes follow them.
  if (graphic.Type & (EO_CHAR | EO_TEXTLINE))
    CTextEngine::Instance().RebuildLetterPositions(&graphic);
  Status("Removing old tube...");
  RemoveTubeElements(&graphic, start);
  if (graphic.Vecs->GetCount() == 0) return 0;
  int result = 0;
  // The clean-ups and the normalising replace the list or delete elements,
  // so they run only over the whole graphic: a given start element must stay
  // where it is.
  if (!start) {
    if (!Globals.UseNewBezierCleanupToolForLED) {
      // The older clean-up: curves become arcs before the tube is built.
      if (graphic.HasBeziers()) {
        graphic.ToArcs(1.0, 1.0, false, false, true, true);
        result = 1;
      }
    } else {
      graphic.Vecs->Cleanup(0, kCentreLineTiny, 0, kCentreLineCleanup, 0, kTinyTurn);
    }
    // A stretched part gets its stretch baked into its vectors, so that the
    // bends and caps of its tubes stay round.
    if (graphic.xScale != 1) {
      graphic.NormalizePart(0x8000, false);
      result = 1;
    }
  }
  if (!graphic.Vecs || graphic.Vecs->GetCount() == 0) return result;
  // Doublebacks keep their length through edits of the centre line.
  if (Globals.ForceDBLength) graphic.ForceDoublebackLengths();
  VECLIST& list = *graphic.Vecs;
  const NeonOutputLists& lists = graphic.NeonOutputs;
  Status("Generating new tube...");
  graphic.NeonParams.nGenerationCount = 0;
  Status("Finding start of first centerline...");
  VEC* line = start ? list.FindLoopStart(start) : list.NextCenterlineStart(nullptr, 0);
  while (line) {
    if (line->IsNeonHousing()) {
      VEC* after = BuildNeonHousingAtHandle(graphic, line, lists);
      line = after ? list.NextCenterlineStart(after, 0) : nullptr;
      continue;
    }
    Status("Finding start of next centerline...");
    VEC* next = start ? nullptr : list.NextCenterlineStart(line, 0);
    Status("Creating tube...");
    VECLIST* fresh = VECLIST::NewResultList();
    if (BuildNeonTubeOutline(graphic, line, fresh, lists) && lists.Tubes && fresh->GetCount() > 0)
      lists.Tubes->AppendList(fresh);
    VECLIST::Destroy(fresh);
    ++graphic.NeonParams.nGenerationCount;
    line = next;
  }
  if (lists.Tubes) {
    TraceMsg("Second cleanup");
    lists.Tubes->Cleanup(0, kTubeTiny, 0, kTubeCleanup, 0, kTinyTurn);
  }
  Status("Done generating neon tube...");
  graphic.FlagRegen(0, 0, 0, 0);
  graphic.RecalcBoundsDefault();
  graphic.Flags2 = (graphic.Flags2 | PF2_NEONCENTERLINE) & ~PF2_REGENDEPS;
  return result | (graphic.NeonParams.nGenerationCount > 0 ? 1 : 0);
}
