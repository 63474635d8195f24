// The Bezier filter tool.
#include "tools/BezierFilterVectorsTool.h"


#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/PartIteration.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/ScopedToolSetting.h"
#include "tools/cutting/ToolSettings.h"
#include "ui/BusyCursor.h"
#include "ui/propbars/BezierFilterVectorsPropBar.h"

namespace {

// Simplifies the outlines of the selected graphics and shows the effect before anything is
// changed. Start hides the selection and makes two sets of copies, grey originals and green
// previews; Filter works on the previews until Process runs the same Prepare step on the real
// parts as one undo group. Values typed into the property bar arrive through OnCommand and are
// only stored, so a new preview takes the preview command. Process, Cancel and OnDestroy all make
// the selection visible again, and only Process saves the settings.
constexpr const char* kSource = "BezierFilterVectorsPropBar";
constexpr unsigned kTextBezierFilterVectors = 40012;
constexpr int kToolType = 94;
constexpr int kCursorArrow = 22;
constexpr double kCloseDistance = 10.0;
constexpr UINT kEnChange = 768;

// The tool started last. A tool clears it only while it still points to itself, so the late end of
// an older tool does not unregister its successor.
CBezierFilterVectorsTool* g_filterTool = nullptr;

void Colour(CGraphic* g, COLORREF rgb) {
  // Without a fill a copy shows as an outline only and does not cover the one beneath it.
  g->ClearFill();
  g->SetStroke(CColor6("", "", rgb), false, -1);
}

}  // namespace

CBezierFilterVectorsTool* GetBezierFilterVectorsTool() { return g_filterTool; }

// Takes the list one loop at a time, from a start element to the last element before the next
// start. A loop ending at (3, 4) that began at (0, 0) has a gap of 5 and, with a distance of 10,
// gets a line back to (0, 0); a gap of exactly 10 stays open. Single points and loops already
// closed are left alone. Answers the number of lines added.
int CloseNearLoops(CGraphic* part, double distance) {
  if (!part || !part->Vecs) return 0;
  VECLIST* list = part->Vecs;
  int closed = 0;
  for (VEC* start = list->GetFirst(); start;) {
    VEC* end = start;
    for (VEC* v = list->GetNext(start); v && !v->IsStart(); v = list->GetNext(v)) end = v;
    // Fetched before the insertion, so the walk continues with the next loop and does not visit
    // the new line.
    VEC* next = list->GetNext(end);
    if (start->IsStart() && end != start && !(end->end == start->end) &&
        end->end.DistanceTo(start->end) < distance) {
      // The closing line becomes the loop's last element, so an end mark has to move from the old
      // last element to it.
      const DWORD endBit = end->flags & VT_END;
      end->flags &= ~VT_END;
      VEC line(VT_LINE | endBit, start->end.x, start->end.y);
      if (next)
        list->InsertBefore(next, &line);
      else
        list->AddVec(line);
      ++closed;
    }
    start = next;
  }
  return closed;
}

CBezierFilterVectorsTool::CBezierFilterVectorsTool() {
  showOrigNodes = ToolSettingInt("m_bBFShowOrigNodes", "0");
  optClose = ToolSettingInt("m_bBFOptClose", "1");
  corners = ToolSettingInt("m_bBFCorners", "1");
  optReorder = ToolSettingInt("m_bBFOptReorder", "1");
}

CBezierFilterVectorsTool::~CBezierFilterVectorsTool() {
  FreeCopies(originals, ownsOriginals);
  FreeCopies(previews, ownsPreviews);
  if (g_filterTool == this) g_filterTool = nullptr;
}

void CBezierFilterVectorsTool::FreeCopies(std::vector<CGraphic*>& array, bool owns) {
  if (owns)
    for (CGraphic* g : array) delete g;
  array.clear();
}

