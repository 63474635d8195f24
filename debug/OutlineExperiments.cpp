#include "debug/OutlineExperiments.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "effects/StrokeWidth.h"
#include "effects/smoothing/RevectorizeCleanup.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"
#include "graphics/smoothing/SmoothVectors.h"
#include "led/LEDAutoSpace.h"
#include "platform/dialogs/MessageBox.h"
#include "render/DrawFlags.h"
#include "text/ParaText.h"

namespace {

constexpr const char* kSource = "DebugCommands";
constexpr const char* kCleanupName = "Vectorize Cleanup";
constexpr double kChordDegrees = 2.0;
constexpr int kChordBezier = 20;
constexpr float kMinChordLength = 0.1f;
constexpr double kUniformChordDegrees = 4.0;
constexpr DWORD kNormalizeOptions = 0x8000;
constexpr double kUniformPieceShare = 0.03;
constexpr float kRevecCornerShare = 0.04f;
constexpr double kRevecSmoothAngle = 0.17453292522;  // 10 degrees
constexpr int kRevecSmoothPasses = 7;
constexpr double kRevecMinLengthShare = 0.01;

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

int RevectorizeExperiment(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part || !part->Vecs || part->Vecs->GetCount() == 0) return -1;
  auto* action = new COVDeepAction("Revec", part, false, 0, __LINE__, kSource);
  const double height = part->GetBoundsHeight();
  part->NormalizePart(kNormalizeOptions, false);
  // One list per loop; the first holds what stands before the first loop.
  std::unique_ptr<VECLIST> copy(part->Vecs->Clone());
  std::vector<std::pair<VECLIST*, int>> pieces;
  copy->SplitIntoLoops(pieces, true);
  auto* result = VECLIST::NewResultList();
  int refitted = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::unique_ptr<VECLIST> loop(pieces[i].first);
    if (i == 0 || !loop->GetFirst() || !loop->GetFirst()->IsStart()) continue;
    CNodeArray nodes;
    nodes.BuildFromVecList(*loop, true);
    if (nodes.Nodes.size() < 3) continue;
    CRevectorizeCleanup context;
    context.Clear();
    context.Init(&nodes, kRevecCornerShare);
    context.SmoothAndMeasure(kRevecSmoothAngle, kRevecSmoothPasses,
                             static_cast<float>(kRevecMinLengthShare * height));
    VECLIST* fitted = context.Revectorize(BuildTurnRecords(nodes));
    if (!fitted) continue;
    for (VEC* v = fitted->GetFirst(); v; v = fitted->GetNext(v)) result->AddVec(*v);
    VECLIST::Destroy(fitted);
    ++refitted;
  }
  if (result->GetCount() > 0) {
    part->SetNameInline("Revectorized");
    part->SetVectors(result, false, false, false);
    part->SetTangentFlags();
  } else {
    VECLIST::Destroy(result);
  }
  part->RecalcBoundsAndOrigin(0, 0, nullptr);
  part->RegenAndUpdate(0);
  action->Commit();
  return refitted;
}

bool SmoothRevectorizedPart(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  if (!part) return false;
  auto* action = new COVDeepAction("Revec", part, false, 0, __LINE__, kSource);
  SmoothRevectorized(part, false, false);
  part->Update(0, 0);
  action->Commit();
  return true;
}

int ToggleBezierBaseline(CLayoutEditor& editor) {
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current || !current->IsParaText(0)) return -1;
  CGraphic* text = CBaseGraphic::GetAsPartSafe(current);
  if (!text || !text->ParaText) return -1;
  CParaText& paragraph = *text->ParaText;
  auto* action = new COVDeepAction("Bezier Baseline", text, false, 0, __LINE__, kSource);
  const bool on = !paragraph.HasFlags(PT_MAPPED);
  if (on) {
    paragraph.Flags |= PT_MAPPED;
    paragraph.TextMap.SetFromWidth(text->GetBoundsWidth());
  } else {
    CParaText::ClearFlags(&paragraph, PT_MAPPED);
  }
  paragraph.RegenParaText(*text, true, true, CParaText::DrawsSeparateLetters(text), false);
  action->Commit();
  return on ? 1 : 0;
}

int ConnectOpenLoops(CLayoutEditor& editor) {
  CGroup* group = CBaseGraphic::GetAsGroupSafe(editor.GetCurrentObject());
  if (!group || group->ConnectOpenParts(false, true) == 0) return 0;
  int joins = 0;
  {
    // Every join is one undo step together.
    CActionGroupScope undo("Connect", __LINE__, __FILE__);
    joins = group->ConnectOpenParts(true, false);
  }
  editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  return joins;
}

int TextLineToGroup(CLayoutEditor& editor) {
  CGraphic* line = editor.GetCurTextLine();
  if (!line) return 0;
  CGraphics letters;
  int made = 0;
  {
    CActionGroupScope undo("Break Text", __LINE__, __FILE__);
    made = editor.BreakTextIntoLetters(line, true, false, letters);
  }
  editor.InvalidateAll();
  return made;
}
