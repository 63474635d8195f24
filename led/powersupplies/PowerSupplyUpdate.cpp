/*
 * Takes each placed supply's load and module count from the runs of the LED letters and carries
 * them on to its label, the pane and the statistics, and also creates, finds, selects and draws
 * supplies. The work starts from the editor's graphic list, split by IsPowerSupplyObject into
 * supplies and letters, which are matched through the supply record's link. UpdatePowerSupplyData
 * writes the figures into the record first, because the status line and the label text are read
 * from it. PSF_SELECTED in the records is the shared mark of the current supply, which the
 * selecting, updating and drawing functions all consult.
 */
#include "led/powersupplies/PowerSupplyUpdate.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "geometry/device/RealWnd.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/StatsUpdate.h"
#include "led/stats/TrueTypeStatsMode.h"
#include "led/stats/VariableText.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/GlobalSettings.h"

namespace {

std::vector<CGraphic*> GraphicsOfEditor(const CEditorLink& editor) {
  std::vector<CGraphic*> out;
  // A null position starts the walk; GetNextGraphic moves it on and ends the loop with null. The
  // vector holds the editor's own graphics, so it must not outlive a change to them.
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
  return out;
}

// The letters (LED graphics with modules) of the layout, without supplies.
bool IsLetterWithModules(const CGraphic* g) {
  // The test for Runs comes last but matters most to the callers: they dereference the pointer
  // without a check of their own.
  return !IsPowerSupplyObject(g) && HasLEDModules(g) && g->LEDParams.Runs;
}

// The count of the letters' modules whose own record names the supply.
LONG CountModuleRecordsOf(const std::vector<CGraphic*>& graphics, const CLEDPowerSupply& supply) {
  LONG count = 0;
  for (const CGraphic* letter : graphics) {
    if (!IsLetterWithModules(letter)) continue;
    const CLEDRuns* runs = letter->LEDParams.Runs;
    for (int i = 0; i < runs->GetCount(); ++i) {
      const CLEDRun* run = runs->GetAt(i);
      // A run index within the count can still yield null, as can a module index below.
      if (!run) continue;
      for (int j = 0; j < run->GetModuleCount(); ++j)
        if (const CLEDModule* module = run->GetModule(j);
            module && IsModuleOfPowerSupply(*module, supply))
          ++count;
    }
  }
  return count;
}

constexpr float kLabelFontSize = 1.5f;
// Goes into Values[2] of the label, the slot that SetLabelDevStroke and DrawPowerSupplyGraphic
// write too, so it lasts until the next selection or drawing.
constexpr DWORD kLabelDevStroke = 2;
constexpr float kLabelMargin = 0.02f;
// Stands in for an empty setting. It has no $COST, so the default label needs no price from the
// database.
constexpr const char* kDefaultInfoText =
    "Load: $PCT_LOAD\r\nModules: $MOD_COUNT\r\nWatts: $MOD_WATTS of $MAX_PS_WATTS\r\nPS: "
    "$PS_NAME";

std::string CurrencySymbol() {
  // The structure belongs to the C library and a later call may overwrite it, so the symbol is
  // copied into the returned string at once. The plain "C" locale has an empty symbol, which gives
  // "$".
  const std::lconv* locale = std::localeconv();
  const char* symbol = locale ? locale->currency_symbol : nullptr;
  return symbol && *symbol ? symbol : "$";
}

// The label of the supply laid out anew, and the supply's outline made the
// label's rectangle.
void UpdatePowerSupplyLabel(CGraphic& supply) {
  if (!supply.TTDrawObj) supply.TTDrawObj = new CTTDrawObj;
  CTTDrawObj& label = *supply.TTDrawObj;
  // Text, font size and stroke must be set before Measure, since the outline below is built from
  // the measured bounds.
  label.Text = GetPowerSupplyInfoText(supply.LEDParams.PowerSupply);
  label.SetFontSize(kLabelFontSize);
  label.Values[2] = kLabelDevStroke;
  label.Present = 1;
  label.Measure(supply, 1.0f);

  const FRECT measured = label.GetBounds();
  const float width = std::fabs(measured.right - measured.left);
  const float height = std::fabs(measured.top - measured.bottom);
  // Nothing measured (no text could be laid out): the outline stays.
  if (width > 0 && height > 0) {
    // The old corner has to be read before ClearVectors removes the outline it comes from. The new
    // rectangle is built at the origin, from (0, height) to (width, 0), and then moved back, so a
    // longer text grows the supply to the right and downwards.
    const FRECT before = supply.GetRotatedBounds();
    supply.ClearVectors();
    supply.AddRectLoop(0, height, width, 0);
    supply.RecalcBoundsAndOrigin(0, 0, nullptr);
    supply.scale = 1;
    supply.MoveTopLeftTo(before.left, before.top);
  }
  label.PctMargin = kLabelMargin;
}

}  // namespace

