#include "debug/OutlineExperiments.h"

#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "effects/StrokeWidth.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "led/LEDAutoSpace.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* kSource = "DebugCommands";
constexpr const char* kCleanupName = "Vectorize Cleanup";
constexpr double kChordDegrees = 2.0;
constexpr int kChordBezier = 20;
constexpr float kMinChordLength = 0.1f;
constexpr double kUniformChordDegrees = 4.0;
constexpr DWORD kNormalizeOptions = 0x8000;
constexpr double kUniformPieceShare = 0.03;

double Metric(CGraphic& part, bool trace) { return part.Vecs ? part.Vecs->DirtyMetric(trace) : 0; }
int Count(CGraphic& part) { return part.Vecs ? part.Vecs->GetCount() : 0; }

std::vector<CGraphic*> MemberParts(CBaseGraphic* object) {
  std::vector<CGraphic*> parts;
  if (CGroup* group = CBaseGraphic::GetAsGroupSafe(object))
    for (CBaseGraphic* member : group->GetMembers())
      if (CGraphic* part = CBaseGraphic::GetAsPartSafe(member)) parts.push_back(part);
  return parts;
}

int CleanPart(CGraphic& part) {
  auto* action = new COVDeepAction(kCleanupName, &part, false, 0, __LINE__, kSource);
  double before = 0;
  const int countBefore = Count(part);
  bool clean = part.Vecs && part.Vecs->NeedsCleaning(kDirtyMetricThreshold, &before);
  if (!clean)
    clean = AppMessageBox(
                TranslateText(FormatTemp("Cleaning not needed (metric = %.2f). Do anyway?", before)),
                nullptr, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
  if (clean) part.VectorizeCleanup(false, false);
  const double after = Metric(part, true);
  AppMessageBox(TranslateText(FormatTemp("Dirty Metric before cleanup: %.2f (%d vectors)\n"
                                         "Dirty Metric after cleanup : %.2f (%d vectors)",
                                         before, countBefore, after, Count(part))),
                nullptr, MB_OK | MB_ICONINFORMATION);
  action->Commit();
  part.RegenAndUpdate(0);
  return clean ? 1 : 0;
}

int CleanGroup(CBaseGraphic* group) {
  const std::vector<CGraphic*> members = MemberParts(group);
  CActionGroupScope undo(kCleanupName, __LINE__, __FILE__);
  int cleaned = 0;
  double sumBefore = 0;
  double sumAfter = 0;
  for (CGraphic* member : members) {
    auto* action = new COVDeepAction(kCleanupName, member, false, 0, __LINE__, kSource);
    // The many members would flood the trace; the next load or save of the
    // settings switches it on again.
    SetAllowDebugOutput(0);
    const double before = Metric(*member, false);
    if (before > kDirtyMetricThreshold) {
      member->VectorizeCleanup(false, false);
      ++cleaned;
    }
    sumBefore += before;
    sumAfter += Metric(*member, false);
    action->Commit();
    member->RegenAndUpdate(0);
  }
  const double n = members.empty() ? 1.0 : static_cast<double>(members.size());
  AppMessageBox(TranslateText(FormatTemp("%d letters cleaned.\n\nAverage Original Dirty Metric: "
                                         "%.2f\nAverage Cleaned Dirty Metric: %.2f",
                                         cleaned, sumBefore / n, sumAfter / n)),
                nullptr, MB_OK | MB_ICONINFORMATION);
  return cleaned;
}

}  // namespace

int VectorizeCleanupCurrent(CLayoutEditor& editor) {
  if (CGraphic* part = editor.GetCurPart()) return CleanPart(*part);
  if (CBaseGraphic* group = CBaseGraphic::GetAsGroupSafe(editor.GetCurGroup()))
    return CleanGroup(group);
  return 0;
}

int FindStrokeWidths(CLayoutEditor& editor) {
  CActionGroupScope undo("Find Stroke", __LINE__, __FILE__);
  undo.DropIfEmpty();
  std::vector<CGraphic*> parts;
  if (CGraphic* part = editor.GetCurPart())
    parts.push_back(part);
  else
    parts = MemberParts(editor.GetCurrentObject());
  for (CGraphic* part : parts) FindStrokeWidth2(part, true, nullptr);
  return static_cast<int>(parts.size());
}

int ChordsWithMinimumLength(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part || !part->Vecs) return -1;
  const double minimum = part->LayoutToLocalDistance(kMinChordLength);
  auto* action = new COVDeepAction("Chords", part, false, 0, __LINE__, kSource);
  const int count = part->Vecs->ChordCurves(kChordDegrees, kChordBezier, minimum, 0.0, true);
  action->Commit();
  part->RegenAndUpdate(0);
  part->UpdateEffects(0, 0);
  return count;
}

int ToUniformNodes(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part || !part->Vecs) return -1;
  auto* action = new COVDeepAction("To Uniform Nodes", part, false, 0, __LINE__, kSource);
  part->ToChordsDefault(kUniformChordDegrees);
  part->NormalizePart(kNormalizeOptions, false);
  int inserted = 0;
  if (part->Vecs) {
    const double piece = kUniformPieceShare * part->Vecs->GetBounds().Height();
    if (piece > 0) inserted = part->Vecs->SubdivideLines(piece, true, 0);
    part->Vecs->ClearFlags(VT_EMF_BEZIER);
  }
  action->Commit();
  part->RecalcBoundsAndOrigin(0, 0, nullptr);
  part->RegenAndUpdate(0);
  return inserted;
}

CGraphic* LEDAutoSpaceTest(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return nullptr;
  CGraphic* copy = editor.AddPartCopy(*part, true, true);
  if (!copy) return nullptr;
  CalcAutoSpace(part, copy, true);
  copy->scale = part->scale;
  copy->RegenAndUpdate(0);
  return copy;
}

bool FramePartBounds(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return false;
  editor.FrameRectByValue(part->CalcNormalizedBounds(), false, 0, 0, false, 1);
  return true;
}
