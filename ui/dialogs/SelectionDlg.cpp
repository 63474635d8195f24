/*
 * Shows a text dump of a selected graphic in a resizable window with a read-only edit control.
 * DumpSelectionInfo picks the dump that fits the kind of graphic; the dump empties the text held
 * by the window object, adds to it line by line and then hands the whole text to the edit control
 * at once. The helpers and dumps find the window through one shared pointer, g_open, and do
 * nothing while it is null. The window's rectangle and its opened state go to the settings store
 * as they change, and the next window starts from the stored rectangle. The window object is
 * created on the heap and deletes itself once its window is gone. InstallSelectionWindow registers
 * the dump and the opener as hooks.
 */
#include "ui/dialogs/SelectionDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "editor/selection/SelectionHooks.h"
#include "geometry/VecText.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/SelectionDlgInternals.h"

namespace selection_dlg_internals {

// The window that dumps write to, or null. The constructor sets it only after the window exists;
// WM_CLOSE, WM_DESTROY, PostNcDestroy and the destructor each clear it, but only when it points to
// their own object. It does not own the window.
CSelectionDlg* g_open = nullptr;

}  // namespace selection_dlg_internals

using selection_dlg_internals::g_open;

namespace {


constexpr int kMargin = 5;
// Longest line kept, in characters; Format adds one byte for the terminator and vsnprintf cuts off
// the rest.
constexpr std::size_t kLineBuffer = 9999;
// Degrees per radian. Angles are held in radians and multiplied by this for display, so 0.5 prints
// as 28.647890.
constexpr double kDegrees = 57.29577951308232;
// Left, top, right, bottom: a window of 520 by 600 at 40,40, used when no usable rectangle was
// saved.
constexpr RECT kDefaultPlace{40, 40, 560, 640};

void SaveInt(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

// Gives 0 both for a missing key and when there is no settings store, so a first start yields an
// empty rectangle and the constructor falls back to kDefaultPlace.
int SavedInt(const char* key) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, 0) : 0;
}

std::string Format(const char* format, va_list args) {
  char buffer[kLineBuffer + 1];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return buffer;
}

// Formats one line printf-style and appends it to the open window's text; nothing appears on
// screen until Show. The arguments are not checked against the format, so std::string values need
// c_str() and integer fields are cast to the type the format names. Text that may hold a percent
// sign must be passed as an argument, not as the format.
void Line(const char* format, ...) {
  if (!g_open) return;
  va_list args;
  va_start(args, format);
  const std::string text = Format(format, args);
  va_end(args);
  g_open->AppendLine(text.c_str());
}

