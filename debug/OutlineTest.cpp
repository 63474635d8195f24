#include "debug/OutlineTest.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/jobs/ParallelOpList.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "effects/ParallelOutline.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "platform/windows/Timers.h"

namespace {

constexpr int kCopies = 4;

// Takes the part markers (elements whose whole flag word is the marker)
// out of the list.
void RemovePartMarkers(VECLIST& vectors) {
  VEC* v = vectors.GetFirst();
  while (v) {
    VEC* next = vectors.GetNext(v);
    if (v->flags == VT_NEWPART) vectors.Remove(v);
    v = next;
  }
}

}  // namespace

int RunOutlineTest(CLayoutEditor& editor, DWORD options, bool threaded) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current) return 0;
  CActionGroupScope undo("Outline Test", __LINE__, __FILE__);
  current->RefreshGroup();
  std::vector<CGraphic*> parts;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(current, position))
    if (CGraphic* g = part->GetAsPart()) parts.push_back(g);

  int added = 0;
  for (CGraphic* part : parts) {
    const float width = part->GetBoundsWidth();
    const float height = part->GetBoundsHeight();
    const float distance = height * 0.02f;
    const DWORD start = GetTickCount();
    if (part->Vecs) RemovePartMarkers(*part->Vecs);

    std::array<std::unique_ptr<CGraphic>, kCopies> copies;
    for (auto& copy : copies) {
      copy = std::make_unique<CGraphic>();
      part->CloneTo(*copy, 0);
    }
    {
      CParallelOpList jobs;
      for (auto& copy : copies) jobs.Add(new CParallelOutline(copy.get(), distance, options));
      jobs.ParallelProcess(threaded);
    }
    std::array<bool, kCopies> same{};
    std::array<std::string, kCopies> messages;
    for (int i = 1; i < kCopies; ++i)
      same[i] = copies[0]->Vecs && copies[i]->Vecs &&
                copies[0]->Vecs->Compare(copies[i]->Vecs, false, &messages[i], 0.0001, false);

    std::array<CGraphic*, kCopies> placed{};
    for (int i = 0; i < kCopies; ++i) placed[i] = editor.AddPart(*copies[i], true, false, 0);
    const DWORD elapsed = GetTickCount() - start;
    for (int i = 1; i < kCopies; ++i)
      TraceMsgUngated("[@MTOffset] Compare Same : 1-%d %d (%s)", i + 1, same[i] ? 1 : 0,
                      messages[i].c_str());
    TraceMsgUngated("[@MTOffset] MT %d  %d ms ", threaded ? 1 : 0, static_cast<int>(elapsed));

    for (int i = 0; i < kCopies; ++i) {
      if (!placed[i]) continue;
      placed[i]->Org.x += width * 1.1f * static_cast<float>(i + 1);
      placed[i]->RegenAndUpdate(0);
      ++added;
    }
  }
  return added;
}