std::string GetPowerSupplyInfoText(const CLEDPowerSupply& record) {
  const std::string& setting = Globals.PowerSupplyInfoText;
  const std::string templ = setting.empty() ? kDefaultInfoText : setting;
  // A load of 45 on a supply of 60 watts gives 75, shown as "75.0". A record without watts shows 0
  // instead of dividing by zero.
  const float percent = record.Watts != 0 ? record.Load / record.Watts * 100 : 0;
  // The safe watts are the full watts less the margin: 60 with a margin of 12 shows "48.0". The
  // name is measured with strnlen because a name that fills its field has no terminating null.
  VariableList values = {
      {"$PCT_LOAD", FormatTemp("%.1f", percent)},
      {"$MOD_COUNT", FormatTemp("%d", static_cast<int>(record.ModuleCount))},
      {"$MOD_WATTS", FormatTemp("%.1f", record.Load)},
      {"$SAFE_PS_WATTS", FormatTemp("%.1f", record.Watts - record.Margin)},
      {"$MAX_PS_WATTS", FormatTemp("%.1f", record.Watts)},
      {"$PS_NAME", std::string(record.Name, strnlen(record.Name, sizeof record.Name))},
  };
  // The price is looked up in the database only for a template that shows it.
  if (templ.find("$COST") != std::string::npos)
    values.emplace_back(
        "$COST", CurrencySymbol() + FormatTemp("%.2f", GetLEDPowerSupplyDB().GetPrice(record)));
  return SubstituteVariables(templ, values, std::string(), false);
}

int CollectPowerSupplyGraphics(const CEditorLink& editor, std::vector<CGraphic*>& list) {
  int count = 0;
  for (CGraphic* g : GraphicsOfEditor(editor)) {
    if (!IsPowerSupplyObject(g)) continue;
    list.push_back(g);
    ++count;
  }
  return count;
}

bool IsModuleOfPowerSupply(const CLEDModule& module, const CLEDPowerSupply& supply) {
  // Both links must be set before they are compared, otherwise a module without a supply would
  // match a supply without a link.
  return module.PowerSupply.IsSet() && supply.Link.IsSet() &&
         module.PowerSupply.Link == supply.Link;
}

void RecountPowerSupplyModules(const CEditorLink& editor) {
  // One list serves both loops: the outer one picks the supplies and CountModuleRecordsOf goes
  // through the letters for each of them. Here a module's own record decides, while
  // SumPowerSupplyLoad leaves the decision to the runs.
  const std::vector<CGraphic*> graphics = GraphicsOfEditor(editor);
  for (CGraphic* g : graphics) {
    if (!IsPowerSupplyObject(g)) continue;
    CLEDPowerSupply copy;
    copy.CopyPowerSupplyRecord(g->LEDParams.PowerSupply);
    g->LEDParams.PowerSupply.ModuleCount = CountModuleRecordsOf(graphics, copy);
  }
}

float SumPowerSupplyLoad(const CEditorLink& editor, const CLEDPowerSupply& supply, int* moduleCount,
                         bool perRun, bool includeSelected) {
  float watts = 0;
  int count = 0;
  for (const CGraphic* letter : GraphicsOfEditor(editor)) {
    if (!IsLetterWithModules(letter)) continue;
    const CLEDRuns* runs = letter->LEDParams.Runs;
    // The count and the watts are asked with the same includeSelected, so that both describe the
    // same modules. perRun changes the way the watts are taken, not the count.
    count += runs->CountModulesForPowerSupply(supply, includeSelected);
    watts += perRun ? runs->GetLoadForPowerSupply(supply, includeSelected)
                    : runs->GetWattsForPowerSupply(supply, includeSelected);
  }
  // The count is optional; callers that need the watts alone pass null.
  if (moduleCount) *moduleCount = count;
  return watts;
}

