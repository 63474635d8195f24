// The contour cut path tool.
#include "tools/cutting/ContourCutPathTool.h"
#include "tools/cutting/ToolSettings.h"

#include <cstdlib>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/ContourCutPath.h"
#include "ui/BusyCursor.h"
#include "ui/propbars/cutting/ContourCutPathPropBar.h"

namespace {

constexpr int kCursorTool = 23242;
constexpr int kCursorAlt = 22;
constexpr UINT kEnChange = 0x300;
// In degrees. It has an effect only when keepArcs is 0, because otherwise no chords are made.
constexpr double kChordAngle = 4.0;
constexpr const char* kNoHeight =
    "The selected object has no height, so the gap cannot be given as a percentage of it.";

CContourCutPathTool* g_contourTool = nullptr;

}  // namespace

CContourCutPathTool* GetContourCutPathTool() { return g_contourTool; }

CContourCutPathTool::CContourCutPathTool() : preview(std::make_unique<CGraphic>()) {
  preview->Create(nullptr, nullptr, false);
  gap = 0.5f;
  type = 0;
}

CContourCutPathTool::~CContourCutPathTool() {
  if (g_contourTool == this) g_contourTool = nullptr;
}

// Replaces the graphic instead of emptying it, so a pointer taken from preview earlier is no
// longer valid after this call.
void CContourCutPathTool::ResetPreview() {
  preview = std::make_unique<CGraphic>();
  preview->Create(nullptr, nullptr, false);
}

// Needs an editor that is not null. The object's height is read once here, and every later
// conversion between gap and share uses that value.
void CContourCutPathTool::Start(CPartEditor* editor) {
  g_contourTool = this;
  m_pParts = editor;
  m_pGraphic = editor->GetCurrentObject();
  // Null for a group, so code that must serve both kinds works through m_pGraphic.
  m_pPart = m_pGraphic ? m_pGraphic->GetAsPart() : nullptr;
  m_ToolId = kContourCutToolId;
  m_PropBarId = kContourCutBarId;
  ResetPreview();
  referenceHeight = m_pGraphic ? m_pGraphic->GetBoundsHeight() : 0;
  m_hCursor = LoadResCursor(kCursorTool);
  m_HelpTopic = "c/IDH_CONTOURCUTTOOL";
  // The last argument is a default in text form. OnDestroy writes the same keys back, so a key
  // renamed in one place must be renamed in the other.
  gap = ToolSettingFloat("m_nCCPGap", ".5");
  gapPercent = ToolSettingFloat("m_nCCPGapPct", "2");
  type = ToolSettingInt("m_CCType", "0");
  keepInterior = ToolSettingInt("m_bCCKeepInternals", "0");
  keepArcs = ToolSettingInt("m_bCCKeepArcs", "1");
  if (m_pGraphic) DrawSelectionHandles(m_pGraphic, editor, 0, false);
  if (CContourCutPathPropBar* bar = GetContourCutPathPropBar()) {
    bar->FillNameList();
    bar->SetTool(this, true);
  }
}

void CContourCutPathTool::OnToolCreated() {
  if (m_pParts) m_pParts->ActivatePropBar(kContourCutBarId, 1, false);
  if (CContourCutPathPropBar* bar = GetContourCutPathPropBar()) {
    // Attaches the tool again after the bar is activated, since Start skips this when there is no
    // bar yet.
    bar->SetTool(this, true);
    bar->ValuesToControls();
  }
}

void CContourCutPathTool::OnPaint() {
  if (!preview || !preview->Vecs || preview->Vecs->GetCount() == 0) return;
  preview->FlagRegen(0, 0, 0, 0);
  preview->Refresh(0);
}

LRESULT CContourCutPathTool::OnMouseMove(WPARAM keys, LPARAM) {
  // A negative key state means that Alt is held down. Its cursor takes precedence, even while the
  // left button is pressed.
  if (GetKeyState(VK_MENU) < 0) {
    if (HCURSOR alt = LoadResCursor(kCursorAlt)) SetCursor(alt);
    return 0;
  }
  if (keys & MK_LBUTTON) return 0;
  if (m_hCursor) SetCursor(m_hCursor);
  return 0;
}

LRESULT CContourCutPathTool::OnLButtonUp(WPARAM, LPARAM) {
  // Capture is released only when the work window holds it, so that another window's capture is
  // left alone, and not while Alt is down.
  if (GetKeyState(VK_MENU) >= 0 && m_pParts && GetCapture() == m_pParts->GetWorkWindow())
    ReleaseCapture();
  return 0;
}

void CContourCutPathTool::UpdatePropBar() {
  CContourCutPathPropBar* bar = GetContourCutPathPropBar();
  if (!bar || bar->GetTool() != this || !bar->AreItemsBuilt()) return;
  // A height of 0 gives no share; the percent stays as it was.
  if (referenceHeight != 0) gapPercent = gap / referenceHeight;
  // Writing to the items can raise change notices. With guard above 0, OnCommand ignores them, so
  // the shown values are not read back as typed ones. Each increment needs its matching decrement
  // before the method returns.
  ++guard;
  ++bar->m_nUpdating;
  bar->ShowItemValue(kCCPGap, gap, 0, 0, 0, 0);
  bar->ShowItemValue(kCCPGapPercent, gapPercent, 0, 0, 0, 0);
  bar->SetItemCheck(kCCPKeepInterior, keepInterior != 0);
  bar->SetItemCheck(kCCPKeepArcs, keepArcs != 0);
  --bar->m_nUpdating;
  --guard;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CContourCutPathTool::OnCommand",
     {kCCPGap, kCCPGapPercent},
     &RunToolCommandHook<CContourCutPathTool>});
}  // namespace

