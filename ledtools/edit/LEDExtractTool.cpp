// CLEDExtractTool: picking, listing and extracting shapes, the reference
// marks and the scale, the draw hook and the tool's start and end.
#include "ledtools/edit/LEDExtractTool.h"

#include <algorithm>
#include <cmath>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/modes/EditorMode.h"
#include "editor/page/GrowLayoutToContents.h"
#include "editor/tools/ToolSwitch.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/NormalizeGrp.h"
#include "ledtools/edit/LEDExtractNewLengthDlg.h"
#include "ledtools/edit/LEDExtractToolInternals.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

// The tool now running. InitTool sets it, and both OnDestroy and the destructor clear it only
// while it still points at themselves, so the late end of an old tool leaves a newer one
// registered.
CLEDExtractTool* led_extract_tool_internals::g_tool = nullptr;

namespace {

constexpr const char* kSource = "LEDExtractTool";
constexpr unsigned kTextPickStatus = 7102;
constexpr unsigned kTextIdleStatus = 7056;
constexpr float kZoomMargin = 0.05f;
constexpr COLORREF kMarkColour = 0xFF0000;  // blue
constexpr int kMarkPenStyle = 4;             // dash-dot-dot
constexpr int kMarkPenWidth = 2;
constexpr float kOutlineWidth = 0.005f;
constexpr COLORREF kOutlineColour = RGB(30, 30, 30);
constexpr COLORREF kHoverColour = RGB(0, 100, 0);
constexpr COLORREF kListedColour = RGB(255, 0, 0);

// May be null when no bar is linked; each use tests it first, and picking and extracting work
// without it.
CLEDExtractBarLink* g_barLink = nullptr;
// One hook serves every instance of the tool. It has a single slot for a saved fill and stroke, so
// each BeforeDraw must be followed by its AfterDraw before the next graphic is drawn.
CExtractDrawHook g_hook;
bool (*g_combineAnswer)() = nullptr;
bool (*g_lengthAnswer)(std::string&) = nullptr;

bool AskCombine(HWND parent) {
  if (g_combineAnswer) return g_combineAnswer();
  return AppMessageBox(TranslateText("Combine coincident loops?"), nullptr,
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
  (void)parent;
}

// The text is written only when the dialog ends with OK, so a cancelled question leaves the
// caller's string as it was. A set answer function replaces the dialog altogether.
bool AskLength(HWND parent, std::string& text) {
  if (g_lengthAnswer) return g_lengthAnswer(text);
  CLEDExtractNewLengthDlg dialog(parent);
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.Text();
  return true;
}

// The rectangle of the four sides (top the larger y).
FRECT SidesRect(float left, float top, float right, float bottom) {
  FRECT r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  return r;
}

// Compares with the sources only. An extracted copy is therefore not listed itself and is drawn
// with the plain outline.
bool IsListed(const std::vector<ExtractItem>& items, const CGraphic* graphic) {
  return std::any_of(items.begin(), items.end(),
                     [graphic](const ExtractItem& i) { return i.Source == graphic; });
}

}  // namespace

CLEDExtractBarLink* GetLEDExtractBarLink() { return g_barLink; }
void SetLEDExtractBarLink(CLEDExtractBarLink* link) { g_barLink = link; }
// While set, the two functions answer in place of the message box and the length dialog; passing
// null brings the real prompts back.
void SetExtractPromptsForTest(bool (*combineAnswer)(), bool (*lengthAnswer)(std::string&)) {
  g_combineAnswer = combineAnswer;
  g_lengthAnswer = lengthAnswer;
}

// ---- The draw hook.

void CExtractDrawHook::BeforeDraw(CGraphic* graphic) {
  if (!graphic) return;
  // Saved before anything is changed and before the test for a tool, because AfterDraw writes both
  // values back whether or not a tool is attached.
  savedFill_ = graphic->FillColor;
  savedStroke_ = graphic->Stroke;
  graphic->FillColor = CColor6();
  graphic->Stroke.Style = 0;
  graphic->Stroke.Width = kOutlineWidth;
  graphic->Stroke.Color.SetRGB(kOutlineColour);
  if (!tool) return;
  const auto& band = tool->BandGraphics();
  const bool candidate = graphic == tool->Hovered ||
                         std::find(band.begin(), band.end(), graphic) != band.end();
  // The hover colour goes before the listed colour, so a listed shape under the pointer or inside
  // the band turns green. The shape toggled last is exempt: it shows at once whether the click put
  // it on the list (red) or took it off (plain outline).
  if (candidate && graphic != tool->LastToggled) {
    graphic->Stroke.Style = 2;
    graphic->Stroke.Color.SetRGB(kHoverColour);
    graphic->SetRegenFlag();
  } else if (IsListed(tool->Items(), graphic)) {
    graphic->Stroke.Style = 2;
    graphic->Stroke.Color.SetRGB(kListedColour);
  }
}

void CExtractDrawHook::AfterDraw(CGraphic* graphic) {
  if (!graphic) return;
  graphic->FillColor = savedFill_;
  graphic->Stroke = savedStroke_;
}

// ---- Start and end.

CLEDExtractTool::CLEDExtractTool() = default;

CLEDExtractTool::~CLEDExtractTool() {
  // Does nothing if OnDestroy has already run Restore; it matters when the tool is deleted without
  // that call.
  Restore();
  if (led_extract_tool_internals::g_tool == this) led_extract_tool_internals::g_tool = nullptr;
}

// Null when the tool has no editor or its editor is not a layout editor, so callers test the
// result before using it.
CLayoutEditor* CLEDExtractTool::Layout() const { return dynamic_cast<CLayoutEditor*>(m_pEditor); }

int CLEDExtractTool::InitTool(CGraphicsEditor* editor) {
  CEditTool::Init(editor);
  m_Type = kLEDExtractToolType;
  m_ToolId = static_cast<int>(IDM_LED_EXTRACT_TOOL);
  m_PropBarId = kLEDExtractBarId;
  m_HelpTopic = "LED_Extraction_Tool_command_(LED_menu).htm";
  m_ModeName = "LEDExtractionTool";
  MarkLeft = MarkRight = MarkTop = MarkBottom = kMarkUnset;
  // The user's setting has to be read before the next line overwrites it; Restore puts it back.
  // Clearing restored_ arms Restore for this run of the tool.
  SavedPreCalcMode = static_cast<BYTE>(Globals.PreCalcMode);
  Globals.PreCalcMode = 0;
  restored_ = false;
  CLayoutEditor* layout = Layout();
  // The call with true gives the count that decides whether the user is asked at all; the call
  // with false is made only after a yes. Without a layout neither happens.
  if (layout && layout->CombineCoincidentLoops(true) > 0 && AskCombine(layout->m_hWnd))
    layout->CombineCoincidentLoops(false);
  m_hCursor = LoadCursor(nullptr, IDC_ARROW);
  // The tool is put into the hook before the hook is installed, so the regeneration below already
  // draws with this tool's colours.
  g_hook.tool = this;
  SetDrawHook(&g_hook);
  led_extract_tool_internals::g_tool = this;
  if (layout) layout->RegenAllGraphics(false, false);
  Hovered = LastPicked = LastToggled = nullptr;
  if (CLEDExtractBarLink* bar = GetLEDExtractBarLink()) {
    bar->AttachTool(this);
    bar->SetExtractedCount(0);
  }
  DrawStart(nullptr, nullptr, 0);
  Redraw();
  if (layout) layout->ActivatePropBar(kLEDExtractBarId, 1, false);
  return 0;
}

// The setting, the hook and the bar come back on every end of the tool:
// OnDestroy, an error that deletes the tool, the editor closing.
void CLEDExtractTool::Restore() {
  // Several ends of the tool can follow one another, such as OnDestroy and then the destructor.
  // Only the first may act: a second pass would overwrite a PreCalcMode changed since then with
  // the old saved value.
  if (restored_) return;
  restored_ = true;
  Globals.PreCalcMode = SavedPreCalcMode;
  // Another hook may have been installed in the meantime; it is left in place.
  if (GetDrawHook() == &g_hook) SetDrawHook(nullptr);
  g_hook.tool = nullptr;
  if (captured_) ReleaseCapture();
  captured_ = false;
  if (CLEDExtractBarLink* bar = GetLEDExtractBarLink()) bar->AttachTool(nullptr);
}

void CLEDExtractTool::OnDestroy() {
  Restore();
  if (led_extract_tool_internals::g_tool == this) led_extract_tool_internals::g_tool = nullptr;
  CEditTool::OnDestroy();
  // The work window is laid out again without the tool's drawing.
  if (CLayoutEditor* layout = Layout()) layout->PostCommand(2074);
}

void CLEDExtractTool::OnToolCreated() {
  if (m_hWnd) PostMessage(m_hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(GetFocus()), 0);
}

HACCEL CLEDExtractTool::ToolAccelTableHandle() const {
  // Loaded on the first call and shared by all instances from then on. Whatever that first load
  // returns is kept, as it is not tried again.
  static HACCEL table = LoadResAccelerators(kLEDExtractAccelTable);
  return table;
}

void CLEDExtractTool::Redraw() {
  if (CLayoutEditor* layout = Layout()) layout->DBUpdate(kRedrawAll, nullptr);
}

// ---- Commands and messages.

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kLEDExtractCommandsListed = RegisterLayoutSwitchCommands(
    {"CLEDExtractTool::OnCommand",
     {kCmdExtract, kCmdMarkLeft, kCmdMarkRight, kCmdMarkTop, kCmdMarkBottom, kCmdExtractScale},
     &RunToolCommandHook<CLEDExtractTool>,
     0, 0,
     // Taken to stop it going further, doing nothing.
     {kCmdExtractSwallowed}});
}  // namespace

