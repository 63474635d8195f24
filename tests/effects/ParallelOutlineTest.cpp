// Outline jobs run side by side give every graphic the outline it gets when
// the graphics are outlined one after another.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/LibSettings.h"
#include "core/jobs/ParallelOpList.h"
#include "effects/ParallelOutline.h"
#include "geometry/outline/Outliner.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/geometry/outline/OutlineShapes.h"
#include "tests/support/VecListCompare.h"

namespace {

using outline_shapes::Letter;
using outline_shapes::Letters;

// Each call builds new graphics with vector lists of their own. Outlining replaces the vectors, so
// the serial and the parallel run need separate but equal input.
std::vector<std::unique_ptr<CGraphic>> LetterGraphics(float scale) {
  std::vector<std::unique_ptr<CGraphic>> graphics;
  for (const Letter& letter : Letters()) {
    auto g = std::make_unique<CGraphic>();
    g->Vecs = new VECLIST("VEC");
    BuildLetter(letter, *g->Vecs);
    g->scale = scale;
    graphics.push_back(std::move(g));
  }
  return graphics;
}

TEST(ParallelOutline, JobsGiveTheOutlinesOfOneAfterAnother) {
  // This setting is shared by the whole process, and the last check of the test expects the jobs
  // to leave it at 110.
  SetRoundPointyThreshold(110);
  // The job's distance is in layout units: at scale 2, 0.12 is 0.06 of the
  // graphic's own units.
  const float scale = 2;
  const float distance = 0.12f;
  for (DWORD flags : {DWORD{0}, DWORD{0x8000}}) {
    std::vector<std::unique_ptr<CGraphic>> serial = LetterGraphics(scale);
    for (auto& g : serial) {
      // A new outliner for each graphic keeps anything from one letter out of the next.
      COutliner outliner;
      g->Flags5 |= PF5_OUTLINE_LOOPS_ORDERED;
      g->OffsetOutline(distance / scale, flags | kOutlineDestroyInput, -1, 1, 0, &outliner, 0);
    }

    std::vector<std::unique_ptr<CGraphic>> parallel = LetterGraphics(scale);
    {
      // The jobs hold plain pointers into parallel, so that vector has to outlive the list.
      CParallelOpList jobs;
      for (auto& g : parallel) jobs.Add(new CParallelOutline(g.get(), distance, flags));
      jobs.ParallelProcess(true);
      // Job numbers count from 1 in the order of adding: the job at index 0 has number 1.
      for (int i = 0; i < jobs.GetCount(); ++i) EXPECT_EQ(jobs.GetAt(i)->number, i + 1);
    }

    for (std::size_t i = 0; i < serial.size(); ++i) {
      SCOPED_TRACE(Letters()[i].name);
      // Two empty lists would compare as equal, so this makes sure there is an outline to compare.
      EXPECT_GT(parallel[i]->Vecs->CountLoops(), 0);
      EXPECT_TRUE(SameVectors(*serial[i]->Vecs, *parallel[i]->Vecs));
      EXPECT_EQ(parallel[i]->Actual.left, serial[i]->Actual.left);
      EXPECT_EQ(parallel[i]->Actual.top, serial[i]->Actual.top);
      EXPECT_EQ(parallel[i]->Org.x, serial[i]->Org.x);
      // The test sets this flag by hand on the serial graphics only; here it comes with the job.
      EXPECT_NE(parallel[i]->Flags5 & PF5_OUTLINE_LOOPS_ORDERED, 0u);
    }
  }
  EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), 110);
}

}  // namespace