// Reads a fixed-size character field that may be filled to its last byte without a terminator:
// strnlen stops at the terminator or at size, whichever comes first. Callers pass sizeof of the
// field, which works only on an array, not on a pointer.
std::string Text(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

void LEDFlagsLines(CGraphic* graphic) {
  Line("LinkID:         %s", graphic->LinkID.Format().c_str());
  Line("SourceID:       %s", graphic->SourceID.Format().c_str());
  Line("Flags:\t\t\t%s", FlagsText(graphic->Flags));
  Line("Flags2:\t\t\t%s", Flags2Text(graphic->Flags2));
  Line("Flags3:\t\t\t%s", Flags3Text(graphic->Flags3));
  Line("Flags4:\t\t\t%s", Flags4Text(graphic->Flags4));
  Line("Flags5:\t\t\t%s", Flags5Text(graphic->Flags5));
  Line("Flags6:\t\t\t%s", Flags6Text(graphic->Flags6));
}

// The head of every dump, without clearing or showing.
void BasicLines(CBaseGraphic* graphic) {
  Line("Name:           %s", Text(graphic->Name, sizeof graphic->Name).c_str());
  Line("Org:            %f,%f", graphic->Org.x, graphic->Org.y);
  Line("Size:           %f,%f", graphic->Size.cx, graphic->Size.cy);
  Line("Size:           %f,%f", graphic->Size.cx, graphic->Size.cy);
  Line("Actual.left:    %f", graphic->Actual.left);
  Line("Actual.bottom:  %f", graphic->Actual.bottom);
  Line("Actual.right:   %f", graphic->Actual.right);
  Line("Actual.top:     %f", graphic->Actual.top);
  Line("Scale:          %f", graphic->scale);
  Line("xScale:         %f", graphic->xScale);
  Line("Rotation:       %f", graphic->Rotation * kDegrees);
  Line("Italic:         %f", graphic->Italic * kDegrees);
  Line("VSlant:         %f", graphic->Shear * kDegrees);
  Line("Type:           %s", TypeText(graphic->Type));
  Line("Type2:          %s", Type2Text(graphic->Type2));
  Line("pOwner:         %p", static_cast<void*>(graphic->OwnerGroup));
  Line("dwOwner:        %d", static_cast<int>(graphic->dwOwnerID));
}

// Lists the vectors by walking the linked list from GetFirst to GetNext. A graphic without a list
// prints a count of 0 and no entries.
void VectorLines(CGraphic* graphic) {
  VECLIST* list = graphic->Vecs;
  const int count = list ? list->GetCount() : 0;
  Line("Vector Count:   %d", count);
  int i = 0;
  for (VEC* v = list ? list->GetFirst() : nullptr; v; v = list->GetNext(v), ++i) {
    char extra[200] = "";
    // The meaning of aux depends on the flags: an arc keeps its centre there, while an entry whose
    // flags are exactly 128 is printed with aux as bottom and top and end.x as width. The arc bit
    // is tested first; other vectors leave extra empty.
    if (v->flags & VT_ARC) {
      std::snprintf(extra, sizeof extra, "center %13f %13f  delta %f", v->aux.x, v->aux.y,
                    v->GetSweep());
    } else if (v->flags == 128) {
      std::snprintf(extra, sizeof extra, "bottom %f  top %f  width %f", v->aux.x, v->aux.y,
                    static_cast<double>(v->end.x));
    }
    // A blank line sets each contour apart, as a start vector begins a new one; entries with flags
    // 128 are set apart in the same way. The index i runs on across these breaks.
    if ((v->flags & VT_START) || v->flags == 128) Line("");
    Line("[%3ld]  %-25s  %13f %13f  %s", static_cast<long>(i), VECFlagsText(v->flags), v->end.x,
         v->end.y, extra);
  }
}

std::string ModuleName(const CLEDModule& m) {
  return Text(m.Brand, sizeof m.Brand) + " " + Text(m.Module_Name, sizeof m.Module_Name) + " " +
         Text(m.Part_Number, sizeof m.Part_Number);
}

}  // namespace

CSelectionDlg::CSelectionDlg(HWND parent) {
  // Both sides must exceed 50. A saved 100,100,150,400 is only 50 wide, so kDefaultPlace is used
  // instead; 100,100,700,500 is taken as it stands.
  m_Rect = RECT{SavedInt("SelectionWindowRect.left"), SavedInt("SelectionWindowRect.top"),
                SavedInt("SelectionWindowRect.right"), SavedInt("SelectionWindowRect.bottom")};
  // The saved place is used when it is a real rectangle.
  const RECT place =
      m_Rect.right - m_Rect.left > 50 && m_Rect.bottom - m_Rect.top > 50 ? m_Rect : kDefaultPlace;
  // On failure the constructor returns with m_hWnd null and g_open untouched; ShowSelectionWindow
  // tests the handle to tell.
  if (!CreateEx(0, nullptr, "Selection",
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, place, parent,
                0))
    return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  edit_ = CreateControlWindow(
      kEditClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY,
      kMargin, kMargin, std::max(0, static_cast<int>(client.right) - 2 * kMargin),
      std::max(0, static_cast<int>(client.bottom) - 2 * kMargin), m_hWnd, kSelectionEditId);
  // The dumps line up their columns with spaces and field widths such as %13f, which needs a
  // fixed-pitch font. A stock font belongs to the system and is not deleted here.
  if (edit_)
    ::SendMessage(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), 1);
  g_open = this;
  SaveInt("SelectionWindowOpened", 1);
  // Set last, because moves and sizes can arrive while the window is still being created. Until
  // then WindowProc does not write the rectangle to the settings, so creation cannot overwrite the
  // saved one.
  m_Initialised = true;
}