// Answers 0 for a command it has taken. WindowProc relies on this: any other answer makes it offer
// the command to a running mode.
LRESULT CLEDExtractTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case kCmdExtract:
      Extract();
      return 0;
    case kCmdExtractSwallowed:
      return 0;
    case kCmdMarkLeft:
      NotifyTool(10);
      return 0;
    case kCmdMarkRight:
      NotifyTool(11);
      return 0;
    case kCmdMarkTop:
      NotifyTool(12);
      return 0;
    case kCmdMarkBottom:
      NotifyTool(13);
      return 0;
    case kCmdExtractScale:
      ApplyScale();
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

// A click clears Hovered, and so does moving off a shape, so the mark commands then fall back on
// the shape clicked or banded last. Null until something has been hovered or picked.
CGraphic* CLEDExtractTool::ReferenceGraphic() const { return Hovered ? Hovered : LastPicked; }

int CLEDExtractTool::NotifyTool(int code) {
  // The reference is taken once, before any prompt opens, so the mark comes from the shape that
  // was current when the command arrived.
  CGraphic* reference = ReferenceGraphic();
  const FRECT bounds = reference ? reference->GetRotatedBounds() : FRECT();
  switch (code) {
    case 1:
      Extract();
      return 1;
    case 10:
      // With no reference shape the command clears this mark instead of setting it.
      // PromptNewLength then finds the pair incomplete, asks nothing and only redraws.
      MarkLeft = reference ? bounds.left : kMarkUnset;
      PromptNewLength(true);
      return 1;
    case 11:
      MarkRight = reference ? bounds.right : kMarkUnset;
      PromptNewLength(true);
      return 1;
    case 12:
      MarkTop = reference ? bounds.top : kMarkUnset;
      PromptNewLength(false);
      return 1;
    case 13:
      MarkBottom = reference ? bounds.bottom : kMarkUnset;
      PromptNewLength(false);
      return 1;
    default:
      return 0;
  }
}