void UpdatePowerSupplyData(const CEditorLink& editor, CGraphic& supply) {
  if (!IsPowerSupplyObject(&supply)) return;
  CLEDPowerSupply& record = supply.LEDParams.PowerSupply;
  // A fixed load keeps both figures as they are, but the status text and the label are still
  // renewed from them.
  if (!record.HasFlags(PSF_FIXED_LOAD)) {
    int count = 0;
    record.Load = SumPowerSupplyLoad(editor, record, &count, false, false);
    record.ModuleCount = count;
  }
  if (CLEDPSList* list = GetLEDPSList(); list && record.IsSelected()) {
    // A placed supply has watts (IsPowerSupplyObject).
    const double percent = static_cast<double>(record.Load) / record.Watts * 100.0;
    char status[128];
    // With a load of 45, 60 watts and 30 modules the text reads "L: 75.0%  W: 45.0 / 60.0 w  M:
    // 30". snprintf cuts a text that would not fit the buffer.
    std::snprintf(status, sizeof status, "L: %.1f%%  W: %.1f / %.1f w  M: %d", percent,
                  static_cast<double>(record.Load), static_cast<double>(record.Watts),
                  static_cast<int>(record.ModuleCount));
    list->SetStatusText(status);
  }
  UpdatePowerSupplyLabel(supply);
}

void UpdateAllPowerSupplies(const CEditorLink& editor, bool updateStatistics) {
  TraceMsg("UpdateAllPowerSupplies");
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(editor, supplies);
  // Remembers the selected supply for the refill below; it stays null when none is marked, and the
  // last one wins if several are.
  const CGraphic* current = nullptr;
  for (CGraphic* supply : supplies) {
    if (!supply) continue;
    UpdatePowerSupplyData(editor, *supply);
    if (supply->LEDParams.PowerSupply.IsSelected()) current = supply;
  }
  // The pane's entries show the loads just taken: drawn again, or listed
  // afresh (the current one selected) when supplies came or went.
  if (CLEDPSList* list = GetLEDPSList()) {
    CLEDPSListBox& box = list->GetListBox();
    // Without a list window there is nothing to fill or repaint, yet the records and labels are
    // already up to date.
    if (HWND window = box.GetSafeHwnd()) {
      if (box.GetShownCount() != static_cast<int>(supplies.size()))
        box.FillPowerSupplies(editor, current, true);
      else
        ::InvalidateRect(window, nullptr, TRUE);
    }
  }
  // Comes last so that the statistics are computed after every supply has its new load.
  if (updateStatistics) RefreshLEDStatistics();
}

PowerSupplyEditorHooks& GetPowerSupplyEditorHooks() {
  // Built on the first call and shared by all callers, so hooks installed once are seen
  // everywhere.
  static PowerSupplyEditorHooks hooks;
  return hooks;
}

namespace {

constexpr COLORREF kSupplyFill = RGB(245, 245, 245);
constexpr COLORREF kOverloadedText = RGB(250, 0, 0);
constexpr COLORREF kBoxFrame = RGB(50, 50, 50);

void Redraw() {
  // Calling an empty std::function throws, so a hook that has not been installed is passed over.
  if (auto& redraw = GetPowerSupplyEditorHooks().redraw) redraw();
}

void SetLabelDevStroke(CGraphic& supply, DWORD stroke) {
  // A supply has no label until UpdatePowerSupplyLabel first creates one.
  if (supply.TTDrawObj) supply.TTDrawObj->Values[2] = stroke;
}

// Load over watts; a record without watts is no supply and counts as 0.
double LoadRatio(const CGraphic* supply) {
  const CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
  return record.Watts != 0 ? static_cast<double>(record.Load) / record.Watts : 0.0;
}

}  // namespace