LRESULT CContourCutPathTool::OnCommand(WPARAM id, LPARAM lParam) {
  CContourCutPathPropBar* bar = GetContourCutPathPropBar();
  switch (LOWORD(id)) {
    case kCCPGap:
      // The gap and its share drive each other, so each case updates the other item under guard;
      // without it the two would keep triggering one another.
      if (HIWORD(id) == kEnChange && guard == 0 && bar) {
        gap = bar->GetItemValue(kCCPGap, 0, 0);
        if (referenceHeight != 0) gapPercent = gap / referenceHeight;
        ++guard;
        ++bar->m_nUpdating;
        bar->ShowItemValue(kCCPGapPercent, gapPercent, 0, 0, 0, 0);
        --bar->m_nUpdating;
        --guard;
      }
      return 0;
    case kCCPGapPercent:
      if (HIWORD(id) == kEnChange && guard == 0 && bar) {
        const float typed = bar->GetItemValue(kCCPGapPercent, 0, 0);
        ++guard;
        ++bar->m_nUpdating;
        // The old share is put back before the message appears, and guard stays raised until the
        // box is closed, so change notices arriving meanwhile are dropped.
        if (referenceHeight == 0) {
          // No height to take a share of: the typed share is refused.
          bar->ShowItemValue(kCCPGapPercent, gapPercent, 0, 0, 0, 0);
          AppMessageBox(TranslateText(kNoHeight), nullptr, MB_OK | MB_ICONWARNING);
        } else {
          gapPercent = typed;
          // The reverse of the ratio above: a share of 0.05 on a height of 10 gives a gap of 0.5.
          gap = referenceHeight * typed;
          bar->ShowItemValue(kCCPGap, gap, 0, 0, 0, 0);
        }
        --bar->m_nUpdating;
        --guard;
      }
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

// Starts from an empty preview, so nothing of an earlier outline remains when the source is
// refused. The source must be prepared before FinishContour, which works on whatever outline it is
// given.
bool CContourCutPathTool::Rebuild() {
  ResetPreview();
  CBusyCursorScope busy;
  if (m_pParts) m_pParts->SetProgress(1);
  if (!PrepareContourSource(*preview, m_pGraphic, kChordAngle, keepArcs != 0)) return false;
  if (m_pParts) m_pParts->SetProgress(5);
  FinishContour(*preview, gap, kContourOffsetFlags, keepInterior != 0);
  return preview->Vecs && preview->Vecs->GetCount() > 0;
}

int CContourCutPathTool::Process(UINT mode) {
  if (!m_pParts || !m_pGraphic) return 0;
  if (!m_pGraphic->GetAsPart() && !m_pGraphic->IsGroup()) return 0;
  m_pParts->BeginProgress(0, "Contour Cut Path", 6);
  const bool apply = (mode & 1) != 0;
  const bool built = preview && preview->Vecs && preview->Vecs->GetCount() > 0;
  // An outline that is already built is applied as it stands. It is computed anew for every mode
  // without bit 1, and for an apply that finds the preview empty.
  if (!(apply && built)) Rebuild();
  // Tests the preview itself rather than the answer of Rebuild, so one condition covers both the
  // reused and the new outline, and a failed build adds nothing.
  if (apply && preview && preview->Vecs && preview->Vecs->GetCount() > 0) {
    AddContourCutPath(*m_pParts, *preview);
    // Emptied after adding, so a second apply has to build its own outline instead of adding this
    // one again.
    ResetPreview();
  }
  // Reached after a failed build too, so the progress begun above is always ended.
  m_pParts->EndProgress();
  m_pParts->DBUpdate(kRedrawAll, nullptr);
  return CEditTool::Process(mode);
}

void CContourCutPathTool::OnDestroy() {
  // The values are saved whether or not a contour was added, so the next Start picks up the last
  // ones used.
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("m_nCCPGap", gap);
    CurrentSettingsStore->SetFloat("m_nCCPGapPct", gapPercent);
    CurrentSettingsStore->SetInt("m_CCType", type);
    CurrentSettingsStore->SetInt("m_bCCKeepInternals", keepInterior);
    CurrentSettingsStore->SetInt("m_bCCKeepArcs", keepArcs);
  }
  preview.reset();
  if (CContourCutPathPropBar* bar = GetContourCutPathPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_contourTool == this) g_contourTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT ContourCutPathToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // Any current object is enough to start; whether it is a part or a group is checked later, in
    // Process.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CContourCutPathTool();
    made->Init(editor);
    made->Start(parts);
    // The pointer itself is the answer to the create message, and 0 means that no tool was made.
    return reinterpret_cast<LRESULT>(made);
  }
  // Every message other than create goes on to the existing tool.
  return DispatchToTool<CContourCutPathTool>(tool, message, wParam, lParam);
}

void InstallContourCutPathTool() {
  SetLayoutToolFactory(kCmdContourCutPathTool, &ContourCutPathToolProc);
}