LRESULT CLEDExtractTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      TraceMsg("Extract Tool: WM_COMMAND: %d", static_cast<int>(LOWORD(wParam)));
      // Zero means taken here and ends the handling; 1 lets the message go on.
      if (OnCommand(wParam, lParam) == 0) return 0;
      // What the tool does not take goes to a mode running over it.
      return OfferMessageToMode(m_pEditor, message, wParam, lParam) ? 0 : 1;
    case WM_CHAR:
      TraceMsg("PET: WM_CHAR: 0x%X", static_cast<unsigned>(wParam));
      [[fallthrough]];
    case WM_KEYDOWN:
      // A running mode takes the keys first, then a direct edit its Ctrl
      // and Shift.
      if (OfferMessageToMode(m_pEditor, message, wParam, lParam)) return 0;
      if (OfferModifierKeyToDirectEdit(m_pEditor, wParam, lParam)) return 0;
      // Only WM_KEYDOWN becomes OnChar. A WM_CHAR, which falls through from the case above, goes
      // to the base class instead, so one key press is not handled twice by OnChar.
      if (message == WM_KEYDOWN) return OnChar(wParam, lParam);
      return CEditTool::WindowProc(message, wParam, lParam);
    case WM_RBUTTONDOWN:
      return OfferMessageToMode(m_pEditor, message, wParam, lParam) ? 0 : 1;
    case WM_PAINT:
      DrawHandles();
      return 1;
    case WM_SETFOCUS:
      return 1;
    // The mouse is the tool's (0: taken, so the editor neither selects
    // nor drags).
    case WM_MOUSEMOVE:
      // With the left button down the move belongs to the band and no mode is asked; otherwise a
      // running mode has first call and hovering happens only if it declines.
      if (wParam & MK_LBUTTON)
        DragTo(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      else if (!OfferMessageToMode(m_pEditor, message, wParam, lParam))
        HoverAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      // The capture keeps moves and the button release coming when the pointer leaves the window,
      // so a band can always be finished. captured_ records that the tool took it, so that it
      // releases only its own.
      if (HWND work = m_pEditor ? m_pEditor->GetWorkWindow() : nullptr) {
        SetFocus(work);
        SetCapture(work);
        captured_ = true;
      }
      PressAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (captured_) ReleaseCapture();
      captured_ = false;
      // Ctrl is read at the release, not at the press, so it may be pressed or let go during the
      // drag.
      ReleaseAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_CONTROL) != 0);
      return 0;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