void CBezierFilterVectorsTool::Start(CPartEditor* editor) {
  m_pParts = editor;
  selection = editor->GetCurrentObject();
  m_ToolId = kToolType;
  g_filterTool = this;
  CopyGraphics(originals, ownsOriginals, selection, true);
  for (CGraphic* g : originals) Colour(g, RGB(175, 175, 175));
  if (selection) selection->SetNoDraw(0);
  ResetPreviews();
  // These values must be in place before the bar displays them and before OnRefresh, whose filter
  // run uses maxDev.
  maxDev = ToolSettingFloat("m_nBFMaxDev", ".001");
  minLength = ToolSettingFloat("m_nBFMinLength", ".1");
  smoothing = ToolSettingInt("m_nBFSmoothing", "5");
  m_hCursor = LoadResCursor(kCursorArrow);
  m_PropBarId = kBezierFilterBarId;
  editor->ActivatePropBar(kBezierFilterBarId, 1, false);
  if (CBezierFilterVectorsPropBar* bar = GetBezierFilterVectorsPropBar()) {
    bar->SetTool(this, true);
    bar->ValuesToControls();
  }
  OnRefresh();
}

void CBezierFilterVectorsTool::CopyGraphics(std::vector<CGraphic*>& array, bool& owns,
                                            CBaseGraphic* graphic, bool deep) {
  // The old entries are freed under the flag they were made with, before it takes its new value.
  // In the other order, copies could leak or parts of the selection could be deleted.
  FreeCopies(array, owns);
  owns = deep;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(graphic, position)) {
    CGraphic* part = member->GetAsPart();
    if (!part) continue;
    // With deep false the entry is the selection's own part, and the replacement of Beziers below
    // would then change the drawing itself. Both callers here pass true.
    CGraphic* entry = deep ? new CGraphic(*part, 0) : part;
    if (entry->Vecs && entry->HasBeziers()) entry->ReplaceBeziersWithArcs(false, 0);
    array.push_back(entry);
  }
}

void CBezierFilterVectorsTool::ResetPreviews() {
  CopyGraphics(previews, ownsPreviews, selection, true);
  for (CGraphic* g : previews) Colour(g, RGB(0, 200, 0));
}

// Changes the part in place, so each call filters whatever the last one left. Reordering depends
// on closing: with optClose off, optReorder has no effect.
void CBezierFilterVectorsTool::Prepare(CGraphic* part) {
  if (optClose) {
    CloseNearLoops(part, kCloseDistance);
    if (optReorder) part->ReorderLoops(0, 0);
  }
  // Corners, Smoothing and the minimum length are not the filter's.
  const FRECT everything;
  CGraphic::NewNewBezierFilter(part, false, maxDev, 1, 6, 1, 1, 1, 1, everything);
}

void CBezierFilterVectorsTool::Filter(bool apply, bool redraw) {
  CBusyCursorScope busy;
  // The previews are copied from the selection again before each run. Without this a second
  // preview would filter the result of the first, and a smaller deviation could not bring back
  // points already removed.
  if (!apply && !previews.empty()) ResetPreviews();
  // The check box counts only while the bar serves this tool; otherwise the value from the
  // settings stays.
  if (CBezierFilterVectorsPropBar* bar = GetBezierFilterVectorsPropBar();
      bar && bar->GetTool() == this)
    corners = bar->IsItemChecked(kBFCorners);
  if (apply) {
    if (selection) selection->RefreshGroup();
    void* position = nullptr;
    while (CBaseGraphic* member = GetNextPart(selection, position)) {
      CGraphic* part = member->GetAsPart();
      if (!part) continue;
      // Made before Prepare and committed after it, so that the action encloses the whole change
      // of this part. Each part gets its own action, and the group opened by Process joins them.
      auto* action = new COVDeepAction("Bezier Filter Vectors", part, false, 0, __LINE__, kSource);
      Prepare(part);
      action->Commit();
    }
  } else {
    for (CGraphic* g : previews) Prepare(g);
  }
  if (!apply && redraw) DrawCopies(true);
}

void CBezierFilterVectorsTool::DrawCopies(bool regenerate) {
  if (!m_pParts) return;
  if (regenerate)
    for (CGraphic* g : previews) g->Update(0, 0);
  CScopedToolSetting chords("Globals.BezChords", 32);
  CScopedToolSetting span("Globals.aChordAngleSpan", 1.5);
  for (CGraphic* g : originals) {
    g->FlagRegen(0, 0, 0, 0);
    g->Refresh(0);
    if (showOrigNodes) g->DrawNodeMarkers(false, PATCOPY);
  }
  // Drawn after the originals, so the green result lies on top of the grey outline. Its nodes are
  // marked whatever showOrigNodes says.
  for (CGraphic* g : previews) {
    g->Refresh(0);
    g->DrawNodeMarkers(false, PATCOPY);
  }
}

