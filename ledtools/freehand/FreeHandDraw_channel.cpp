// The freehand LED tool's channel: which letter the tool works on and how a
// plain letter becomes an LED letter (InitChannel), the letters' stroke
// width, the run count and the actual run gap, and the LED layers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/FunctionTimer.h"
#include "core/undo/UndoGroups.h"
#include "debug/FixBezierDoublebacks.h"
#include "editor/PartEditor.h"
#include "effects/StrokeWidth.h"
#include "geometry/veclist.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/SetStrokeColorAction.h"
#include "graphics/actions/SetStrokeWidthAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/host/GraphicHost.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/LedOutlineView.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/EditionConfig.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "tools/RecreateWithBeziers.h"

namespace {

constexpr const char* kSource = "FreeHandDraw";
// Normalisation of the channel letter: curves kept, origin (0, 0), the LED
// runs moved with it.
constexpr DWORD kChannelNormalize = NZ_MOVELEDS | NZ_ORIGINZERO | NZ_KEEPBEZIERS;
// Splitting artwork into letters keeps its curves.
constexpr DWORD kBreakOptions = NZ_KEEPBEZIERS;
// Chords of the outline copy, degrees.
constexpr double kOutlineChordDegrees = 6.0;
constexpr int kCurveChords = 20;
// Most letters whose stroke width is measured.
constexpr int kMaxMeasuredLetters = 6;
constexpr int kProgressPerLetter = 10;
// Share of a letter's end points inside artwork that makes it the letter's
// source.
constexpr double kSourceShare = 0.5;
// The guide nodes of a letter with runs: a node every 0.003 of its height
// along its outline, curves as chords of 1 degree.
constexpr float kGuideNodeShare = 0.003f;
constexpr double kGuideChordDegrees = 1.0;
// Duplicate loops go without the loops being put in nesting order.
constexpr DWORD kKeepLoopOrder = 0x800000;
// A heavy letter: more than 50 segments shorter than 0.3 at its scale, or
// more than 1000 elements; rebuilt with Beziers at 0.001 of its height.
constexpr double kHeavySegment = 0.3;
constexpr int kHeavySmall = 50;
constexpr int kHeavyElements = 1000;
constexpr float kHeavyTolerance = 0.001f;

bool HasRunsObjectWithoutRuns(const CGraphic* g) {
  return g && g->LEDParams.Runs && g->LEDParams.Runs->GetCount() == 0 && HasClosedLoop(g);
}

// The letter gets no fill, a black stroke and the LED object stroke width;
// with record each change is its own undo action.
void StyleAsChannel(CGraphic* letter, bool record) {
  CColor6 black(nullptr, nullptr, 0);
  auto* width = record ? new CSetStrokeWidthAction(letter) : nullptr;
  letter->SetStrokeWidth(Globals.LEDObjectStrokeWidth, true, false);
  if (width) width->Commit();
  auto* stroke = record ? new CSetStrokeColorAction(letter) : nullptr;
  letter->SetStroke(black, false, -1);
  if (stroke) stroke->Commit();
  letter->SetFillColor(CColor6(), 0);
}

// The first graphic of the editor that is no LED graphic and holds more
// than the share of the letter's end points.
CGraphic* FindGraphicUnderLEDLetter(CPartEditor& editor, CGraphic* letter, double share) {
  if (!letter || !letter->Vecs) return nullptr;
  VECLIST points("VEC");
  letter->CopyNormalizedVectors(points, false);
  const int total = points.GetCount();
  if (total == 0) return nullptr;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at)) {
    if (g == letter || g->IsLED() || !g->Vecs || !HasClosedLoop(g)) continue;
    VECLIST area("VEC");
    g->CopyNormalizedVectors(area, false);
    int inside = 0;
    for (VEC* v = points.GetFirst(); v; v = points.GetNext(v))
      if (area.IsPointInside(v->end.x, v->end.y)) ++inside;
    if (inside > share * total) return g;
  }
  return nullptr;
}

}  // namespace

