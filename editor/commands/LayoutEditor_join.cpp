// CLayoutEditor: Convert Exploded, the joining of loose segments (imported
// artwork often holds every line and curve as a graphic of its own) into
// chains, end to end within a tolerance. The chains become one new part,
// split into its letters; the loose graphics go. One undo step.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "geometry/savec/SavecList.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/dialogs/GetStringDlg.h"

namespace {

constexpr UINT kCmdConvertExploded = 26167;
constexpr unsigned kStrConvertExploded = 40146;
constexpr unsigned kStrConvertExplodedTolerance = 50067;
constexpr const char* kToleranceKey = "ConvertExplodedTolerance";
constexpr const char* kDefaultTolerance = ".05";
// The segment word's marks of a chain's first and last segment.
constexpr DWORD kChainFirst = 0x1;
constexpr DWORD kChainLast = 0x10;
// The used mark of a segment taken into a chain.
constexpr DWORD kUsed = 0x20000;
// The letter split that keeps each outer loop with its holes.
constexpr DWORD kLetterSplit = 2;
constexpr float kZoomBorder = 0.05f;

double Distance(const FPOINT& a, const FPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A number typed as the tolerance: the whole text read, nothing left over.
bool ReadTolerance(const std::string& text, double& value) {
  const char* start = text.c_str();
  char* end = nullptr;
  value = std::strtod(start, &end);
  if (end == start) return false;
  while (*end == ' ') ++end;
  return *end == '\0' && std::isfinite(value) && value >= 0;
}

}  // namespace

std::vector<SAVEC> CLayoutEditor::SegmentsFromGraphic(CGraphic* graphic) {
  std::vector<SAVEC> segments;
  if (!graphic || !graphic->Vecs) return segments;
  VECLIST list("VEC");
  graphic->CopyNormalizedVectors(list, false);
  list.ToSAVECVector(&segments);
  return segments;
}

std::vector<SAVEC> CLayoutEditor::ChainSegments(std::vector<SAVEC> pool, double tolerance) {
  // Part markers join nothing.
  std::erase_if(pool, [](const SAVEC& s) { return !s.HasKind(); });
  for (SAVEC& s : pool) {
    s.type &= ~(kChainFirst | kChainLast);
    s.marks &= ~kUsed;
  }
  std::vector<SAVEC> out;
  for (SAVEC& first : pool) {
    if (first.marks & kUsed) continue;
    first.marks |= kUsed;
    out.push_back(first);
    out.back().type |= kChainFirst;
    // The chain grows at its end only: each scan takes the first free
    // segment that starts, or else ends, near the chain's end.
    for (bool grown = true; grown;) {
      grown = false;
      FPOINT end;
      out.back().EndPoint(end);
      for (SAVEC& s : pool) {
        if (s.marks & kUsed) continue;
        FPOINT a, b;
        s.StartPoint(a);
        s.EndPoint(b);
        const bool forward = Distance(end, a) < tolerance;
        if (!forward && Distance(end, b) >= tolerance) continue;
        s.marks |= kUsed;
        out.push_back(s);
        if (!forward) out.back().SwapEnds();
        grown = true;
        break;
      }
    }
    out.back().type |= kChainLast;
  }
  return out;
}

CGroup* CLayoutEditor::JoinExplodedSegments(const std::vector<CGraphic*>& graphics,
                                            double tolerance) {
  std::vector<SAVEC> pool;
  for (CGraphic* g : graphics) {
    std::vector<SAVEC> own = SegmentsFromGraphic(g);
    pool.insert(pool.end(), own.begin(), own.end());
  }
  const std::vector<SAVEC> chains = ChainSegments(std::move(pool), tolerance);
  TraceMsg("Convert Exploded: %d segments in chains", static_cast<int>(chains.size()));

  CGroup* group = nullptr;
  CGraphic* part = nullptr;
  {
    CActionGroupScope scope(GetResString(kStrConvertExploded), __LINE__, __FILE__);
    part = CreateNewPart(true, nullptr);
    if (!part) return nullptr;
    CSavecList list;
    for (const SAVEC& s : chains) list.AddSavec(s);
    auto* vecs = new VECLIST("VEC");
    vecs->AppendSavecs(&list, 5, 0, false);
    part->SetVectors(vecs, false, false, false);
    part->RecalcBoundsDefault();
    part->ClearFill();
    part->ClearStroke();
    part->ReorderLoops(0, 0);

    // Split into its letters: more than one piece goes into a group, and
    // the pieces stand for the part.
    CGraphics pieces;
    int count = 0;
    CGraphic::BreakIntoLetters(part, false, &count, nullptr, nullptr, &pieces, kLetterSplit);
    if (pieces.GetSize() > 1) {
      std::vector<CGraphic*> made;
      for (int i = 0; i < pieces.GetSize(); ++i) made.push_back(pieces.GetAt(i)->GetAsPart());
      group = GroupGraphics(made, false);
      if (group) group->RecalcGroup(false);
      DeleteGraphic(part, false, true, 0, false, false);
    } else {
      for (int i = 0; i < pieces.GetSize(); ++i) DeleteGraphic(pieces.GetAt(i), false, true);
    }

    // The loose graphics go; the group the first of them lies in is
    // dissolved first, so that no empty group stays.
    for (CGraphic* g : graphics) {
      if (CGroup* outer = CBaseGraphic::GetAsGroupSafe(CBaseGraphic::GetOutermostGroup(g))) {
        outer->UnGroup(true, true, true);
        break;
      }
    }
    for (CGraphic* g : graphics) DeleteGraphic(g, false, true);
  }
  RecalcLayout(true, true);
  ZoomToGraphic(group ? static_cast<CBaseGraphic*>(group) : part, kZoomBorder, true);
  return group;
}

void CLayoutEditor::ConvertExploded() {
  std::vector<CGraphic*> graphics;
  if (CBaseGraphic* current = GetCurrentObject()) {
    std::unique_ptr<CGraphics> list = CGraphics::CGraphicsFromGraphic(current);
    for (int i = 0; list && i < list->GetSize(); ++i)
      if (CGraphic* g = list->GetAt(i)->GetAsPart()) graphics.push_back(g);
  } else {
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) graphics.push_back(g);
  }
  CSimpleSettingsStore& store = TheSimpleSettingsStore();
  double tolerance = std::atof(store.GetString(kToleranceKey, kDefaultTolerance).c_str());
  // A text that is no number is refused and asked for again, so that a
  // typing error never joins nothing silently; 0 typed joins coincident
  // ends only.
  for (;;) {
    CGetStringDlg dialog(GetWorkWindow(), "Value Name:",
                         GetResString(kStrConvertExplodedTolerance));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3f", tolerance);
    dialog.value = shown;
    if (dialog.DoModal() != IDOK) return;
    double typed = 0;
    if (ReadTolerance(dialog.value, typed)) {
      tolerance = typed;
      store.SetString(kToleranceKey, dialog.value.c_str());
      break;
    }
    AppMessageBox("The tolerance must be a number of layout units, 0 or more.", nullptr,
                  MB_OK | MB_ICONWARNING);
  }
  JoinExplodedSegments(graphics, tolerance);
}

namespace {
// The commands OnConvertExplodedCommand takes, beside its switch.
const bool kOnConvertExplodedCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnConvertExplodedCommand",
     {kCmdConvertExploded},
     [](CLayoutEditor& e, UINT c) { return e.OnConvertExplodedCommand(c); }});
}  // namespace

int CLayoutEditor::OnConvertExplodedCommand(UINT command) {
  if (command != kCmdConvertExploded) return 0;
  ConvertExploded();
  return 1;
}
