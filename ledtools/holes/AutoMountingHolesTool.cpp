// CAutoMountingHolesTool: the planned holes, their rows, the mouse and
// keys of the tool, its drawing and the graphics it leaves in the layout.
#include "ledtools/holes/AutoMountingHolesTool.h"

#include <algorithm>
#include <cmath>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/WindowHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "editor/tools/ToolSwitch.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/MeasureLabel.h"
#include "ledtools/holes/MountingHoleGraphics.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/Cursors.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Set by Create. OnDestroy and the destructor clear it only while it still points at their own
// instance, so a tool that ends late cannot wipe out its successor.
CAutoMountingHolesTool* g_currentTool = nullptr;

constexpr const char* kSource = "AutoMountingHolesTool.cpp";
constexpr const char* kAddHolesStep = "Add Holes";
constexpr unsigned kTextSelectFirst = 50147;  // "Select a graphic or group first."
constexpr unsigned kTextSelectGuide = 50035;  // "Please select a guideline ..."
constexpr int kHintTool = 50050;
constexpr unsigned kMeasureCursor = 31024;
constexpr unsigned kMoveCursor = 404;
// The two reaches are in window pixels and go through WindowToRealLength before use, so they stay
// the same on screen at every zoom.
constexpr float kHitPixels = 10;
constexpr float kGuideReachPixels = 100;
constexpr int kCircleSteps = 72;
constexpr double kChordDegrees = 5.0;
constexpr double kChordMinLength = 0.01;

bool ReadSwitch(const char* key, const char* fallback) {
  return CurrentSettingsStore && CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0;
}

// Without a store the fallback text itself is parsed, so "8" gives 8.
float ReadFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

void SetMoveCursor() {
  if (HCURSOR cursor = LoadResCursor(kMoveCursor)) SetCursor(cursor);
}

void SetMeasureCursor() {
  if (HCURSOR cursor = LoadResCursor(kMeasureCursor)) SetCursor(cursor);
}

// The macros read the coordinates as signed, so a position left of or above the window stays
// negative.
FPOINT PointOf(CGraphicsEditor& editor, LPARAM lParam) {
  return editor.WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// The first selected guide, or null.
Guideline* FindSelectedGuide(CPartEditor& editor) {
  return editor.FindGuideWithFlags(nullptr, kGuideSelected);
}

// The guide of any kind nearest to the height within 100 window pixels.
Guideline* FindGuideNear(CPartEditor& editor, const FPOINT& p) {
  // Only the height counts, not the distance along the guide. The test is strict: a guide exactly
  // at the reach is not taken, and of two equally near guides the first one met wins. With a reach
  // of 5 units and guides 4 and 2 units away, the second is chosen.
  const float reach = editor.WindowToRealLength(kGuideReachPixels);
  Guideline* best = nullptr;
  float distance = reach;
  void* position = nullptr;
  while (Guideline* guide = editor.GetNextGuide(position)) {
    const float d = std::fabs(guide->y - p.y);
    if (guide->IsHorizontal() && d < distance) {
      distance = d;
      best = guide;
    }
  }
  return best;
}

}  // namespace

CAutoMountingHolesTool* GetAutoMountingHolesTool() { return g_currentTool; }

CAutoMountingHolesTool::CAutoMountingHolesTool() = default;

CAutoMountingHolesTool::~CAutoMountingHolesTool() {
  if (g_currentTool == this) g_currentTool = nullptr;
}