bool CRudevUvedTool::CombinesWith(const FRECT& i, const FRECT& j) {
  const auto inside = [](const FRECT& outer, const FRECT& inner) {
    return inner.left > outer.left && inner.right < outer.right && inner.bottom > outer.bottom &&
           inner.top < outer.top;
  };
  if (inside(i, j) || inside(j, i)) return true;
  const bool verticalOverlap = i.bottom <= j.top && j.bottom <= i.top;
  const bool horizontalOverlap = i.left <= j.right && j.left <= i.right;
  return !verticalOverlap && horizontalOverlap;
}

bool CRudevUvedTool::IsLEDLetter(const CGraphic* g) {
  return g && CBaseGraphic::HasPF3Flags(g, PF3_LED) && g->Vecs && g->Vecs->GetCount() > 0 &&
         g->LEDParams.Runs && g->LEDParams.Runs->GetCount() > 0;
}

void CRudevUvedTool::TakeLetterOutline() {
  m_LetterBounds = m_pLetter->ComputeTrueBounds(false, false, false);
  m_OutlineElements = VECARRAY();
  if (!m_pLetter->Vecs) return;
  VECLIST* copy = m_pLetter->Vecs->Clone();
  copy->ChordCurves(kOutlineChordDegrees, kCurveChords, 0, 0, false);
  copy->ReorderLoops(nullptr, 0, nullptr, nullptr);
  m_OutlineElements.Fill(*copy);
  VECLIST::Destroy(copy);
}

