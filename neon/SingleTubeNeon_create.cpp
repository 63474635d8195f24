// CGraphic::CreateSingleTubeNeon: the settings read, the working part made
// and measured, every polygon traced and each centre line added to the
// editor beside the letter.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/FormatText.h"
#include "core/LibSettings.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "geometry/frect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "neon/NeonCenterLines.h"
#include "neon/NeonTubeEnds.h"
#include "neon/NeonTubeOutline.h"
#include "neon/SingleTubeNeon.h"
#include "services/settings/SettingsStore2.h"

namespace {

float SettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

// Writes a count to the trace and changes nothing. The null position starts the walk; without an
// editor the count is 0.
void CountNewNeonObjects(CEditorLink* editor) {
  int count = 0;
  void* position = nullptr;
  if (editor)
    while (CGraphic* g = editor->GetNextGraphic(position))
      if (g->Flags2 & PF2_NEWNEON) ++count;
  TraceMsg("%d new neon objects present", count);
}

}  // namespace

int CGraphic::CreateSingleTubeNeon(bool centreLine, bool newNeon, bool interactive, int spare,
                                   HWND progress, CGraphics* group, CGraphics* results,
                                   float firstInline, float ringCount, float ringSpacing,
                                   float tinyLoop) {
  (void)spare;
  // The flags are shared by the whole program, so they are read again here to replace what an
  // earlier run left in them.
  ReadSingleTubeFlags();
  const float pct = SettingFloat("pct", ".7");
  const float initialPct = SettingFloat("initial_inline_pct", "0");
  CEditorLink* editor = CEditorLink::GetCurrent();
  CBusyScope busy;
  CountNewNeonObjects(editor);
  Update(0, 0);

  const float clearance = NeonParams.nClearance;
  std::unique_ptr<CGraphic> made;
  CGraphic* working = PrepareSingleTubePart(*this, NZ_ORIGINZERO, made);
  // The answer is 1 here too, so it does not tell whether a line was made.
  if (!working) return 1;

  const double size = GetSingleTubeLetterSize(*working);
  // pct is a percentage: a size of 100 with the default .7 gives a step of -0.7. The sign is
  // forced because a negative step goes inward.
  double step = size * pct / 100;
  if (step > 0) step = -step;
  double first = size * initialPct / 100;
  const double radius = NeonTubeHalfWidth(*working);
  double rings = 0;
  // With firstInline 1, radius 4, ringSpacing 2 and ringCount 2 the base is 1 + 6 + 6 = 13. A
  // fraction counts as a full ring, so 2.5 adds three; below 1 firstInline is ignored.
  if (ringCount >= 1) {
    rings = firstInline;
    for (int k = 0; k < ringCount; ++k) rings += radius + ringSpacing;
  } else {
    TraceMsg("single inline - no clearance!");
  }
  if (first < rings) first = rings;

  const FRECT box = working->Vecs->GetBounds();
  working->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
  // Must stand before the trace: an old Escape press would end the inlines after one pass.
  CSingleTubeCornerScope corners;

  SingleTubeRun run;
  run.source = this;
  run.step = step;
  run.firstInline = first;
  // The same ratio as kProbeShare. Outside the LED program GetNeonNodes does not lengthen a short
  // spacing, so it has to be right here.
  run.spacing = std::fabs(step) * 2.1;
  run.diameter = 2 * radius;
  run.clearance = working->ScaleToLocal(clearance);
  run.tinyLoop = tinyLoop;
  run.height = box.top - box.bottom;
  run.progress = progress;
  CountNewNeonObjects(editor);
  std::vector<std::unique_ptr<CGraphic>> lines;
  TraceSingleTubeLines(*working, run, lines);
  for (std::unique_ptr<CGraphic>& line : lines) {
    if (interactive) AutoCreateDoublebacks(line.get());
    if (!line->Vecs || line->Vecs->GetCount() == 0) continue;
    // The editor's graphic, not the traced line, goes into results and group. Without an editor
    // nothing is added and the lines are freed on return.
    CGraphic* added = editor ? editor->AddPartOnLayer(*line, true, false, 0) : nullptr;
    if (!added) continue;
    if (results) results->Add(added);
    if (group) group->Add(added);
    if (centreLine && interactive) added->RegenNeonTube(0, 0);
    RecalcBoundsKeepPlace(added);
    if (centreLine && interactive) RegenNeonTubeAndInvalidate(added, 0);
    if (newNeon && interactive) added->Flags2 |= PF2_NEWNEON;
    if (interactive) CountNewNeonObjects(editor);
  }
  // Reported once after the loop, however many polygons stopped; their lines have been added by
  // then.
  if (run.limitReached)
    ProgramProgress().ShowStatus(
        TranslateText("The centre line of a letter could not be finished: its shape is damaged"));

  CountNewNeonObjects(editor);
  // When the source is a part, working is this graphic itself, normalised in place, so it needs
  // regenerating and new bounds.
  working->FlagRegen(0, 0, 0, 0);
  RecalcBoundsKeepPlace(working);
  return 1;
}