CGraphic* CreatePowerSupplyGraphic(CEditorLink& editor, const CLEDPowerSupply& record,
                                   const CGraphic* nearGraphic) {
  CLayerList* layers = editor.GetLayerList();
  bool made = false;
  CLayer* layer = layers ? layers->FindLayer(kPowerSupplyLayer, true, &made) : nullptr;
  // A new layer would lie under the layout's own, so that a background
  // panel hid the supply: it goes above them (the layers kept on top stay
  // there). A layer the layout has keeps the place the user gave it.
  if (made) {
    layers->MoveToFront(layer);
    layers->OrderTopLayers();
  }
  const float w = record.Long_Dimension;
  const float h = record.Short_Dimension;

  CGraphic prepared;
  prepared.Create(nullptr, nullptr, false);
  // While the copy on the stack is prepared it tells no editor of its
  // moves: the running tool would take it as its graphic and keep it after
  // it is gone. The added graphic has the editor again.
  CGraphicHost* owner = prepared.OwnerEditor;
  prepared.OwnerEditor = nullptr;
  CLEDPowerSupply& copy = prepared.LEDParams.PowerSupply;
  copy.CopyPowerSupplyRecord(record);
  // The new link must follow the record's copy. With the source's link two supplies would claim
  // the same modules, and FindPowerSupplyGraphic would answer whichever comes first.
  copy.Link = LINKID::New();
  prepared.Flags3 |= 0x800000;
  prepared.Flags2 |= kPowerSupplyGraphicFlag;
  prepared.SetFillCOLORREF(kSupplyFill, false, false);
  prepared.SetStrokeWidth(Globals.PowerSupplyStrokeWidth, true, false);
  CColor6 black;
  black.InitFromCOLORREF(RGB(0, 0, 0));
  prepared.SetStroke(black, false, 0);
  prepared.AddRectLoop(0, h, w, 0);
  prepared.RecalcBoundsAndOrigin(0, 0, nullptr);
  // Subtracting the full width puts the right edge at the page centre: on a page 48 wide, a supply
  // 10 wide starts at 24 - 10 = 14 and ends at 24.
  prepared.MoveTopLeftTo(editor.GetPageWidth() / 2 - w, editor.GetPageHeight() / 2);
  prepared.SetName("Power Supply");
  if (layer) prepared.LayerID = layer->GetId();

  prepared.OwnerEditor = owner;
  CGraphic* added = editor.AddPart(prepared, true, false, 0);
  // From here on the work is done on the added graphic, since the prepared one ends with this
  // function.
  if (!added) return nullptr;
  added->FlagRegen(0, 0, 0, 0);
  // Y grows upwards, so below means a smaller y. For a neighbour from x 10 to 20 with top 8 and
  // bottom 3, a supply 4 wide gets its left edge at 15 - 2 = 13 and its top at 3 - 0.1 * 5 = 2.5.
  if (nearGraphic) {
    const FRECT near = nearGraphic->GetRotatedBounds();
    const float nearHeight = near.top - near.bottom;
    const FRECT own = added->GetRotatedBounds();
    const float width = own.right - own.left;
    const float cx = (near.left + near.right) / 2;
    added->MoveTopLeftTo(cx - width / 2, near.bottom - 0.1f * nearHeight);
  }
  Redraw();
  return added;
}

CGraphic* FindPowerSupplyGraphic(const CLEDPowerSupply& record) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  // A record without a link is turned away here, because it would equal the first supply whose
  // link is unset too.
  if (!editor || !record.Link.IsSet()) return nullptr;
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(*editor, supplies);
  for (CGraphic* g : supplies)
    if (g->LEDParams.PowerSupply.Link == record.Link) return g;
  return nullptr;
}

void SelectPowerSupplyGraphic(const CEditorLink& editor, CGraphic* graphic) {
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(editor, supplies);
  // The flags are settled for all supplies first, because the record that marks the runs
  // afterwards is copied from the graphic. A null graphic matches none, so every supply loses its
  // mark.
  for (CGraphic* g : supplies) {
    CLEDPowerSupply& record = g->LEDParams.PowerSupply;
    if (g == graphic) {
      record.Flags |= PSF_SELECTED;
      if (CLEDPSList* list = GetLEDPSList()) list->ShowSelectedPowerSupplyStats(g);
      SetLabelDevStroke(*g, 2);
    } else {
      record.Flags &= ~PSF_SELECTED;
      SetLabelDevStroke(*g, 1);
    }
  }
  // No supply chosen: a blank record marks no run.
  const CLEDPowerSupply chosen = IsPowerSupplyObject(graphic)
                                     ? graphic->LEDParams.PowerSupply
                                     : CLEDPowerSupply();
  for (CGraphic* g : GraphicsOfEditor(editor))
    if (g->IsLED() && g->LEDParams.Runs) g->LEDParams.Runs->MarkRunsOfPowerSupply(chosen);
  Redraw();
}