bool CRudevUvedTool::InitChannel(CGraphic* graphic, bool* converted, bool pickAtCursor,
                                 float spacingFactor, int doublebackOption, bool repair,
                                 bool keepLock) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::InitChannel", 5378, "");
  CFunctionTimer timer("CRudevUvedTool::InitChannel", "");
  m_WorkGraphic.DeleteVecs();
  bool convertedNow = false;
  if (m_pLetter) ReleaseChannel();
  m_pLetter = nullptr;
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  bool emptyLetter = false;

  // The letter.
  if (IsLEDLetter(graphic) || HasRunsObjectWithoutRuns(graphic)) {
    m_pLetter = graphic;
  } else if (graphic) {
    convertedNow = true;
    CGraphic* channelLetter = nullptr;
    if (CBaseGraphic::HasPF4Flags(graphic, PF4_LED_CHANNEL) && parts) {
      // The LED letter made from this channel outline.
      void* at = nullptr;
      while (CGraphic* g = parts->GetNextGraphic(at))
        if (g != graphic && g->SourceID == graphic->LinkID && (g->Flags3 & PF3_LED))
          channelLetter = g;
    }
    if (channelLetter) {
      m_pLetter = channelLetter;
      m_pSourceGraphic = graphic;
      if (CLEDRuns* runs = channelLetter->LEDParams.Runs) runs->ClearModuleSelection();
      channelLetter->SetFlag(7, PF7_FREEHAND_CHANNEL, false);
    } else {
      BreakIntoChannelLetters(graphic, repair, pickAtCursor, doublebackOption);
    }
  } else if (parts) {
    CGraphic design;
    design.Create(nullptr, dynamic_cast<CGraphicHost*>(parts), false);
    m_pLetter = parts->InsertPart(design, "Add Freehand Design", false, 0);
  }

  if (IsLEDLetter(m_pLetter) ||
      (m_pLetter && (m_pLetter->Flags3 & PF3_LED) && HasRunsObjectWithoutRuns(m_pLetter))) {
    CLEDRuns* runs = m_pLetter->LEDParams.Runs;
    if (!runs || runs->GetCount() == 0) {
      emptyLetter = true;
      m_pSourceGraphic = m_pLetter;
    } else if (!m_pSourceGraphic && parts) {
      m_pSourceGraphic = FindGraphicUnderLEDLetter(*parts, m_pLetter, kSourceShare);
    }
    if (m_pSourceGraphic) m_pSourceGraphic->SetFlag(7, PF7_FREEHAND_CHANNEL, true);
    if (const CLEDModule* module = m_pLetter->LEDParams.Module) {
      m_Module.Assign(*module);
      if (bar) bar->OnModuleChanged(m_Module);
      GetLEDModules().SetLastUsedModule(&m_Module);
    }
    m_pLetter->NormalizePart(kChannelNormalize, false);
    m_pLetter->Update(0, 0);
    // The outline is taken once the letter's vectors stand where the
    // letter does: an LED letter made by LED Channel keeps them about its
    // own origin until it is normalised, and an outline taken before would
    // be drawn at the page's corner.
    TakeLetterOutline();
    spacingFactor = m_pLetter->LEDParams.SpacingPct;
    if (runs && runs->GetCount() > 0) {
      // The guide nodes along the outline; the bar keeps the letter's own
      // values.
      const FRECT r = m_pLetter->GetRotatedBounds();
      m_NodeResolution = kGuideNodeShare * (r.Height() != 0 ? r.Height() : r.Width());
      if (m_pLetter->Vecs) {
        VECLIST* copy = m_pLetter->Vecs->Clone();
        copy->ChordCurves(kGuideChordDegrees, 0, 0, 0, false);
        FRECT nodeBounds;
        ClearanceInline.InitNodes(&nodeBounds, *copy, kGuideNodeShare, true);
        OrigClearanceInline = ClearanceInline;
        VECLIST::Destroy(copy);
      }
      if (bar) bar->SetLocked(true);
    }
    // The regeneration takes the stroke colour off an LED graphic; the
    // channel keeps its own outline, so that it draws as it did when it
    // was set up.
    const CColor6 outline = m_pLetter->Stroke.Color;
    m_pLetter->RegenNeonTube(0, 1);
    if (outline.IsSet() && !m_pLetter->Stroke.Color.IsSet()) m_pLetter->Stroke.Color = outline;
    SetChannelMode(m_pLetter);
    if (m_pSourceGraphic && m_pSourceGraphic != m_pLetter)
      CGraphic::CloneInto(*m_pSourceGraphic, m_WorkGraphic, 0);
    // Without a source graphic under it the letter's own outline is the
    // one the radar measures strokes on.
    if (!m_WorkGraphic.Vecs) CGraphic::CloneInto(*m_pLetter, m_WorkGraphic, 0);
  } else if (m_pLetter) {
    // A plain letter starts unlocked; the Solvane configuration keeps the
    // lock when asked to.
    if (bar && !(keepLock && IsSolvaneConfiguration())) bar->SetLocked(false);
    m_pSourceGraphic = m_pLetter;
    CGraphic::CloneInto(*m_pLetter, m_WorkGraphic, 0);
    // One deep action covers the conversion, so that undo gives the plain
    // letter back.
    auto* action =
        new COVDeepAction(GetResString(kStrSetUpGroup), m_pLetter, false, 0, __LINE__, kSource);
    StyleAsChannel(m_pLetter, false);
    if (!m_pLetter->LEDParams.Runs) {
      CLEDRuns none;
      m_pLetter->SetLEDRuns(&none);
    }
    SetChannelMode(m_pLetter);
    if (CLEDModule* current = GetLEDModules().GetCurrentModule())
      m_pLetter->AssignLEDModule(current);
    m_pLetter->NormalizePart(kChannelNormalize, false);
    m_pLetter->Update(0, 0);
    TakeLetterOutline();
    m_pLetter->LEDParams.Flags |= LEDF_FREEHAND_FILLED;
    m_pLetter->AddPF4Flags(PF4_USE_NEW_FLOW);
    m_pLetter->ClearPF4Flags(PF4_PLACE_MODULES_AT_CORNERS | PF4_LED_RADIUS_CORNERS);
    m_pLetter->Flags2 |= PF2_NEONCENTERLINE;
    m_pLetter->Flags3 |= PF3_LED | PF3_LED_MODULES;
    action->Commit();
  }

  // The common end.
  RecreateHeavyParts(m_pLetter);
  m_Module.spacing_adjust = spacingFactor != 0 ? spacingFactor : 1.0f;
  const float spacing = m_Module.GetScaledMaxCenterToCenter();
  ClearSelection();
  WriteLog("pf-spacing.log", FormatTemp("\nInitChannel(): PROPBAR->m_SpacingAdjustAbs %f",
                                        static_cast<double>(spacing)));
  if (bar && !IsGridActive()) bar->SetSpacing(spacing);
  if (converted) *converted = convertedNow;
  if (converted && !convertedNow && bar) bar->OnModuleChanged(m_Module);
  // Ordinary graphics draw as grey outlines while the tool is active.
  SetLedOutlineView(true);
  if (m_pLetter) {
    m_pLetter->SetFlag(7, PF7_FREEHAND_CHANNEL, true);
    ClearDefaultLetterName();
  }
  if (emptyLetter) LetterSettingsToBar();
  return graphic != nullptr;
}

