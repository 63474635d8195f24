// Density operations of the freehand LED tool on the selected section of a
// run: one module more, one module less, or the same modules evenly spaced
// along the path through them, the first and the last staying in place;
// and the reach test of a list of neighbours.
#include <cmath>
#include <memory>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* kSourceFile = "FreeHandDraw_spacing.cpp";
// Parameter steps of each bezier segment of the path.
constexpr int kSegmentSteps = 200;

// The sign is ignored, so both rotations of an alternating run match; the tolerance absorbs
// rounding.
bool IsRot45(double angle) { return std::fabs(std::fabs(angle) - CRudevUvedTool::kRot45) < 1e-6; }

}  // namespace

// Samples the path through the selected modules into points and returns its length. The length
// comes from the curves themselves, while positions are later found by summing the sampled pieces.
double CRudevUvedTool::SelectionPolyline(std::vector<FPOINT>& points, bool dedupe) {
  points.clear();
  std::vector<BEZ> segments;
  double rotation = m_Selection.empty() ? 0.0 : m_Selection.front()->rotation_angle;
  CalcBezierPathFromModules(segments, m_Selection, rotation, false);
  double length = 0;
  FPOINT samples[kSegmentSteps + 1];
  for (const BEZ& segment : segments) {
    segment.Flatten(kSegmentSteps, samples);
    // Successive segments share an end point. With dedupe, repeated points are dropped as they
    // come; without it, each segment leaves out its last sample, where the next one begins.
    if (dedupe) {
      for (const FPOINT& p : samples)
        if (points.empty() || !(p.x == points.back().x && p.y == points.back().y))
          points.push_back(p);
    } else {
      points.insert(points.end(), samples, samples + kSegmentSteps);
    }
    length += segment.Length(0);
  }
  return length;
}

// Puts a module on the polyline at the given distance and turns it along the path. If the path is
// too short, neither the module nor alt is touched. The caller passes the same alt for a whole
// section, so rotations of 45 degrees change sign from one module to the next.
void CRudevUvedTool::PlaceAtDistance(CLEDModule* module, const std::vector<FPOINT>& points,
                                     double distance, double& alt, bool onGuide) {
  FPOINT point;
  double direction = 0;
  if (!module || !FindPointAtDistance(points, distance, point, direction)) return;
  // With onGuide, a module that belongs to a guide path moves only to a node of that same path,
  // less than a module's width away. Otherwise it keeps its place but still takes the new
  // direction.
  bool move = !onGuide || module->inline_ordinal == 0;
  if (!move && !OrigClearanceInline.empty()) {
    const MagNode node = FindNearestNode(OrigClearanceInline, point);
    if (node.inlineOrd == module->inline_ordinal &&
        point.DistanceTo(FPOINT(node.x, node.y)) < m_Module.Width) {
      point = FPOINT(node.x, node.y);
      move = true;
    }
  }
  if (move) {
    module->x = point.x;
    module->y = point.y;
  }
  module->forward_angle = direction;
  // The default rotation comes first, so that the alternating one below can override it.
  module->ApplyDefaultRotation(0);
  if (IsRot45(alt)) {
    alt = alt < 0 ? kRot45 : -kRot45;
    module->rotation_angle = alt;
  }
  module->UpdateGeometry(LetterScale());
}

// Has the run's rotations alternated again from the first selected module on, once more than 40
// percent of the selection is flipped.
void CRudevUvedTool::CheckAlternation() {
  if (m_Selection.empty()) return;
  std::size_t flipped = 0;
  for (const CLEDModule* m : m_Selection) flipped += m->HasFlags(LED_MOD_FLIPPED) ? 1 : 0;
  // Whole numbers avoid rounding: of 10 modules, 4 flipped give 40 <= 40 and nothing happens,
  // while 5 go on.
  if (flipped * 10 <= m_Selection.size() * 4) return;
  CLEDRun* run = CLEDModule::GetRun(m_Selection.front());
  if (run) AltRotations(run, run->IndexOfModule(m_Selection.front()));
}

