// CLayoutEditor: the weld commands of the layout (Weld, the common welds and
// the newer weld's three commands), their switches, and Calculate Area.
//
// A weld replaces the selection by one graphic inside one undo step. The
// weld checks its own result and falls back to a computed union where its
// passes go wrong; such a weld is traced with the size of its input. A weld
// that throws, or that loses every loop of an input that had some, is taken
// back whole: the letters stay as they were and the user is told.
#include <cstdio>
#include <exception>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "debug/FixBezierDoublebacks.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/weld/NewerWeld.h"
#include "geometry/veclist.h"
#include "geometry/weld/WeldFallbackUnion.h"
#include "geometry/weld/WeldScale.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "platform/dialogs/MessageBox.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/SelfIntersections.h"

namespace {

constexpr UINT kCmdWeld = 289;             // IDM_TOOLS_WELD, the toolbar's Weld
constexpr UINT kCmdWeldAuto = 306;         // IDM_WELDAUTO
constexpr UINT kCmdCommonWeld = 22036;     // IDM_COMMONWELD
constexpr UINT kCmdForceLoopOrder = 23675; // IDM_TOOLS_FORCELOOPORDER
constexpr UINT kCmdCacheWelds = 25288;     // IDM_CACHE_WELDS
constexpr UINT kCmdNewWeldPlugin = 24230;  // IDM_NEWWELD_PLUGIN
constexpr UINT kCmdCalcArea = 24441;       // IDM_TOOLS_CALCAREA

// The merge of the selection into one graphic, its insertion recorded and
// its sources taken away with undo, without a clean-up of its vectors.
constexpr DWORD kWeldMergeOptions = 0x402400 | NZ_DELETESOURCE;
// The weld modes: the toolbar's Weld drops loops of the wrong direction; the
// common weld of 22036 welds into a copy in one piece.
constexpr DWORD kWeldModeWeld = 1;
constexpr DWORD kWeldModeOther = 0;
constexpr DWORD kWeldModeCommon = 0x10004;
// A deep copy that keeps the source's link.
constexpr DWORD kCopyKeepLink = 0x200000;

// The display factors, held in single precision and squared.
constexpr float kMmPerInch = 25.4f;
constexpr float kCmPerInch = 2.54f;

// How a weld's input is described in the trace.
std::string DescribeInput(const VECLIST& list) {
  const FRECT b = const_cast<VECLIST&>(list).GetBounds();
  char text[160];
  std::snprintf(text, sizeof text, "%d elements in %d loops, %g x %g", list.GetCount(),
                const_cast<VECLIST&>(list).CountLoops(), b.right - b.left, b.top - b.bottom);
  return text;
}

// Welds the list in place with the mode; false when the weld failed (it
// threw, or an input with loops came out with none). A weld that fell back
// to the computed union is traced.
bool WeldList(VECLIST& list, DWORD mode, const char* name) {
  const int loopsBefore = list.CountLoops();
  const std::string input = DescribeInput(list);
  const int fallbacks = CWeldFallbackUnion::UsedCount();
  // The weld leaves a drawing beyond its integer range as it is: that is
  // no weld.
  CWeldScale scale;
  const FRECT bounds = list.GetBounds();
  scale.ChooseFor(bounds);
  if (!bounds.IsInverted() && !scale.Fits(bounds)) {
    TraceMsg("Weld of '%s': too large to weld: %s", name, input.c_str());
    return false;
  }
  try {
    list.WeldVectors(mode, nullptr, 0, TRUE);
  } catch (const std::exception& e) {
    TraceMsg("Weld of '%s' failed (%s): %s", name, e.what(), input.c_str());
    return false;
  }
  if (CWeldFallbackUnion::UsedCount() != fallbacks)
    TraceMsg("Weld of '%s' fell back to the computed union: %s", name, input.c_str());
  if (loopsBefore > 0 && list.CountLoops() == 0) {
    TraceMsg("Weld of '%s' left no outline: %s", name, input.c_str());
    return false;
  }
  return true;
}

void ToggleStoredSwitch(int& value, const char* key) {
  value = value ? 0 : 1;
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

// The commands OnWeldCommand takes, beside its switch.
const bool kOnWeldCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnWeldCommand",
     {22036, 23675, 24230, 24441, 25288, 289, 306, IDM_NEWOPTWELD_NOREMOVE,
      IDM_OPTWELD_COMMON, IDM_OPTWELD_STD},
     [](CLayoutEditor& e, UINT c) { return e.OnWeldCommand(c); }});
}  // namespace