CSelectionDlg::~CSelectionDlg() {
  if (g_open == this) g_open = nullptr;
}

// Runs after the window is gone and ends the object's life, so the object must come from new and
// nobody may delete it while its window exists. No member may be touched after the delete.
void CSelectionDlg::PostNcDestroy() {
  if (g_open == this) g_open = nullptr;
  delete this;
}

void CSelectionDlg::SaveRect() const {
  SaveInt("SelectionWindowRect.left", m_Rect.left);
  SaveInt("SelectionWindowRect.top", m_Rect.top);
  SaveInt("SelectionWindowRect.right", m_Rect.right);
  SaveInt("SelectionWindowRect.bottom", m_Rect.bottom);
}

LRESULT CSelectionDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOVE: {
      const int width = m_Rect.right - m_Rect.left;
      const int height = m_Rect.bottom - m_Rect.top;
      // The coordinates are signed 16-bit values. Without the SHORT cast a window at -8, on a
      // monitor left of the main one, would be read as 65528.
      m_Rect.left = static_cast<SHORT>(LOWORD(lParam));
      m_Rect.top = static_cast<SHORT>(HIWORD(lParam));
      // The size stays: right and bottom move with the corner.
      m_Rect.right = m_Rect.left + width;
      // Width and height were taken before the corner changed: 40,40,560,640 moved to 100,80
      // becomes 100,80,620,680.
      m_Rect.bottom = m_Rect.top + height;
      if (m_Initialised) SaveRect();
      break;
    }
    case WM_SIZE: {
      const int cx = LOWORD(lParam);
      const int cy = HIWORD(lParam);
      // The edit control does not exist yet when a size message comes during creation. Afterwards
      // it keeps kMargin on all four sides: a client area of 400 by 300 gives it 390 by 290, and
      // one under 10 gives 0 rather than a negative size.
      if (edit_)
        ::MoveWindow(edit_, kMargin, kMargin, std::max(0, cx - 2 * kMargin),
                     std::max(0, cy - 2 * kMargin), TRUE);
      if (m_Initialised) {
        m_Rect.right = m_Rect.left + cx;
        m_Rect.bottom = m_Rect.top + cy;
        SaveRect();
      }
      break;
    }
    case WM_CLOSE:
      // Only a close through this message records the window as closed. If it is destroyed in
      // another way, such as along with its parent, the setting stays 1.
      SaveInt("SelectionWindowOpened", 0);
      // Cleared before the destruction, so a dump requested meanwhile finds no window.
      // DestroyWindow leads to PostNcDestroy, which deletes this object; that is why the case
      // returns at once instead of going on to the base class.
      if (g_open == this) g_open = nullptr;
      DestroyWindow();
      return 0;
    case WM_DESTROY:
      if (g_open == this) g_open = nullptr;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

// Adds to the text in memory only. A null line counts as empty, and the line ends in "\r\n"
// because a multiline edit control breaks lines only at that pair.
void CSelectionDlg::AppendLine(const char* line) {
  text_ += line ? line : "";
  text_ += "\r\n";
}

// Empties the collected text. With show false the edit control keeps the previous dump until Show
// replaces it, which avoids a blank moment between two dumps.
void CSelectionDlg::Clear(bool show) {
  if (!g_open) return;
  g_open->text_.clear();
  if (show && g_open->edit_) ::SetWindowText(g_open->edit_, "");
}

void CSelectionDlg::Show() {
  if (g_open && g_open->edit_) ::SetWindowText(g_open->edit_, g_open->text_.c_str());
}