// ---- The mouse.

void CLEDExtractTool::PressAt(int x, int y) {
  PressPixel = POINT{x, y};
  PressPoint = m_pEditor ? m_pEditor->WindowToReal(x, y) : FPOINT(0, 0);
  // The band starts as a single point. Its width of 0 keeps DrawHandles from framing it until the
  // pointer has moved sideways.
  Band = SidesRect(PressPoint.x, PressPoint.y, PressPoint.x, PressPoint.y);
}

void CLEDExtractTool::DragTo(int x, int y) {
  // The press stays a click while both distances are within the slop, the limit included. Once
  // dragging_ is set the test is skipped, so moving back to the start does not turn the drag into
  // a click again.
  if (!dragging_ && std::abs(x - PressPixel.x) <= kExtractClickSlop &&
      std::abs(y - PressPixel.y) <= kExtractClickSlop)
    return;
  dragging_ = 1;
  const FPOINT p = m_pEditor ? m_pEditor->WindowToReal(x, y) : FPOINT(0, 0);
  // Orders the corners for any drag direction, top being the larger y. A press at (5, 2) dragged
  // to (1, 8) gives left 1, top 8, right 5, bottom 2.
  Band = SidesRect(std::min(PressPoint.x, p.x), std::max(PressPoint.y, p.y),
                   std::max(PressPoint.x, p.x), std::min(PressPoint.y, p.y));
  // Rebuilt on each move, so shapes drop out again when the band shrinks. The test uses the
  // rotated bounds, not the outline itself.
  bandGraphics_.clear();
  if (CLayoutEditor* layout = Layout()) {
    void* position = nullptr;
    while (CGraphic* g = layout->GetNextGraphic(position)) {
      const FRECT r = g->GetRotatedBounds();
      if (Band.StrictlyContains(r.left, r.top, r.right, r.bottom)) bandGraphics_.push_back(g);
    }
  }
  Redraw();
}