void CRudevUvedTool::BreakIntoChannelLetters(CGraphic* graphic, bool repair, bool pickAtCursor,
                                             int doublebackOption) {
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  std::unique_ptr<CLEDRuns> runs;
  if (graphic->LEDParams.Runs) runs = std::make_unique<CLEDRuns>(*graphic->LEDParams.Runs);
  if (repair && graphic->Vecs) {
    if (Globals.PFAutoFixDupLoops) graphic->RemoveDuplicateLoops(kKeepLoopOrder);
    if (Globals.PFAutoFixDoubleBackBeziers) FixBezierDoublebacks(graphic, doublebackOption != 0);
    graphic->Vecs->CleanStartFlags();
    graphic->Vecs->RemoveZeroLengthLines();
  }
  CGraphics made;
  int count = 0;
  CGraphic::BreakIntoLetters(graphic, true, &count, nullptr, nullptr, &made, kBreakOptions);
  std::vector<CGraphic*> letters;
  for (int i = 0; i < made.GetSize(); ++i)
    if (CGraphic* g = made.GetAt(i)->GetAsPart()) letters.push_back(g);
  if (letters.size() == 1 && runs) letters[0]->SetLEDRuns(runs.get());

  // The artwork has left the layout; its letters take its place.
  std::vector<CGraphic*> kept;
  for (int i = 0; i < m_Letters.GetSize(); ++i)
    if (m_Letters.GetAt(i) != graphic)
      if (CGraphic* g = m_Letters.GetAt(i)->GetAsPart()) kept.push_back(g);

  for (std::size_t i = 0; i < letters.size(); ++i) {
    CGraphic* letter = letters[i];
    StyleAsChannel(letter, true);
    FRECT box = letter->ComputeTrueBounds(false, false, false);
    for (std::size_t j = i + 1; j < letters.size();) {
      CGraphic* other = letters[j];
      if (!CombinesWith(box, other->ComputeTrueBounds(false, false, false))) {
        ++j;
        continue;
      }
      // Merged without a weld: a piece lying inside the letter stays.
      letter->Combine(other, 0, 0, 0, nullptr, 0);
      if (parts) parts->DeleteGraphic(other, true, true);
      letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(j));
      box = letter->ComputeTrueBounds(false, false, false);
      j = i + 1;
    }
  }
  RecreateHeavyLetters(letters);
  kept.insert(kept.end(), letters.begin(), letters.end());
  std::stable_sort(kept.begin(), kept.end(), [](CGraphic* a, CGraphic* b) {
    return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
  });
  m_Letters.RemoveAll();
  for (CGraphic* g : kept) m_Letters.Add(g);

  m_pLetter = letters.empty() ? nullptr : letters.front();
  if (pickAtCursor) {
    for (CGraphic* g : letters) {
      const FRECT r = g->ComputeTrueBounds(false, false, false);
      if (m_CursorPoint.x >= r.left && m_CursorPoint.x <= r.right && m_CursorPoint.y >= r.bottom &&
          m_CursorPoint.y <= r.top)
        m_pLetter = g;
    }
  }
}

void CRudevUvedTool::RecreateHeavyLetters(const std::vector<CGraphic*>& graphics) {
  if (!Globals.AutoRecreateWithBeziers) return;
  SetStatusText(GetResString(kStrCleaningVectorPath));
  for (CGraphic* g : graphics) {
    if (!g || !g->Vecs) continue;
    const bool heavy = CountSmallVectors(g->Vecs, g->scale, kHeavySegment, nullptr) > kHeavySmall ||
                       g->GetVectorCount() > kHeavyElements;
    if (heavy) RecreateWithBeziers(g, kHeavyTolerance, true, true, nullptr, false);
  }
  SetStatusText("");
}

