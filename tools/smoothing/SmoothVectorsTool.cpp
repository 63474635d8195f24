// The smooth vectors tool.
#include "tools/smoothing/SmoothVectorsTool.h"

#include <algorithm>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/PartIteration.h"
#include "graphics/smoothing/SmoothVectors.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/RecreateWithBeziers.h"
#include "tools/ScopedToolSetting.h"
#include "tools/cutting/ToolSettings.h"
#include "ui/propbars/smoothing/SmoothVectorsPropBar.h"

namespace {

constexpr const char* kSource = "SmoothVectorsTool";
constexpr const char* kGroupName = "Smooth Vectors";
constexpr int kToolMode = 51;
constexpr int kCursorArrow = 22;
constexpr double kCloseDistance = 10.0;
constexpr UINT kEnChange = 0x300;
constexpr COLORREF kReferenceColour = RGB(0, 175, 0);
constexpr COLORREF kPreviewColour = RGB(0, 200, 0);
constexpr float kReferenceWidth = 0.001f;
constexpr double kBezierPieces = 0.05;

// Set by the tool's Init and reset by OnDestroy or the destructor, in both cases only while it
// still names that tool, so a late destruction cannot wipe out the entry of a tool started since.
CSmoothVectorsTool* g_smoothTool = nullptr;

}  // namespace

CSmoothVectorsTool* GetSmoothVectorsTool() { return g_smoothTool; }

CSmoothVectorsTool::~CSmoothVectorsTool() {
  reference.Clear();
  preview.Clear();
  if (g_smoothTool == this) g_smoothTool = nullptr;
}

// Loads the fields in an order that matters: the settings come before the property bar is
// attached, so that the bar finds the final values in the tool. The preview copies made here are
// unprocessed; the smoothing steps first run on them with the next Recalc. linesToArcs comes from
// the argument alone and is not read from the settings.
void CSmoothVectorsTool::Init(CPartEditor* editor, int argument, CBaseGraphic* current) {
  m_pParts = editor;
  graphic = current;
  m_ToolId = kToolMode;
  if (argument == 1) linesToArcs = 1;
  g_smoothTool = this;
  reference.MakeCopies(graphic);
  // Hides the graphic while the copies stand in for it. Process, Cancel and OnDestroy each call
  // ClearNoDraw to undo this, so a new way of ending the tool must do so too.
  if (graphic) graphic->SetNoDraw(0);
  reference.ClearFill();
  reference.SetStrokeColor(kReferenceColour);
  reference.SetStrokeWidth(kReferenceWidth);
  ltaTolerance = ToolSettingFloat("m_nLTATolerance", "6");
  maxDeviation = ToolSettingFloat("m_nLTAMaxDev", ".001");
  smoothTolerance = ToolSettingFloat("m_nSmoothVectorsTolerance", "6");
  // The minimum length is read only in the diagnostic mode.
  minLength = IsDeveloperMode() ? ToolSettingFloat("m_nSVMinLength", ".1") : 0;
  showOrigNodes = ToolSettingInt("m_bShowOrigNodes", "0");
  linesToBeziers = ToolSettingInt("m_bDoLinesToBeziers", "0");
  alternative = ToolSettingInt("m_bSVAlt", "1");
  closeLoops = ToolSettingInt("m_bOptClose", "1");
  reorderLoops = ToolSettingInt("m_bOptReorder", "1");
  MakePreviewCopies();
  m_HelpTopic = "c/IDH_SMOOTHVECTORS";
  m_hCursor = LoadResCursor(kCursorArrow);
  m_PropBarId = kSmoothVectorsBarId;
  if (editor) editor->ActivatePropBar(kSmoothVectorsBarId, 1, false);
  if (CSmoothVectorsPropBar* bar = GetSmoothVectorsPropBar()) {
    bar->SetTool(this, true);
    bar->OnInitialUpdate();
  }
}

// Unlike the reference copies, which get a hairline width, these keep the stroke width of the
// graphic.
void CSmoothVectorsTool::MakePreviewCopies() {
  preview.MakeCopies(graphic);
  preview.ClearFill();
  preview.SetStrokeColor(kPreviewColour);
}