void CLEDExtractTool::ReleaseAt(int x, int y, bool ctrl) {
  // A band without Ctrl passes keep, so it never takes a shape off the list; with Ctrl each banded
  // shape is toggled. A plain click always toggles, whatever the state of Ctrl.
  if (dragging_) {
    // A copy: toggling may delete graphics the band listed.
    const std::vector<CGraphic*> banded = bandGraphics_;
    for (CGraphic* g : banded) ToggleItem(g, !ctrl);
    bandGraphics_.clear();
    Band = FRECT();
    dragging_ = 0;
  } else {
    CLayoutEditor* layout = Layout();
    CGraphic* picked = nullptr;
    if (layout && (layout->GetGraphicCount() > 0 || layout->GetGuideCount() > 0) &&
        PickAt(x, y, false, picked))
      ToggleItem(picked, false);
  }
  Hovered = nullptr;
  Redraw();
}

void CLEDExtractTool::HoverAt(int x, int y) {
  Hovered = nullptr;
  CGraphic* picked = nullptr;
  const bool hit = PickAt(x, y, true, picked);
  // The shape just toggled does not become hovered while the pointer rests on it, which would hide
  // its new list colour. Reaching a different shape forgets it, and from then on it can be hovered
  // again.
  if (hit && picked != LastToggled) {
    Hovered = picked;
    LastToggled = nullptr;
  }
  if (CLayoutEditor* layout = Layout()) layout->ShowHint(hit ? kTextPickStatus : kTextIdleStatus);
  if (hit) Redraw();
}

// ---- Picking.

bool CLEDExtractTool::PickAt(int x, int y, bool deferred, CGraphic*& out) {
  out = nullptr;
  CLayoutEditor* layout = Layout();
  if (!layout || !GetDrawingEngine()) return false;
  std::vector<CGraphic*> candidates;
  void* position = nullptr;
  while (CGraphic* g = layout->GetNextGraphic(position)) {
    // A zero scale is replaced by 1 in the graphic itself before the hit test, so merely hovering
    // can already write this value.
    if (g->scale == 0) g->scale = 1;
    if (g->xScale == 0) g->xScale = 1;
    if (g->HasActiveClipPath()) continue;
    double distance = 10000000.0;
    if (!g->IsPtOnEdge(x, y, kExtractPickTolerance, &distance, 0)) continue;
    // Set for real clicks only; a hover passes deferred and leaves the flags alone.
    if (!deferred) g->SetEO2Flags(EO2_SEL_VIP, true);
    TraceMsg("'%s' possibly selected (edge hit)", g->Name);
    TraceMsg("Adding '%s' to selection candidates", g->Name);
    candidates.push_back(g);
  }
  if (candidates.empty()) return false;
  CGraphic* chosen = LayerSelect(candidates, x, y);
  // The chosen candidate may not convert to a graphic. The result is then false although an edge
  // was hit, so a true answer always comes with a usable pointer.
  out = chosen ? chosen->GetAsGraphic() : nullptr;
  return out != nullptr;
}