void CBezierFilterVectorsTool::ShowSelection() {
  if (selection) selection->ClearNoDraw(0);
}

void CBezierFilterVectorsTool::OnRefresh() {
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
  Filter(false, false);
}

int CBezierFilterVectorsTool::Process(UINT) {
  // Has to be open before Filter commits its actions and closed after the last one, or the parts
  // would not be undone together.
  StartActionGroup(GetResString(kTextBezierFilterVectors), __LINE__, kSource);
  ShowSelection();
  Filter(true, true);
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("m_nBFMaxDev", maxDev);
    CurrentSettingsStore->SetFloat("m_nBFMinLength", minLength);
    CurrentSettingsStore->SetInt("m_nBFSmoothing", smoothing);
    CurrentSettingsStore->SetInt("m_bBFShowOrigNodes", showOrigNodes);
    CurrentSettingsStore->SetInt("m_bBFOptClose", optClose);
    CurrentSettingsStore->SetInt("m_bBFCorners", corners);
    CurrentSettingsStore->SetInt("m_bBFOptReorder", optReorder);
  }
  StopActionGroup(__LINE__, kSource);
  return 1;
}

// Nothing has to be undone, since up to here the filter has changed only the copies. The values
// typed in are not saved either.
void CBezierFilterVectorsTool::Cancel() {
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
  ShowSelection();
  if (m_pParts) m_pParts->DBUpdate(kRedrawAll, nullptr);
}

LRESULT CBezierFilterVectorsTool::OnLButtonDblClk(WPARAM, LPARAM) {
  Process(1);
  return 0;
}

void CBezierFilterVectorsTool::OnDestroy() {
  // Repeated here for a tool that ends without Process or Cancel, for example when another tool
  // replaces it; the selection would otherwise stay hidden.
  ShowSelection();
  if (CBezierFilterVectorsPropBar* bar = GetBezierFilterVectorsPropBar();
      bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_filterTool == this) g_filterTool = nullptr;
  CEditTool::OnDestroy();
}

// Stores the edited value without filtering. For smoothing and deviation a zero means no usable
// value and the former one stays; the fraction of a smoothing value is cut off, so 5.7 becomes 5.
// The minimum length may be zero, so there the test is whether the control exists.
LRESULT CBezierFilterVectorsTool::OnEditNotify(WPARAM wParam) {
  if (HIWORD(wParam) != kEnChange) return 1;
  CBezierFilterVectorsPropBar* bar = GetBezierFilterVectorsPropBar();
  if (!bar) return 1;
  switch (LOWORD(wParam)) {
    case kBFSmoothing:
      if (const float v = bar->GetItemValue(kBFSmoothing, -1e9f, 1e9f); v != 0)
        smoothing = static_cast<int>(v);
      break;
    case kBFMinLength:
      if (bar->GetItem(kBFMinLength)) minLength = bar->GetItemValue(kBFMinLength, -1e9f, 1e9f);
      break;
    case kBFMaxDev:
      if (const float v = bar->GetItemValue(kBFMaxDev, -1e9f, 1e9f); v != 0) maxDev = v;
      break;
    default:
      break;
  }
  return 1;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kBezierFilterCommandsListed = RegisterLayoutSwitchCommands(
    {"CBezierFilterVectorsTool::OnCommand",
     {kBFSmoothing, kBFMinLength, kBFMaxDev, kBFPreview},
     &RunToolCommandHook<CBezierFilterVectorsTool>});
}  // namespace

LRESULT CBezierFilterVectorsTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case kBFSmoothing:
    case kBFMinLength:
    case kBFMaxDev:
      OnEditNotify(id);
      return 0;
    case kBFPreview:
      // The one command here that filters and draws the previews anew.
      Filter(false, true);
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

// An answer of 0 to the create message means that no tool was made. Init comes before Start, which
// already activates the bar and runs the first filter.
LRESULT BezierFilterVectorsToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // Without a selected graphic there is nothing to filter.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CBezierFilterVectorsTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CBezierFilterVectorsTool>(tool, message, wParam, lParam);
}

void InstallBezierFilterVectorsTool() {
  SetLayoutToolFactory(kCmdBezierFilterVectors, &BezierFilterVectorsToolProc);
}