// Reads the switches and collects the parts but plans nothing. m_Inlines stays empty until
// BuildInlines runs, and until then InlineBounds is inverted, so RecalcAllRows finds no row to
// fill.
void CAutoMountingHolesTool::Create(CLayoutEditor* editor, CBaseGraphic* graphic) {
  CFuncTrace trace("CAutoMountingHolesTool::Create", "");
  g_currentTool = this;
  m_HitIndex = -1;
  m_AlignLeft = ReadSwitch("AMHAlignLeft", "1");
  m_AlignCenter = ReadSwitch("AMHAlignCenter", "1");
  m_AlignRight = ReadSwitch("AMHAlignRight", "1");
  m_Distribute = ReadSwitch("AMHDistributeMode", "0");
  m_Crosses = ReadSwitch("AMHCrosses", "0");
  m_MaxSpacing = ReadFloat("AMHMaxSpacing", "8");
  m_pLayout = editor;
  m_MeasureState = 0;
  m_MeasureStart = m_MeasureEnd = FPOINT(0, 0);
  SetGraphic(graphic);
  // The pointers are borrowed from the layout, so the parts must still exist whenever BuildInlines
  // or SelectionBounds runs.
  m_SelectedParts.clear();
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(graphic, position))
    if (CGraphic* part = CBaseGraphic::GetAsPartSafe(member)) m_SelectedParts.push_back(part);
  m_ToolId = kAutoMountingHolesToolId;
  // The selection's handles would hide the rows; the bar stays while the
  // user picks guides.
  CPartEditor::SetPropBarSwitchLock(true);
  Globals.LockPropBars = 1;
  if (m_pLayout) {
    m_pLayout->ShowHint(kHintTool);
    m_pLayout->DBUpdate(kRedrawAll, nullptr);
  }
}

HACCEL CAutoMountingHolesTool::ToolAccelTableHandle() const {
  // Loaded at the first call and kept for all later ones.
  static HACCEL table = LoadResAccelerators(kAutoMountingHolesAccelTable);
  return table;
}

// Releases both property-bar locks taken in Create; if either stayed set, the bar would remain
// locked after the tool is gone. The last redraw removes the planned holes from the view.
void CAutoMountingHolesTool::OnDestroy() {
  CPartEditor::SetPropBarSwitchLock(false);
  Globals.LockPropBars = 0;
  if (g_currentTool == this) g_currentTool = nullptr;
  CEditTool::OnDestroy();
  if (m_pLayout) m_pLayout->DBUpdate(kRedrawAll, nullptr);
}

void CAutoMountingHolesTool::Cancel() {
  if (m_pLayout) m_pLayout->ResetEditTool(false);
}

void CAutoMountingHolesTool::Redraw() {
  if (m_pLayout) m_pLayout->DBUpdate(kRedrawAll, nullptr);
}

HoleRowRules CAutoMountingHolesTool::Rules() const {
  HoleRowRules rules;
  rules.alignLeft = m_AlignLeft != 0;
  rules.alignCenter = m_AlignCenter != 0;
  rules.alignRight = m_AlignRight != 0;
  rules.distribute = m_Distribute != 0;
  rules.maxSpacing = m_MaxSpacing;
  return rules;
}

// Writes the same keys that Create reads, so the next tool starts with the present switches and
// spacing.
void CAutoMountingHolesTool::SaveSettings() const {
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetInt("AMHCrosses", m_Crosses);
  CurrentSettingsStore->SetInt("AMHAlignLeft", m_AlignLeft);
  CurrentSettingsStore->SetInt("AMHAlignCenter", m_AlignCenter);
  CurrentSettingsStore->SetInt("AMHAlignRight", m_AlignRight);
  CurrentSettingsStore->SetInt("AMHDistributeMode", m_Distribute);
  CurrentSettingsStore->SetFloat("AMHMaxSpacing", m_MaxSpacing);
}

// ---- Planning.

FRECT CAutoMountingHolesTool::SelectionBounds() const {
  // An inverted rectangle is the empty start of a union: the first part sets the bounds and the
  // others widen them. With no parts the result stays inverted, which a caller has to test for.
  FRECT bounds = FRECT::Inverted();
  for (CGraphic* part : m_SelectedParts) bounds.Union(part->GetRotatedBounds());
  return bounds;
}

FRECT CAutoMountingHolesTool::InlineBounds() const {
  FRECT bounds = FRECT::Inverted();
  for (const auto& copy : m_Inlines) bounds.Union(copy->GetRotatedBounds());
  return bounds;
}