// The candidates must not be empty, because the last line dereferences the largest element; PickAt
// returns before calling with none.
CGraphic* CLEDExtractTool::LayerSelect(const std::vector<CGraphic*>& candidates, int x, int y) {
  if (candidates.size() == 1) return candidates.front();
  CGraphic* best = nullptr;
  double bestDistance = 0;
  for (CGraphic* g : candidates) {
    double distance = 10000000.0;
    if (!g->IsPtOnEdge(x, y, kExtractPickTolerance, &distance, 0)) continue;
    // A later candidate must be strictly nearer to win.
    if (!best || distance < bestDistance) {
      // With distances 4, 2 and 2 the second candidate wins: it beats 4, and the third only equals
      // it.
      best = g;
      bestDistance = distance;
    }
  }
  if (best) return best;
  // None hit again: the one drawn last, on top.
  return *std::max_element(candidates.begin(), candidates.end(),
                           [](const CGraphic* a, const CGraphic* b) { return a->ZOrder < b->ZOrder; });
}

// ---- The list.

void CLEDExtractTool::ToggleItem(CGraphic* graphic, bool keep) {
  if (!graphic) return;
  // Set on removal as well as on adding. Thus a shape just taken off the list can still serve as
  // the reference for the marks, and it is not drawn in the hover colour.
  LastPicked = LastToggled = graphic;
  bool removed = false;
  if (!keep) {
    auto found = std::find_if(items_.begin(), items_.end(),
                              [graphic](const ExtractItem& i) { return i.Source == graphic; });
    if (found != items_.end()) {
      // Taking a shape off the list also deletes the copy made of it. Listing it again starts an
      // entry without a copy, so the next Extract makes a new one.
      if (found->Copy)
        if (CLayoutEditor* layout = Layout()) layout->DeleteGraphic(found->Copy, true, true);
      items_.erase(found);
      removed = true;
    }
  }
  if (!removed) {
    ExtractItem item;
    item.Source = graphic;
    items_.push_back(item);
  }
  if (CLEDExtractBarLink* bar = GetLEDExtractBarLink())
    bar->SetExtractedCount(static_cast<int>(items_.size()));
}

void CLEDExtractTool::Extract() {
  CLayoutEditor* layout = Layout();
  if (!layout) return;
  // No return lies between here and StopActionGroup, so the group is always closed and the
  // extraction undoes as one step. A new early exit would have to close it too.
  StartActionGroup("Extract", __LINE__, kSource);
  CGroup* group = layout->AddNewGroup(false);
  CGraphics copies;
  const float lift = layout->GetPageHeight();
  for (ExtractItem& item : items_) {
    // Entries that already have a copy are passed over, so a repeated Extract copies only what was
    // listed since the last one.
    if (item.Copy || !item.Source) continue;
    CGraphic* copy = layout->AddPartCopy(*item.Source, true, false);
    if (!copy) continue;
    item.Copy = copy;
    // Raised by a full page height to stand clear of the source: on a page 24 high, a shape at y 5
    // gets its copy at y 29.
    copy->Org.y += lift;
    copy->FlagRegen(0, 0, 0, 0);
    copies.Add(copy);
  }
  if (group) {
    AddPartsToGroup(group, &copies, false, true, true, false);
    group->RecalcBounds(true, false, false, false, false);
  }
  // The view shows the page fitted to everything, the copies above it.
  layout->CalcZoomAllRect(nullptr, kZoomMargin, false, true);
  layout->ZoomToGraphics(false, kZoomMargin, false);
  // ApplyScale acts on the layout's current object and only if that is a group; selecting the new
  // group prepares for it.
  if (group) layout->SelectGraphic(group);
  StopActionGroup(__LINE__, kSource);
  Redraw();
}