void CSelectionDlg::DumpPlain(CGraphic* graphic) {
  if (!g_open || !graphic) return;
  Clear(false);
  BasicLines(graphic);
  LEDFlagsLines(graphic);
  VectorLines(graphic);
  const CLEDData& led = graphic->LEDParams;
  Line("LEDParams.GroupTag: %d", static_cast<int>(led.GroupTag));
  Line("LEDInfo.Bounds: %f,%f,%f,%f", led.Info.Bounds.left, led.Info.Bounds.bottom,
       led.Info.Bounds.right, led.Info.Bounds.top);
  // A character of 0 would put a terminator into the formatted line, so zero and negative values
  // print as a space.
  Line("LEDInfo.Char: %c", led.Info.Character > 0 ? static_cast<char>(led.Info.Character) : ' ');
  Line("LEDInfo.FirstRunNum: %d", static_cast<int>(led.Info.FirstRun));
  Line("LEDInfo.LastRunNum: %d", static_cast<int>(led.Info.LastRun));
  Line("LEDInfo.Index: %d", static_cast<int>(led.Info.Index));
  Line("LEDInfo.pGr: %s", led.Info.Linked.Format().c_str());
  Line("IsLEDPowerSupply(): %d", IsPowerSupplyObject(graphic) ? 1 : 0);
  Show();
}

void CSelectionDlg::DumpPowerSupply(CGraphic* graphic) {
  if (!g_open || !graphic) return;
  Clear(false);
  BasicLines(graphic);
  const CLEDPowerSupply& ps = graphic->LEDParams.PowerSupply;
  Line("PS: ID:       %s", ps.Link.Format().c_str());
  Line("PS: Watts:    %f", ps.Watts);
  Line("PS: ModuleWatts: %f", ps.Load);
  Line("PS: Supplier: %s", Text(ps.Brand, sizeof ps.Brand).c_str());
  Line("PS: Maker:    %s", Text(ps.Maker, sizeof ps.Maker).c_str());
  Line("PS: Name:     %s", Text(ps.Name, sizeof ps.Name).c_str());
  Line("PS: Margin:   %f", ps.Margin);
  Line("PS: ShortDim: %f", ps.Short_Dimension);
  Line("PS: LongDim:  %f", ps.Long_Dimension);
  Line("PS: Height:   %f", ps.Height);
  Line("PS: Flags:     0x%X", static_cast<unsigned>(ps.Flags));
  Line("PS: ModuleCount: %d", static_cast<int>(ps.ModuleCount));
  Line("");
  VectorLines(graphic);
  Show();
}