// Rebuilds three views of the same inset letters, which must stay in step: the copies give the
// bounds, the segments give the row crossings and the loops are what OnPaint draws. The planned
// holes are left as they are, so the rows have to be placed again afterwards to fit a new
// distance.
void CAutoMountingHolesTool::BuildInlines(float d) {
  m_Inlines.clear();
  m_InlineSegments.clear();
  m_InlineLoops.clear();
  for (CGraphic* part : m_SelectedParts) {
    // The inset is made on a copy, so the selected part keeps its own outline.
    auto copy = std::make_unique<CGraphic>(*part, 0);
    copy->ReplaceBeziersWithArcs(false, 0);
    // The distance comes in layout units while the outline is in the part's local ones, hence the
    // conversion. The minus sign turns a positive d into an inset.
    copy->OffsetOutline(-copy->LayoutToLocalDistance(d), 0, -1, 1, 0, nullptr, 0);
    // The crossings and the drawing work on a chord copy in layout units.
    CGraphic flat(*copy, 0);
    flat.NormalizePart(NZ_ORIGINZERO, false);
    flat.ToChords(kChordDegrees, 0, kChordMinLength, 0);
    if (flat.Vecs) {
      flat.Vecs->ToSAVECVector(&m_InlineSegments);
      std::vector<FPOINT> loop;
      // A start vector ends the loop gathered so far and opens the next. The last loop has no
      // start after it and is stored once the walk is over. For start, a, b, start, c this gives
      // two loops, of three points and of two; a loop with a single point has nothing to draw and
      // is dropped.
      for (VEC* v = flat.Vecs->GetFirst(); v; v = flat.Vecs->GetNext(v)) {
        if (v->IsStart() && loop.size() > 1) m_InlineLoops.push_back(loop);
        if (v->IsStart()) loop.clear();
        loop.push_back(v->end);
      }
      if (loop.size() > 1) m_InlineLoops.push_back(loop);
    }
    m_Inlines.push_back(std::move(copy));
  }
}

void CAutoMountingHolesTool::RecalcAllRows(float maxSpacing) {
  m_MaxSpacing = maxSpacing;
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("AMHMaxSpacing", m_MaxSpacing);
    CurrentSettingsStore->SetInt("AMHCrosses", m_Crosses);
  }
  const FRECT bounds = InlineBounds();
  // The whole plan goes, including holes the user added by click or dragged into place.
  m_Holes.clear();
  if (!m_pLayout) return;
  // The rows are gathered first, so the walk over the guides is finished before PlaceRowHoles
  // redraws or touches the layout. The height test includes both ends: for inlines from 0 to 10, a
  // guide at 10 is used and one at 10.5 is not.
  std::vector<const Guideline*> rows;
  void* position = nullptr;
  while (const Guideline* guide = m_pLayout->GetNextGuide(position))
    if ((guide->flags & kGuideHoleRow) && bounds.bottom <= guide->y && guide->y <= bounds.top)
      rows.push_back(guide);
  for (const Guideline* guide : rows) PlaceRowHoles(guide);
}

void CAutoMountingHolesTool::PlaceRowHoles(const Guideline* guide) {
  if (!guide) {
    Redraw();
    return;
  }
  const float y = guide->y;
  const FRECT bounds = InlineBounds();
  // The row's old holes go (with any graphics a previous run left at that
  // height); the others take the current preset.
  std::vector<AutoMountingHole> kept;
  bool dropped = false;
  for (AutoMountingHole hole : m_Holes) {
    // Heights are compared exactly, without a tolerance. For a row at 12, a hole at 12 is dropped,
    // while one that was dragged with Ctrl to 12.5 no longer belongs to the row and is kept.
    if (hole.position.y == y) {
      dropped = true;
      continue;
    }
    hole.size = m_Preset.size;
    hole.flags |= kRowHole;
    kept.push_back(hole);
  }
  m_Holes = std::move(kept);
  if (dropped) DeleteHoleGraphicsAt(y);
  // Without inlines there is nothing to cross, so the row ends up empty.
  if (bounds.IsInverted()) {
    Redraw();
    return;
  }
  const std::vector<FPOINT> crossings =
      RowCrossings(m_InlineSegments, y, bounds.left, bounds.right);
  PlanRowHoles(crossings, Rules(), m_Preset.size, m_Holes);
  Redraw();
}