// Reworks the part's vectors in place, so a second run would start from the result of the first.
// Beziers are turned into arcs before the later steps, and loops are reordered only when closing
// them is on as well. With both conversions on, Lines To Beziers wins: its branch returns before
// the arc fitting and the tangency pass.
void CSmoothVectorsTool::ProcessPart(CGraphic* part) {
  if (!part || !part->Vecs) return;
  part->ReplaceBeziersWithArcs(false, 0);
  if (closeLoops) {
    part->CloseLoopGaps(kCloseDistance);
    if (reorderLoops) part->ReorderLoops(0, 0);
  }
  // The deviation is divided by the scale below to bring it into the part's own units: 0.001 at
  // scale 2 becomes 0.0005. A scale of 0 is taken as 1 to avoid dividing by zero.
  const float scale = part->scale != 0 ? part->scale : 1.0f;
  double m = minLength != 0 ? part->UnscaleLength(minLength) : 0;
  // Caps the converted minimum length: 0.8 is passed on as 0.5, while 0 stays 0.
  m = std::min(m, 0.5);
  if (linesToBeziers) {
    part->Vecs->SubdivideLines(kBezierPieces, false, 100000);
    // The rebuild selects the graphic it works on; a preview copy must not
    // stay the editor's current object (it is freed with the next preview).
    CBaseGraphic* selected = m_pParts ? m_pParts->GetCurrentObject() : nullptr;
    RecreateWithBeziers(part, maxDeviation, false, false, nullptr, true);
    if (m_pParts && m_pParts->GetCurrentObject() != selected)
      m_pParts->SimpleSelectGraphic(selected);
    return;
  }
  if (linesToArcs) {
    // The height is taken before ChordCurves changes the vectors, and both limits for LinesToArcs
    // grow with it. A height of 200 with a tolerance of 6 gives 200 * 6 * 0.0001 = 0.12 for the
    // first and 200 * 0.1 = 20 for the second.
    const double h = part->Vecs->GetBounds().Height();
    part->Vecs->ChordCurves(0.5, 64, 0, 0, false);
    part->Vecs->LinesToArcs(static_cast<float>(h * ltaTolerance * 0.0001),
                            static_cast<float>(h * 0.1), maxDeviation / scale, nullptr, true);
  }
  // Reached with or without the arc fitting above, so this pass is the one step that follows
  // whenever Lines To Beziers is off.
  ForceTangencyOnGraphic(part, 0, false, 0, smoothTolerance, maxDeviation / scale, m, 2, 0.5);
}

// Runs ProcessPart over the graphic's parts or over the preview copies. The shared
// Globals.MaxDeviation holds the tool's deviation only for the length of the call.
void CSmoothVectorsTool::Recalc(bool apply, bool draw) {
  TraceMsg("Recalc(%f)", static_cast<double>(smoothTolerance));
  const double keptDeviation = Globals.MaxDeviation;
  Globals.MaxDeviation = maxDeviation;
  // The destructor puts the old deviation back on every way out, the early return for a zero
  // tolerance included.
  struct Restore {
    double value;
    ~Restore() { Globals.MaxDeviation = static_cast<float>(value); }
  } restore{keptDeviation};
  if (smoothTolerance == 0) {
    AppMessageBeep(MB_OK);
    return;
  }
  // The steps change the copies in place, so each preview starts again from the untouched graphic;
  // otherwise successive previews would pile up.
  if (!apply && preview.Count() > 0) MakePreviewCopies();
  // The tolerance is in degrees and the limits are in radians. A tolerance of 6 gives about 0.1047
  // allowed and, at one and a half times that, 0.1571 to correct; the trace lines below turn them
  // back into 6 and 9.
  const double allowed = smoothTolerance / kRadToDeg;
  const double toCorrect = 1.5 * allowed;
  SetTangencyLimitsInMemory(allowed, toCorrect);
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("nMaxTanAllowed", allowed);
    CurrentSettingsStore->SetFloat("nMaxTanToCorrect", toCorrect);
  }
  TraceMsg("m_nSmoothVectorsTolerance = %f", static_cast<double>(smoothTolerance));
  TraceMsg("nMaxTanToCorrect = %f", toCorrect * kRadToDeg);
  TraceMsg("nMaxTanAllowed = %f", allowed * kRadToDeg);
  {
    // The inner braces end the busy scope before the copies are drawn.
    CBusyScope busy;
    if (apply) {
      if (graphic) graphic->RefreshGroup();
      void* position = nullptr;
      while (CBaseGraphic* member = GetNextPart(graphic, position)) {
        CGraphic* part = member->GetAsPart();
        if (!part) continue;
        // Made before ProcessPart so that it holds the part as it was, and committed after. Each
        // part gets its own action; the group opened in Process joins them into one undo step.
        auto* action = new COVDeepAction(kGroupName, part, false, 0, __LINE__, kSource);
        ProcessPart(part);
        action->Commit();
        part->FlagRegen(0, 0, 0, 0);
        part->Update(0, 0);
      }
    } else {
      for (CGraphic* copy : preview.All()) ProcessPart(copy);
    }
  }
  if (!apply && draw) DrawCopies(true);
}

// Draws the reference first and the preview after it, so the new outline lies on top where the two
// meet. The original's nodes appear only on request, the preview's at every call.
void CSmoothVectorsTool::DrawCopies(bool update) {
  if (!m_pParts) return;
  if (update) {
    reference.Update();
    preview.Update();
  }
  // Both settings last until the function returns and so cover all the drawing below, but not the
  // Update calls above.
  CScopedToolSetting span("Globals.aChordAngleSpan", 1.5);
  CScopedToolSetting chords("Globals.BezChords", 32);
  reference.Refresh();
  if (showOrigNodes) reference.DrawNodeMarkers(PATCOPY);
  preview.Refresh();
  preview.DrawNodeMarkers(PATCOPY);
}