int CLayoutEditor::OnWeldCommand(UINT command) {
  switch (command) {
    case kCmdWeld:
    case kCmdWeldAuto:
    case kCmdCommonWeld:
      WeldSelection(command);
      return 1;
    case IDM_OPTWELD_STD:
    case IDM_OPTWELD_COMMON:
    case IDM_NEWOPTWELD_NOREMOVE: {
      if (!GetCurrentObject()) return 1;
      CGraphic* result = command == IDM_OPTWELD_STD      ? OnOptWeldStd(*this)
                         : command == IDM_OPTWELD_COMMON ? OnOptWeldCommon(*this)
                                                         : OnNewOptWeldNoRemove(*this);
      if (result) SimpleSelectGraphic(result);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    }
    case kCmdForceLoopOrder:
      // Kept with the settings so that the menu's check mark follows it.
      ToggleStoredSwitch(Globals.ForceLoopOrder, "Globals.ForceLoopOrder");
      return 1;
    case kCmdCacheWelds:
      ToggleStoredSwitch(Globals.CacheWelds, "Globals.CacheWelds");
      return 1;
    case kCmdNewWeldPlugin:
      // A stored switch only: no weld plug-in exists, the welds stay ours.
      ToggleStoredSwitch(Globals.NewOptWeld, "Globals.NewOptWeld");
      return 1;
    case kCmdCalcArea:
      if (GetCurrentObject()) ShowArea(GetCurrentObject());
      return 1;
    default:
      return -1;
  }
}

CGraphic* CLayoutEditor::WeldSelection(UINT command) {
  ResetEditTool(false);
  CBaseGraphic* current = GetCurrentObject();
  if (!current) return nullptr;
  BeginProgress(0, "Weld", 2);
  const char* label = command == kCmdWeld ? "Weld" : "Common Weld";
  StartActionGroup(label, __LINE__, __FILE__);
  SetProgressRange(2);
  SetProgress(1);

  bool sound = false;
  CGraphic* g = nullptr;
  try {
    g = CombineToGraphic(current, kWeldMergeOptions);
    if (g && g->Vecs) {
      if (Globals.ForceLoopOrder && CheckGraphicSelfIntersections(g, 0, ""))
        g->ReorderLoops(0, 0);
      SetProgress(2);
      if (Globals.AutoFixDoubleBackBeziersWhenOutliningAndWelding) FixBezierDoublebacks(g, true);
      if (command == kCmdCommonWeld) {
        CGraphic copy;
        CGraphic::CloneInto(*g, copy, kCopyKeepLink);
        CGraphic* added = AddPartOnLayer(copy, true, false, 0);
        if (added) {
          if (!added->Vecs) added->Vecs = new VECLIST("VEC");
          added->Vecs->RemoveAll();
          added->OnVectorPathChanged(0);
          added->Vecs->AppendList(g->Vecs);
          sound = WeldList(*added->Vecs, kWeldModeCommon, g->Name);
          added->SetName("Common Weld");
          CGraphic::RecalcBoundsKeepPlace(added);
          added->FlagRegen(0, 0, 0, 0);
          DeleteGraphic(g, false, true);
          g = added;
        }
      } else {
        const std::string former = g->Name;
        sound = WeldList(*g->Vecs, command == kCmdWeld ? kWeldModeWeld : kWeldModeOther, g->Name);
        char name[300];
        std::snprintf(name, sizeof name, "Weld of %s", former.c_str());
        g->SetName(name);
      }
    }
  } catch (const std::exception& e) {
    TraceMsg("Weld: %s", e.what());
    sound = false;
  }

  if (!sound || !g) {
    // Nothing half welded stays: the merge and the weld are taken back.
    DiscardActionGroup(__LINE__, __FILE__);
    EndProgress();
    if (g)
      AppMessageBox(TranslateText("The weld could not be completed; the graphics are left as "
                                  "they were."),
                    nullptr, MB_OK | MB_ICONWARNING);
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return nullptr;
  }
  RegenEffects(g);
  StopActionGroup(__LINE__, __FILE__);
  CGraphic::RecalcBoundsKeepPlace(g);
  SimpleSelectGraphic(g);
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  EndProgress();
  DisableCommand(kCmdWeld);
  return g;
}

double CLayoutEditor::EnclosedArea(CBaseGraphic* graphic) {
  double sum = 0;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(graphic, position)) {
    CGraphic* g = CBaseGraphic::GetAsPartSafe(part);
    if (g && g->Vecs) sum += g->Vecs->CalcRunGapArea(g->scale, g->xScale);
  }
  return sum;
}

std::string CLayoutEditor::FormatArea(double squareInches) {
  char text[160];
  switch (GetDisplayUnits()) {
    case kUnitsMillimetres:
      std::snprintf(text, sizeof text, "Area is %.0f square mm",
                    squareInches * (static_cast<double>(kMmPerInch) * kMmPerInch));
      break;
    case kUnitsCentimetres:
      std::snprintf(text, sizeof text, "Area is %.0f square cm",
                    squareInches * (static_cast<double>(kCmPerInch) * kCmPerInch));
      break;
    default:
      std::snprintf(text, sizeof text, "Area is %.3f square inches", squareInches);
      break;
  }
  return TranslateText(text);
}

void CLayoutEditor::ShowArea(CBaseGraphic* graphic) {
  const std::string text = FormatArea(EnclosedArea(graphic));
  AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}