void CRudevUvedTool::RecreateHeavyParts(CGraphic* graphic) {
  if (!graphic) return;
  std::vector<CGraphic*> parts;
  void* at = nullptr;
  while (CBaseGraphic* part = GetNextPart(graphic, at))
    if (CGraphic* g = part->GetAsPart()) parts.push_back(g);
  RecreateHeavyLetters(parts);
}

void CRudevUvedTool::SetChannelMode(CGraphic* letter) {
  letter->LEDParams.Flags = (letter->LEDParams.Flags & ~LED_DATA_MODE_MASK) | LEDF_MANUAL;
}

void CRudevUvedTool::ClearDefaultLetterName() {
  if (!m_pLetter) return;
  if (std::strcmp(m_pLetter->Name, "Vector Graphic") == 0 ||
      std::strcmp(m_pLetter->Name, "(Untitled)") == 0)
    m_pLetter->SetName("");
}

void CRudevUvedTool::LetterSettingsToBar() {
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!bar || !m_pLetter) return;
  const CLEDData& data = m_pLetter->LEDParams;
  bar->SetClearance(data.Clearance);
  bar->SetRunGap(data.RunGap);
  bar->SetRuns(static_cast<int>(RoundToInt(data.RunCount)));
  // The bar's can depth is read-only through this interface; the letter's
  // own can depth goes with the bar's automatic values.
}

void CRudevUvedTool::FindStrokeWidth() {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::FindStrokeWidth", 11507, "");
  CFunctionTimer timer("CRudevUvedTool::FindStrokeWidth", "");
  CBottomProgress progress("Detecting Stroke Width", 100, false);
  BeginBatchUpdate();
  CGraphic* measured = m_pSourceGraphic ? m_pSourceGraphic : m_pLetter;
  std::vector<std::unique_ptr<CGraphic>> letters;
  std::vector<CGraphic*> list;
  if (measured) {
    measured->RefreshGroup();
    void* at = nullptr;
    while (CBaseGraphic* part = GetNextPart(measured, at)) {
      CGraphic* p = part->GetAsPart();
      if (!p) continue;
      const char* name = std::strlen(p->Name) == 1 ? p->Name : "";
      std::vector<std::unique_ptr<CGraphic>> pieces;
      int count = 0;
      CGraphic::BreakIntoLetters(p, false, &count, &pieces, name, nullptr, kBreakOptions);
      if (pieces.size() == 1) {
        list.push_back(p);
      } else {
        for (auto& piece : pieces) {
          list.push_back(piece.get());
          letters.push_back(std::move(piece));
        }
      }
    }
  }
  const int n = std::min(static_cast<int>(list.size()), kMaxMeasuredLetters);
  double sum = 0.0;
  int count = 0;
  if (n > 0) {
    progress.SetRange(n * kProgressPerLetter);
    progress.SetText("Detecting Stroke Width");
    progress.SetPos(0);
  }
  for (int i = 0; i < n; ++i) {
    progress.Advance(1);
    ++count;
    sum += FindStrokeWidth3(list[static_cast<std::size_t>(i)], false, &progress);
  }
  // No letter: 0, with which the runs and the actual run gap stay.
  m_StrokeWidth = count > 0 ? static_cast<float>(sum / count) : 0.0f;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (bar && m_pLetter) bar->SetLetterBounds(m_pLetter->GetRotatedBounds());
  CalcRunCountAndActualRunGap(true);
  EndBatchUpdate();
}

void CRudevUvedTool::CalcRunCountAndActualRunGap(bool writeRuns) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::CalcRunCountAndActualRunGap", 11675, "");
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!bar) return;
  bar->SetStroke(m_StrokeWidth);
  const float gap = bar->GetRunGap();
  if (gap == 0) return;
  const float width = m_StrokeWidth - 2 * bar->GetClearance();
  const int runs = static_cast<int>(width / gap) + 1;
  if (runs <= 1) return;
  bar->SetActualRunGap(width / static_cast<float>(runs - 1));
  if (writeRuns) bar->SetRuns(runs);
  bar->UpdateBar();
}