// The first redraw happens while the old preview copies still exist, the second once the reworked
// ones have replaced them. Recalc is told not to draw in between.
void CSmoothVectorsTool::RefreshPreview() {
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
  Recalc(false, false);
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
}

// Flag 2 leaves the tool running and records nothing. Otherwise the graphic is made visible before
// Recalc updates its parts, and the action group encloses the whole change.
int CSmoothVectorsTool::Process(UINT flags) {
  if (flags == 2) {
    Recalc(false, true);
    return 1;
  }
  StartActionGroup(kGroupName, __LINE__, kSource);
  if (graphic) graphic->ClearNoDraw(0);
  Recalc(true, false);
  // The lines below still read the tool's fields, so this command must not end the tool before
  // Process returns; it is posted, not carried out here.
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
  // The bar's values are kept only when the result is applied. linesToArcs is left out, as Init
  // takes it from the command's argument.
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("m_nSmoothVectorsTolerance", smoothTolerance);
    CurrentSettingsStore->SetFloat("m_nSVMinLength", minLength);
    CurrentSettingsStore->SetFloat("m_nLTATolerance", ltaTolerance);
    CurrentSettingsStore->SetFloat("m_nLTAMaxDev", maxDeviation);
    CurrentSettingsStore->SetInt("m_bShowOrigNodes", showOrigNodes);
    CurrentSettingsStore->SetInt("m_bSVAlt", alternative);
    CurrentSettingsStore->SetInt("m_bOptClose", closeLoops);
    CurrentSettingsStore->SetInt("m_bOptReorder", reorderLoops);
    CurrentSettingsStore->SetInt("m_bDoLinesToBeziers", linesToBeziers);
  }
  StopActionGroup(__LINE__, kSource);
  return 1;
}

// Nothing has to be rolled back, because previews work on copies; showing the graphic again is
// enough.
void CSmoothVectorsTool::Cancel() {
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
  if (graphic) graphic->ClearNoDraw(0);
  if (m_pParts) m_pParts->RecalcLayout(false, false);
}

LRESULT CSmoothVectorsTool::OnLButtonDblClk(WPARAM, LPARAM) {
  Process(0);
  return 0;
}

// Shows the graphic again even when the tool ends without Process or Cancel. The bar is released
// only if it still points at this tool.
void CSmoothVectorsTool::OnDestroy() {
  if (graphic) graphic->ClearNoDraw(0);
  if (CSmoothVectorsPropBar* bar = GetSmoothVectorsPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_smoothTool == this) g_smoothTool = nullptr;
  CEditTool::OnDestroy();
}

// Stores the value without recalculating the preview. A 0 is refused for the tolerances, as Recalc
// does nothing but beep at a zero smoothing tolerance, but is accepted as a minimum length, where
// it means no minimum.
LRESULT CSmoothVectorsTool::OnItemChanged(int id, UINT notification) {
  if (notification != kEnChange) return 1;
  CSmoothVectorsPropBar* bar = GetSmoothVectorsPropBar();
  if (!bar || !bar->FindItemControl(id)) return 1;
  const float v = bar->GetItemValue(id, -1e9f, 1e9f);
  switch (id) {
    case kSVSmoothTolerance:
      if (v != 0) smoothTolerance = v;
      break;
    case kSVLTATolerance:
      if (v != 0) ltaTolerance = v;
      break;
    case kSVMaxDev:
      if (v != 0) maxDeviation = v;
      break;
    case kSVMinLength:
      minLength = v;
      break;
    default:
      break;
  }
  return 1;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kSmoothVectorsCommandsListed = RegisterLayoutSwitchCommands(
    {"CSmoothVectorsTool::OnCommand",
     {kSVSmoothTolerance, kSVMinLength, kSVLTATolerance, kSVMaxDev, kSVPreview},
     &RunToolCommandHook<CSmoothVectorsTool>});
}  // namespace

// The low word of id is the control and the high word its notification code, so the edit boxes
// pass both on.
LRESULT CSmoothVectorsTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case kSVSmoothTolerance:
    case kSVMinLength:
    case kSVLTATolerance:
    case kSVMaxDev:
      return OnItemChanged(LOWORD(id), HIWORD(id));
    case kSVPreview:
      Recalc(false, true);
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

LRESULT SmoothVectorsToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                              LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // Without a current graphic there is nothing to smooth: the part edit
    // tool starts instead.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CSmoothVectorsTool();
    // The base set-up goes first, because the second Init fills inherited fields such as m_ToolId
    // and m_hCursor, which a later base set-up could overwrite.
    made->Init(editor);
    made->Init(parts, static_cast<int>(wParam), parts->GetCurrentObject());
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CSmoothVectorsTool>(tool, message, wParam, lParam);
}

void InstallSmoothVectorsTool() {
  SetLayoutToolFactory(kCmdOptimizeVectors, &SmoothVectorsToolProc);
}