void CLEDExtractTool::ApplyScale() {
  CLayoutEditor* layout = Layout();
  CBaseGraphic* current = layout ? layout->GetCurrentObject() : nullptr;
  CLEDExtractBarLink* bar = GetLEDExtractBarLink();
  if (!current || !(current->Type & EO_GROUP) || !bar) return;
  const float w = bar->GetNewWidth();
  const float h = bar->GetNewHeight();
  // Zero stands for no value, and the width goes first: 30 and 12 scale to width 30 and ignore the
  // height, 0 and 12 scale to height 12, and 0 and 0 leave the group untouched.
  if (w != 0)
    current->ScaleToWidth(w);
  else if (h != 0)
    current->ScaleToHeight(h);
  else
    return;
  // Follows the scaling, so that normalising and then growing the layout work with the group's new
  // size.
  NormalizeGrp(current, 0);
  current->Update(0, 0);
  GrowLayoutToContents(*layout);
  Redraw();
}

void CLEDExtractTool::PromptNewLength(bool horizontal) {
  // Both marks of the axis are needed before a length is asked for. After the first one the method
  // only redraws, which makes the new line visible.
  const bool set = horizontal ? (MarkLeft != kMarkUnset && MarkRight != kMarkUnset)
                              : (MarkTop != kMarkUnset && MarkBottom != kMarkUnset);
  std::string text;
  CLEDExtractBarLink* bar = GetLEDExtractBarLink();
  if (set && AskLength(m_hWnd, text) && bar) {
    // A number without a unit is inches.
    const float inches = static_cast<float>(ParseLengthInches(text.c_str(), nullptr));
    // The length is only handed to the bar here. Nothing is resized until ApplyScale reads the
    // bar's values.
    if (horizontal)
      bar->ShowNewWidth(inches);
    else
      bar->ShowNewHeight(inches);
  }
  Redraw();
}

// ---- Drawing.

void CLEDExtractTool::DrawHandles() {
  CLayoutEditor* layout = Layout();
  if (!layout) return;
  const FRECT world = layout->WindowToRealRect(layout->GetClientRect());
  // Sorted because the converted rectangle may have either side as the larger one. The mark lines
  // then span the whole visible area, whatever the zoom.
  const float lowY = std::min(world.top, world.bottom), highY = std::max(world.top, world.bottom);
  const float lowX = std::min(world.left, world.right), highX = std::max(world.left, world.right);
  for (float x : {MarkLeft, MarkRight})
    if (x != kMarkUnset)
      layout->DrawLinePen(FPOINT(x, lowY), FPOINT(x, highY), kMarkColour, kMarkPenStyle,
                          kMarkPenWidth, R2_COPYPEN);
  for (float y : {MarkTop, MarkBottom})
    if (y != kMarkUnset)
      layout->DrawLinePen(FPOINT(lowX, y), FPOINT(highX, y), kMarkColour, kMarkPenStyle,
                          kMarkPenWidth, R2_COPYPEN);
  // A band without width is not framed, even when it has height.
  if (dragging_ && Band.right - Band.left != 0)
    layout->FrameRect(Band, true, CLR_INVALID, PS_SOLID, false, 1);
}

// ---- The factory and the command.

LRESULT LEDExtractToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  // The one message that arrives without a tool. The pointer is converted to CEditTool before it
  // becomes an integer, since the caller turns it back into that type and a base class may lie at
  // another address.
  if (message == kToolMsgCreate) {
    auto* made = new CLEDExtractTool();
    made->InitTool(editor);
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  if (!tool) return 0;
  return DispatchToTool<CLEDExtractTool>(tool, message, wParam, lParam);
}

void ExtractToolCommand(CLayoutEditor& editor) {
  // The same command starts the tool and, while it is running, extracts the listed shapes and
  // applies the bar's size. The return keeps it from switching to a fresh tool, which would lose
  // the list.
  if (CEditTool::HasType(editor.GetTool(), kLEDExtractToolType)) {
    if (auto* tool = dynamic_cast<CLEDExtractTool*>(editor.GetTool())) {
      tool->NotifyTool(1);
      tool->ApplyScale();
    }
    return;
  }
  SwitchEditTool(editor, &LEDExtractToolProc, 0, 0);
  editor.DBUpdate(kRedrawAll, nullptr);
}