// The longest dump: the general lines, then the module and the runs if the graphic has them, then
// the vectors. A missing module or run list just leaves its section out.
void CSelectionDlg::DumpLEDParams(CGraphic* graphic) {
  if (!g_open || !graphic) return;
  Clear(false);
  BasicLines(graphic);
  LEDFlagsLines(graphic);
  Line("");
  const CLEDData& led = graphic->LEDParams;
  Line("LEDParams.Flags:            0x%X", static_cast<unsigned>(led.Flags));
  Line("LEDParams.ChannelArea:      %.4f", led.ChannelArea);
  Line("LEDParams.RunGapUsed:       %.4f", led.RunGapUsed);
  Line("LEDParams.MaxModulesPerRun: %d", static_cast<int>(led.MaxModulesPerRun));
  Line("LEDParams.CanDepth:         %.4f", led.CanDepth);
  Line("LEDParams.ChannelLetterID:  %s", led.ChannelLetterID.Format().c_str());
  Line("LEDParams.GroupTag:         %d", static_cast<int>(led.GroupTag));
  if (const CLEDModule* m = led.Module) {
    Line("");
    Line("LED Module:");
    Line("Brand:         %s", Text(m->Brand, sizeof m->Brand).c_str());
    Line("PartNum:       %s", Text(m->Part_Number, sizeof m->Part_Number).c_str());
    Line("Name:          %s", Text(m->Module_Name, sizeof m->Module_Name).c_str());
    Line("Size.w:        %.4f", m->Length);
    Line("Size.h:        %.4f", m->Width);
    Line("Depth:         %.4f", m->Depth);
    Line("Watts:         %.4f", m->Watts);
    Line("MinSpacing:    %.4f", m->Min_Center_To_Center);
    Line("MaxSpacing:    %.4f", m->Max_Center_To_Center);
    Line("NF/WM Spacing: %.4f", m->space * 0.99);
    Line("SpacingAdjust: %.4f", m->spacing_adjust);
    Line("UserCCSpacing: %.4f", m->user_cc_spacing);
    Line("");
  }
  if (const CLEDRuns* runs = led.Runs) {
    Line("LEDParams.pLEDRuns->SrcPts.size():    %d", static_cast<int>(runs->SrcPts.size()));
    Line("LEDParams.pLEDRuns->SourceLoopNums.size(): %d",
         static_cast<int>(runs->SourceLoopNums.size()));
    Line("LEDParams.pLEDRuns->LoopRuns.size():  %d", static_cast<int>(runs->LoopRuns.size()));
    Line("LEDParams.pLEDRuns->aSharpThreshold:  %.4f deg", runs->aSharpThreshold * kDegrees);
    Line("LEDParams.pLEDRuns->MaxModulesPerRun: %d", static_cast<int>(runs->MaxModulesPerRun));
    Line("");
    Line("%d Runs:", runs->GetCount());
    // The runs are walked twice, first for their summaries and then for their modules. Null
    // entries are skipped but still counted, so a run has the same number in both lists.
    for (int r = 0; r < runs->GetCount(); ++r) {
      const CLEDRun* run = runs->GetAt(r);
      if (!run) continue;
      Line("");
      Line("Run[%d]", r);
      Line("   Modules.size():  %d", static_cast<int>(run->Modules.size()));
      Line("   Letter:          %s", Text(run->Letter, sizeof run->Letter).c_str());
      Line("   Flags:           %s", run->GetFlagText().c_str());
      Line("   PTFlags.size():  %d", static_cast<int>(run->PTFlags.size()));
      Line("   SourceLoopNum:   %d", static_cast<int>(run->SourceLoopNum));
      Line("   PowerSupply.IsSelected():  %d", run->PowerSupply.IsSelected() ? 1 : 0);
      Line("   PowerSupply.id:  %s", run->PowerSupply.Link.Format().c_str());
      Line("   PowerSupply.ModuleWatts:  %f", run->PowerSupply.Load);
      Line("   PowerSupply.ModuleCount:  %d", static_cast<int>(run->PowerSupply.ModuleCount));
    }
    Line("");
    Line("LED Modules per run:");
    for (int r = 0; r < runs->GetCount(); ++r) {
      const CLEDRun* run = runs->GetAt(r);
      if (!run) continue;
      Line("Run %d with %d Modules:", r, static_cast<int>(run->Modules.size()));
      for (std::size_t k = 0; k < run->Modules.size(); ++k) {
        const CLEDModule* m = run->GetModule(static_cast<int>(k));
        if (!m) continue;
        Line("  [%3d]: Pos %9.4f,%9.4f  Angle %8.4f  Flags '0x%X'  Ord %d  %s", static_cast<int>(k),
             m->x, m->y, m->GetAngle() * kDegrees, static_cast<unsigned>(m->flags),
             static_cast<int>(k), ModuleName(*m).c_str());
      }
      Line("");
    }
  }
  Line("");
  VectorLines(graphic);
  Show();
}

void CSelectionDlg::DumpBitmap(CGraphic* graphic) {
  if (!g_open || !graphic) return;
  Clear(false);
  BasicLines(graphic);
  Show();
}