// Works on the plan alone: unlike PlaceRowHoles it deletes no graphics, leaves the holes' flags as
// they are and does not redraw, so the caller has to.
void CAutoMountingHolesTool::RemoveRowHoles(float y) {
  std::vector<AutoMountingHole> kept;
  for (AutoMountingHole hole : m_Holes) {
    if (hole.position.y == y) continue;
    hole.size = m_Preset.size;
    kept.push_back(hole);
  }
  m_Holes = std::move(kept);
}

void CAutoMountingHolesTool::DeleteHoleGraphicsAt(float y) {
  if (!m_pLayout) return;
  // Collected first and deleted afterwards, because deleting during the walk could invalidate the
  // position it continues from.
  std::vector<CGraphic*> doomed;
  void* position = nullptr;
  while (CGraphic* graphic = m_pLayout->GetNextGraphic(position)) {
    std::string layer;
    if (graphic->Org.y == y && graphic->GetLayerName(layer) == kMountingHolesLayer)
      doomed.push_back(graphic);
  }
  for (CGraphic* graphic : doomed) m_pLayout->DeletePart(graphic, true, true, false, false);
}

// The best distance starts at r and must be beaten, so a hole exactly r away is not hit and the
// earlier of two equally near holes wins. With r = 10 and holes 6 and 4 away, the second index is
// returned. The index is valid only until m_Holes changes.
int CAutoMountingHolesTool::FindHoleAt(const FPOINT& p, float r) const {
  int best = -1;
  double nearest = r;
  for (std::size_t i = 0; i < m_Holes.size(); ++i) {
    const double d = m_Holes[i].position.DistanceTo(p);
    if (d < nearest) {
      nearest = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Takes half the preset size, but at least the pixel reach, so small holes can still be grabbed
// when zoomed out. With a preset size of 4 and a reach worth 3 units the radius is 3; zoomed in
// until the reach is worth 1, it is 2.
float CAutoMountingHolesTool::HitRadius() const {
  const float pixels = m_pLayout ? m_pLayout->WindowToRealLength(kHitPixels) : 0;
  return std::max(m_Preset.size / 2, pixels);
}

void CAutoMountingHolesTool::AddHolesAndExit(const std::string& holeLayer,
                                             const std::string& crossLayer) {
  if (!m_pLayout) return;
  {
    // The step is named after the bar's button.
    CActionGroupScope group(kAddHolesStep, __LINE__, kSource);
    group.DropIfEmpty();
    for (const AutoMountingHole& hole : m_Holes) {
      AddHoleGraphic(*m_pLayout, hole.position.x, hole.position.y, hole.size, holeLayer, m_Preset);
      if (m_Crosses)
        AddCrossGraphic(*m_pLayout, hole.position.x, hole.position.y, hole.size, crossLayer,
                        m_Preset);
    }
    // The row mark is taken off all guides, so the rows of this run do not take part in the next
    // one.
    void* position = nullptr;
    while (Guideline* guide = m_pLayout->GetNextGuide(position)) guide->flags &= ~kGuideHoleRow;
    group.Stop(__LINE__, kSource, false);
  }
  // The plan has become graphics. Emptying it here keeps the holes from being drawn twice, or
  // added again by a second call before the tool is left.
  m_Holes.clear();
  m_pLayout->PostLayoutToolCommand();
}

// ---- Mouse and keys.

LRESULT CAutoMountingHolesTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!m_pLayout) return 1;
  const FPOINT p = PointOf(*m_pLayout, lParam);
  const bool shift = (keys & MK_SHIFT) != 0;
  const bool ctrl = (keys & MK_CONTROL) != 0;
  const bool alt = IsAltKeyDown();
  const int hit = FindHoleAt(p, HitRadius());
  // Measuring comes before editing: while it is on, a press neither adds, drags nor removes a
  // hole. A press on a hole starts the line at the hole's centre, which allows exact distances
  // between holes.
  if (m_MeasureState != 0) {
    m_MeasureState = 2;
    m_MeasureStart = m_MeasureEnd = hit >= 0 ? m_Holes[static_cast<std::size_t>(hit)].position : p;
    m_HitIndex = -1;
    Redraw();
    return 0;
  }
  // On empty ground Ctrl is tested before Alt, so with both held the hole goes on a guide, and
  // with no guide in reach nothing is added. The anchor starts equal to the position.
  if (hit < 0) {
    AutoMountingHole hole;
    hole.size = m_Preset.size;
    if (ctrl) {
      Guideline* guide = FindGuideNear(*m_pLayout, p);
      if (!guide) return 1;
      hole.position = hole.anchor = FPOINT(p.x, guide->y);
    } else if (alt) {
      hole.position = hole.anchor = p;
    } else {
      return 1;
    }
    m_Holes.push_back(hole);
    Redraw();
    return 0;
  }
  // Erasing moves the later holes down by one, so an index kept from before could name a different
  // hole; it is reset.
  if (shift && alt) {
    m_Holes.erase(m_Holes.begin() + hit);
    m_HitIndex = -1;
  } else {
    m_HitIndex = hit;
  }
  Redraw();
  return 0;
}

LRESULT CAutoMountingHolesTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!m_pLayout) return 1;
  // Kept on every move, also when nothing is dragged, because ToggleMeasure takes its starting
  // point from here.
  m_Cursor = PointOf(*m_pLayout, lParam);
  m_pLayout->ShowHint(kHintTool);
  if (m_MeasureState != 0) {
    if (m_MeasureState == 2) m_MeasureEnd = m_Cursor;
    SetMeasureCursor();
    Redraw();
    return 0;
  }
  SetMoveCursor();
  // The plan can shrink during a drag, for example through the D key, so the index is checked
  // against the current size too.
  if (m_HitIndex < 0 || m_HitIndex >= static_cast<int>(m_Holes.size())) return 1;
  AutoMountingHole& hole = m_Holes[static_cast<std::size_t>(m_HitIndex)];
  // The anchor does not move with the hole. A row hole anchored at height 12 and pulled to 15 with
  // Ctrl drops back to 12 at the next move without Ctrl; sideways it follows the pointer either
  // way.
  if ((keys & MK_CONTROL) || !(hole.flags & kRowHole))
    hole.position = m_Cursor;
  else
    hole.position = FPOINT(m_Cursor.x, hole.anchor.y);
  Redraw();
  return 0;
}