// Adds one module at the front of the selection and spreads the others along the old path. The
// copy takes the first module's place, the last module stays, and those between move to multiples
// of the new spacing.
void CRudevUvedTool::InsertModuleIntoSelection(bool withUndo) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::InsertModuleIntoSelection", __LINE__, "");
  const std::size_t n = m_Selection.size();
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (n == 0 || !runs) return;
  CLEDModule* first = m_Selection.front();
  CLEDRun* run = runs->FindRunOf(first);
  if (!run) {
    AppMessageBox(kNotInAnyRun, nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  std::vector<FPOINT> points;
  // One more module makes n gaps out of n - 1: five modules over a length of 40 go from a spacing
  // of 10 to 8.
  const double spacing = SelectionPolyline(points, true) / static_cast<double>(n);
  // No room for one more module.
  if (first->rotation_angle == 0 && first->Length + 0.3 > spacing) return;
  std::unique_ptr<CActionGroupScope> group;
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (withUndo) {
    group = std::make_unique<CActionGroupScope>("Insert Module", __LINE__, kSourceFile);
    action =
        std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Insert Module", 0);
  }
  CLEDModule copy(*first);
  // The copy gets the opposite rotation, so the old first module, placed next, returns to the
  // rotation it had and the alternation is unbroken.
  if (IsRot45(first->rotation_angle)) copy.rotation_angle = -first->rotation_angle;
  CLEDModule* inserted = run->InsertModuleCopy(run->IndexOfModule(first), copy);
  if (!inserted) return;
  inserted->UpdateGeometry(LetterScale());
  // The copy now leads the section and carries any start flag, so the old first module must give
  // it up.
  first->ClearFlags(LED_MOD_START);
  m_Selection.insert(m_Selection.begin(), inserted);
  double alt = inserted->rotation_angle;
  for (std::size_t i = 1; i < n; ++i)
    PlaceAtDistance(m_Selection[i], points, spacing * static_cast<double>(i), alt);
  if (action) action.release()->Commit();
}

// Removes the second module of the selection and spreads the rest along the old path. Both ends
// stay in place, so two modules or fewer are left alone.
void CRudevUvedTool::ShrinkSelection() {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::ShrinkSelection", __LINE__, "");
  const std::size_t n = m_Selection.size();
  CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr;
  if (n == 0 || !runs) {
    Repaint();
    return;
  }
  CLEDModule* first = m_Selection.front();
  if (!runs->FindRunOf(first)) {
    AppMessageBox(kNotInAnyRun, nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  std::vector<FPOINT> points;
  const double length = SelectionPolyline(points, false);
  if (n > 2) {
    // With one module gone there are n - 2 gaps: five modules over a length of 40 become four,
    // 13.33 apart.
    const double spacing = length / static_cast<double>(n - 2);
    auto action =
        std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Shrink Selection", 0);
    CLEDModule* second = m_Selection[1];
    // The selection, the current module and the hover state drop their pointers before the module
    // is destroyed below.
    m_Selection.erase(m_Selection.begin() + 1);
    if (m_pCurModule == second) m_pCurModule = nullptr;
    ForgetHoverModules();
    runs->RemoveModule(second).reset();
    double alt = first->rotation_angle;
    // The selection now holds n - 1 modules, so the loop stops short of the last one. For n = 3
    // only the two ends remain and nothing is moved.
    for (std::size_t i = 1; i + 2 < n; ++i)
      PlaceAtDistance(m_Selection[i], points, spacing * static_cast<double>(i), alt, true);
    action.release()->Commit();
    m_SelectionAux.clear();
  }
  Repaint();
}

// Spaces the selected modules evenly along the path through them, without adding or removing any.
// Centring ends with this call too, and its action then falls inside the caller's group.
void CRudevUvedTool::MakeUniformSelection(bool withUndo) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::MakeUniformSelection", __LINE__, "");
  const std::size_t n = m_Selection.size();
  if (n == 0 || !m_pLetter) return;
  std::vector<FPOINT> points;
  const double length = SelectionPolyline(points, false);
  if (n <= 2) return;
  // n modules leave n - 1 gaps: five over a length of 40 are set 10 apart, and only the middle
  // three move.
  const double spacing = length / static_cast<double>(n - 1);
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> action;
  if (withUndo)
    action =
        std::make_unique<CReplaceModulesActionPF_DiskBased>(this, m_pLetter, "Uniform Spacing", 0);
  double alt = m_Selection.front()->rotation_angle;
  for (std::size_t i = 1; i + 1 < n; ++i)
    PlaceAtDistance(m_Selection[i], points, spacing * static_cast<double>(i), alt);
  if (action) action.release()->Commit();
}

// Checks each pair of neighbours and stops at the first one out of reach. A list of one module or
// none has no pairs and gives true.
bool CRudevUvedTool::AreNeighboursInReach(const std::vector<CLEDModule*>& modules, float factor) {
  for (std::size_t i = 0; i + 1 < modules.size(); ++i)
    if (!IsModulePairInReach(modules[i], modules[i + 1], factor)) return false;
  return true;
}