// Recursive. Only the outermost call, with indent 0, clears the text, writes the heading and shows
// the result; nested calls just append, so they keep what their parent has written. Each level
// indents by two more spaces, and a caller from outside must pass 0 or nothing is shown.
void CSelectionDlg::DumpGroup(CGroup* group, int indent) {
  if (!g_open || !group) return;
  if (indent == 0) {
    Clear(false);
    // Goes straight to AppendLine because Line would read "%G" as a conversion and look for an
    // argument that was not passed.
    g_open->AppendLine("%GROUP");
  }
  // A negative indent cast to size_t would ask for a huge string, hence the lower bound of 0.
  const std::string pad(static_cast<std::size_t>(std::max(0, indent)), ' ');
  const std::vector<CBaseGraphic*> members = group->GetMembers();
  Line("%sGroup Member Count: %d", pad.c_str(), static_cast<int>(members.size()));
  Line("%sGroup ID: %d", pad.c_str(), static_cast<int>(group->ID));
  Line("%sGroup Org: %f,%f", pad.c_str(), group->Org.x, group->Org.y);
  Line("%sGroup Actual: %f,%f,%f,%f", pad.c_str(), group->Actual.left, group->Actual.bottom,
       group->Actual.right, group->Actual.top);
  Line("%sGroup InitPart: %f,%f,%f,%f", pad.c_str(), group->InitPart.left, group->InitPart.bottom,
       group->InitPart.right, group->InitPart.top);
  for (CBaseGraphic* member : members) {
    if (!member) continue;
    if (CGroup* nested = member->GetAsGroup()) {
      Line("%sGroup Member Count: %d", pad.c_str(), static_cast<int>(nested->GetMembers().size()));
      DumpGroup(nested, indent + 2);
    } else {
      Line("%sGraphic: Name '%s' Org %f,%f Actual %f,%f,%f,%f", pad.c_str(),
           Text(member->Name, sizeof member->Name).c_str(), member->Org.x, member->Org.y,
           member->Actual.left, member->Actual.bottom, member->Actual.right, member->Actual.top);
    }
  }
  // Closes the outermost dump with those direct members whose OwnerGroup points back to this
  // group. A member listed above but absent here has a different owner pointer; members of nested
  // groups are not checked.
  if (indent == 0) {
    for (CBaseGraphic* member : members)
      if (member && member->OwnerGroup == group)
        Line("%sMember: %s  Owner: %d", pad.c_str(),
             Text(member->Name, sizeof member->Name).c_str(), static_cast<int>(member->dwOwnerID));
    Show();
  }
}

// Returns the one window, creating it if needed. A visible window is returned as it is, a hidden
// one is shown again, and null means that creation failed. The caller must not delete the result.
CSelectionDlg* ShowSelectionWindow(HWND parent) {
  if (g_open && g_open->m_hWnd && ::IsWindowVisible(g_open->m_hWnd)) return g_open;
  if (g_open && g_open->m_hWnd) {
    ::ShowWindow(g_open->m_hWnd, SW_SHOWNORMAL);
    return g_open;
  }
  // The constructor registers the new window in g_open itself, so nothing has to be stored here.
  auto* made = new CSelectionDlg(parent);
  if (!made->m_hWnd) {
    delete made;
    return nullptr;
  }
  ::ShowWindow(made->m_hWnd, SW_SHOWNORMAL);
  ::UpdateWindow(made->m_hWnd);
  return made;
}

// The entry point for the dumpSelection hook. The tests run in a fixed order and the first match
// wins, so a graphic that is an LED object and also has a bitmap gets the LED dump. DumpPlain
// takes what is left.
void DumpSelectionInfo(CBaseGraphic* graphic) {
  if (!g_open || !graphic) return;
  if (CGroup* group = graphic->GetAsGroup()) {
    // A group flagged EO2_SELECTION is not dumped, and since the function returns before any
    // Clear, the window keeps its previous text.
    if (!(group->Type2 & EO2_SELECTION)) CSelectionDlg::DumpGroup(group, 0);
    return;
  }
  CGraphic* part = graphic->GetAsPart();
  if (!part) return;
  if (part->IsLED())
    CSelectionDlg::DumpLEDParams(part);
  else if (IsPowerSupplyObject(part))
    CSelectionDlg::DumpPowerSupply(part);
  else if (part->HasBitmap())
    CSelectionDlg::DumpBitmap(part);
  else
    CSelectionDlg::DumpPlain(part);
}

// Must run before the hooks can have any effect. The dump hook may be called with no window open,
// as it then returns at once. The starter ignores the editor it is given and reads MainAppWindow
// when it is called, not when it is installed.
void InstallSelectionWindow() {
  GetSelectionHooks().dumpSelection = &DumpSelectionInfo;
  SetSelectionWindowStarter([](CLayoutEditor&) { ShowSelectionWindow(MainAppWindow); });
}