LRESULT CAutoMountingHolesTool::OnLButtonUp(WPARAM, LPARAM) {
  // Letting go returns to the armed state and leaves both end points alone, so the measured line
  // stays visible until the next press or until measuring is switched off.
  if (m_MeasureState != 0) {
    m_MeasureState = 1;
    Redraw();
    return 0;
  }
  if (m_HitIndex < 0) return 1;
  m_HitIndex = -1;
  return 0;
}

// Goes from off to armed, and from armed or dragging to off. Both end points are put on the
// pointer when it is armed, so that the previous line does not reappear.
void CAutoMountingHolesTool::ToggleMeasure() {
  if (m_MeasureState != 0) {
    m_MeasureState = 0;
    SetMoveCursor();
  } else {
    m_MeasureState = 1;
    SetMeasureCursor();
    m_MeasureStart = m_MeasureEnd = m_Cursor;
  }
  Redraw();
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CAutoMountingHolesTool::OnCommand",
     {kAutoHolesMeasureCommand},
     &RunToolCommandHook<CAutoMountingHolesTool>});
}  // namespace

LRESULT CAutoMountingHolesTool::OnCommand(WPARAM id, LPARAM lParam) {
  // The high word tells a menu choice from an accelerator key, so only the low word is compared.
  if (LOWORD(id) == kAutoHolesMeasureCommand) {
    CActivityLog::Global().LogCommand(FormatTemp("C> %s", "IDM_RUDEVUVED_MEASURE"));
    ToggleMeasure();
    return 0;
  }
  return CEditTool::OnCommand(id, lParam);
}