void SetSelectedPowerSupplyFlags(const CEditorLink& editor, CGraphic* graphic, bool update) {
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(editor, supplies);
  const std::vector<CGraphic*> graphics = GraphicsOfEditor(editor);
  for (CGraphic* g : supplies) {
    CLEDPowerSupply& record = g->LEDParams.PowerSupply;
    const bool was = record.IsSelected();
    if (g == graphic)
      record.Flags |= PSF_SELECTED;
    else
      record.Flags &= ~PSF_SELECTED;
    // Runs for every supply, whether or not its mark changed. Each run is handed the supply
    // graphic it already has, so its assignment stays the same.
    for (CGraphic* letter : graphics) {
      if (!letter->LEDParams.Runs) continue;
      CLEDRuns& runs = *letter->LEDParams.Runs;
      for (int i = 0; i < runs.GetCount(); ++i)
        if (CLEDRun* run = runs.GetAt(i); run && run->BelongsToPowerSupply(record))
          run->SetPowerSupply(run->PowerSupplyGraphic, true, false);
    }
    // When the mark moves from one supply to another, just these two are updated; the rest keep
    // their figures and labels.
    if (update && was != record.IsSelected()) UpdatePowerSupplyData(editor, *g);
  }
}

CGraphic* GetSelectedPowerSupplyGraphic(const CEditorLink& editor) {
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(editor, supplies);
  for (CGraphic* g : supplies)
    if (g->LEDParams.PowerSupply.IsSelected()) return g;
  if (supplies.empty()) return nullptr;
  // The stable sort keeps the editor's order among equal ratios. A load of 20 on 100 watts (0.2)
  // comes before 30 on 60 (0.5), although a supply without watts would count as 0 and come first.
  std::stable_sort(supplies.begin(), supplies.end(), [](const CGraphic* a, const CGraphic* b) {
    return LoadRatio(a) < LoadRatio(b);
  });
  // Sets the mark alone: the pane, the label strokes and the runs' marks are left as they were,
  // unlike in SelectPowerSupplyGraphic.
  supplies.front()->LEDParams.PowerSupply.Flags |= PSF_SELECTED;
  return supplies.front();
}

FRECT GetPowerSupplyAnchorBox(const CGraphic& graphic) {
  FRECT box;
  GetPowerSupplyBoxRect(graphic.LEDParams.PowerSupply, box, &graphic);
  return box;
}

bool DrawPowerSupplyGraphic(CGraphic& graphic, CRealWnd& window) {
  if (!graphic.TTDrawObj || !IsTrueTypeStatsMode()) return false;
  CTTDrawObj& label = *graphic.TTDrawObj;
  label.Rect = graphic.GetRotatedBounds();
  const bool supply = IsPowerSupplyObject(&graphic);
  const bool boxes = Globals.ShowPowerSupplyDataBoxes != 0;
  if (supply) {
    CLEDPowerSupply& record = graphic.LEDParams.PowerSupply;
    label.Colors[1].InitFromCOLORREF(record.IsOverloaded() ? kOverloadedText : RGB(0, 0, 0));
    const FRECT box = GetPowerSupplyAnchorBox(graphic);
    // A thin stroke can come to less than one device unit and be cut to 0, so the frame is kept at
    // 1 or more. The current supply doubles it while the boxes are shown, from 1 to 2 for
    // instance.
    int frame = std::max(1, static_cast<int>(window.RealToWindowLength(
                                Globals.PowerSupplyBoxStrokeWidth)));
    if (boxes && record.IsSelected()) frame *= 2;
    window.FillRealRect(box, graphic.GetFillRGB(window.m_hDC, false), true, 0);
    window.FrameRect(box, false, kBoxFrame, PS_SOLID, false, frame);
    // Four zeros count as bounds not yet set. Uniting with them would stretch the area to the
    // origin: a box from x 10 to 12 would become 0 to 12.
    if (record.WireBounds.left == 0 && record.WireBounds.right == 0 &&
        record.WireBounds.top == 0 && record.WireBounds.bottom == 0)
      record.WireBounds = box;
    else
      record.WireBounds.Union(box);
    // Replaces the stroke that the label update or the selection stored, so the drawn width
    // follows the mark at this moment.
    label.Values[2] = record.IsSelected() ? 3 : 1;
    label.Colors[2].InitFromCOLORREF(RGB(0, 0, 0));
  }
  // With the data boxes switched off a supply still gets its filled and framed box above, but no
  // text. The answer is true in that case too.
  if (!supply || boxes)
    label.Draw(window, &graphic, graphic.scale, false, Globals.ShowPowerSupplyDataBoxBorders != 0);
  return true;
}