LRESULT CAutoMountingHolesTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_CHAR brings the translated character, which changes with Shift and Caps Lock; that is why
  // both cases of each letter are listed.
  if (message != WM_CHAR) return CEditTool::WindowProc(message, wParam, lParam);
  switch (wParam) {
    case 'A':
    case 'a':
      ToggleMeasure();
      return 0;
    case 'D':
    case 'd': {
      Guideline* guide = m_pLayout ? FindSelectedGuide(*m_pLayout) : nullptr;
      if (!guide) {
        AppMessageBox(TranslateText(GetResString(kTextSelectGuide)), nullptr, MB_OK);
        return 0;
      }
      // Holes are matched by height alone, so the guide need not be marked as a hole row. If it
      // is, it keeps the mark, and the next RecalcAllRows fills the row again.
      RemoveRowHoles(guide->y);
      Redraw();
      return 0;
    }
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

// ---- Drawing.

void CAutoMountingHolesTool::OnPaint() {
  if (!m_pLayout) return;
  CRealWnd& view = *m_pLayout;
  for (const std::vector<FPOINT>& loop : m_InlineLoops)
    view.DrawPolyline(loop.data(), static_cast<int>(loop.size()), false);
  for (const AutoMountingHole& hole : m_Holes) {
    const float r = hole.size / 2;
    std::vector<FPOINT> circle;
    // The loop includes the last step: 73 points at 5 degrees apart, where the last falls on the
    // first and closes the circle.
    for (int i = 0; i <= kCircleSteps; ++i) {
      const double a = 2 * 3.14159265358979323846 * i / kCircleSteps;
      circle.emplace_back(hole.position.x + r * static_cast<float>(std::cos(a)),
                          hole.position.y + r * static_cast<float>(std::sin(a)));
    }
    view.DrawPolyline(circle.data(), static_cast<int>(circle.size()), false);
    if (m_Crosses) {
      view.DrawLine(FPOINT(hole.position.x - r, hole.position.y),
                    FPOINT(hole.position.x + r, hole.position.y));
      view.DrawLine(FPOINT(hole.position.x, hole.position.y - r),
                    FPOINT(hole.position.x, hole.position.y + r));
    }
  }
  // Drawn last, so that the line and its label lie over the holes.
  if (m_MeasureState != 0) DrawMeasure();
}

void CAutoMountingHolesTool::DrawMeasure() {
  if (m_pLayout) DrawMeasureLabel(*m_pLayout, m_MeasureStart, m_MeasureEnd);
}

// ---- Starting.

LRESULT CreateAutoMountingHolesTool(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    // Any other kind of editor gives null here, and no tool is made.
    auto* layout = dynamic_cast<CLayoutEditor*>(editor);
    if (!layout) return 0;
    auto* made = new CAutoMountingHolesTool();
    made->Init(editor);
    made->Create(layout, reinterpret_cast<CBaseGraphic*>(lParam));
    // The tool has two base classes, and the address can differ between them, so the pointer is
    // cast to CEditTool before it travels as a plain integer.
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  if (!tool) return 0;
  return DispatchToTool<CAutoMountingHolesTool>(tool, message, wParam, lParam);
}

void StartAutoMountingHolesTool(CLayoutEditor& editor) {
  CBaseGraphic* graphic = editor.GetCurrentObject();
  if (!graphic) {
    AppMessageBox(TranslateText(GetResString(kTextSelectFirst)), nullptr,
                  MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The graphic is passed as a CBaseGraphic pointer in lParam, exactly the type the factory casts
  // it back to; the two must change together.
  CEditTool* tool =
      SwitchEditTool(editor, &CreateAutoMountingHolesTool, 0, reinterpret_cast<LPARAM>(graphic));
  // The bar picks the running tool up when the frame shows it.
  if (dynamic_cast<CAutoMountingHolesTool*>(tool))
    editor.ActivatePropBar(kAutoMountingHolesBarId, 1, false);
  editor.DBUpdate(kRedrawAll, nullptr);
}
