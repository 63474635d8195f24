// The power-supply assignment commands: supplies made from the supply
// chosen in the power-supply pane and placed under the LED letters, one per
// letter, one for all, the fewest by letter or by run without overloading
// any, or a simple stack sized from the total load; the clean-up of stray
// modules that every assignment runs first; and the question that deletes
// the supplies placed before.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "geometry/RectTests.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/loops/LetterLoops.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/powersupplies/RefreshPSList.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/VariableText.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kSource = "LEDCommands_powersupply";
constexpr float kNoBottom = 10000000.0f;
constexpr float kDropFraction = 0.15f;
constexpr float kSideBySide = 1.1f;
constexpr float kStackStep = 0.7f;
// The gap between a supply's label and one it stepped below, a part of its
// height.
constexpr float kLabelRowGap = 0.1f;

// "Change to '%s'?" and the undo step's name "Change LED Power Supply".
constexpr unsigned kChangeToSupplyText = 50287;
constexpr unsigned kChangeSupplyStep = 50092;

const CLEDPowerSupply* g_choiceForTest = nullptr;
bool g_hasChoiceForTest = false;

// The supply chosen in the power-supply pane, copied into a fresh record;
// false when none is chosen.
bool GetChosenSupply(CLEDPowerSupply& out) {
  out = CLEDPowerSupply();
  if (g_hasChoiceForTest) {
    if (!g_choiceForTest) return false;
    out.CopyPowerSupplyRecord(*g_choiceForTest);
    return true;
  }
  CLEDPSList* pane = GetLEDPSList();
  return pane && pane->GetSelectedPowerSupply(&out);
}

float Height(const FRECT& r) { return std::fabs(r.top - r.bottom); }
float Width(const FRECT& r) { return std::fabs(r.right - r.left); }
float CentreX(const FRECT& r) { return (r.left + r.right) / 2; }
float Bottom(const FRECT& r) { return std::min(r.top, r.bottom); }
float Top(const FRECT& r) { return std::max(r.top, r.bottom); }
float Left(const FRECT& r) { return std::min(r.left, r.right); }
float Right(const FRECT& r) { return std::max(r.left, r.right); }

std::vector<CGraphic*> AllGraphics(CLayoutEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
  return out;
}

bool IsGroup(const CBaseGraphic* g) { return g && (g->Type & EO_GROUP); }

// The members of the current object when it is a group, else the object.
std::vector<CGraphic*> CurrentParts(CLayoutEditor& editor, bool& fromSelection) {
  std::vector<CGraphic*> out;
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current) return out;
  if (IsGroup(current)) {
    fromSelection = true;
    current->RefreshGroup();
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(current, position))
      if (CGraphic* g = part->GetAsPart()) out.push_back(g);
  } else if (CGraphic* g = current->GetAsPart()) {
    out.push_back(g);
  }
  return out;
}

std::vector<CGraphic*> ToolSelection(CLayoutEditor& editor) {
  std::vector<CGraphic*> out;
  CGraphics list;
  if (CEditTool* tool = editor.GetTool(); tool && tool->GetWorkingSet(list))
    for (int i = 0; i < list.GetSize(); ++i)
      if (CGraphic* g = list.GetAt(i)->GetAsPart()) out.push_back(g);
  return out;
}

struct Letters {
  std::vector<CGraphic*> graphics;
  bool fromSelection = false;
};

Letters GatherLetters(CLayoutEditor& editor) {
  Letters letters;
  letters.graphics = ToolSelection(editor);
  if (!letters.graphics.empty()) {
    letters.fromSelection = true;
    return letters;
  }
  letters.graphics = CurrentParts(editor, letters.fromSelection);
  if (letters.graphics.empty()) letters.graphics = AllGraphics(editor);
  return letters;
}

// Once the undo group is open: graphics gone from the layout are dropped
// (and the selection with them); nothing left means the whole layout.
void KeepPresent(CLayoutEditor& editor, Letters& letters) {
  const std::vector<CGraphic*> present = AllGraphics(editor);
  const std::size_t before = letters.graphics.size();
  std::erase_if(letters.graphics, [&](CGraphic* g) {
    return std::find(present.begin(), present.end(), g) == present.end();
  });
  if (letters.graphics.size() != before) editor.NoSelection();
  if (letters.graphics.empty()) letters.graphics = present;
}

// A letter with runs: placed by hand (no source path) or laid along its
// outline by LEDize; the supplies themselves are none.
bool IsLEDLetter(CGraphic* g) {
  return g && !IsPowerSupplyObject(g) &&
         (HasRunsWithoutSource(g) || (g->LEDParams.Runs && g->HasClosedLoop() && g->IsLED()));
}

// A supply made for the command, the centre x of the letter it was last
// placed for, and the top it was given under a letter (the letter's bottom
// less the drop; kNoBottom while it stands under none).
struct Made {
  CGraphic* supply;
  float centreX;
  bool placed;
  float top = kNoBottom;
};

void Remember(std::vector<Made>& made, CGraphic* supply, float centreX, float top) {
  for (Made& m : made)
    if (m.supply == supply) {
      m.centreX = centreX;
      m.placed = true;
      m.top = top;
      return;
    }
  made.push_back({supply, centreX, true, top});
}

// What a placed supply shows: its label (the supply's outline) and the data
// box on top of it.
FRECT ShownBox(const CGraphic& supply) {
  FRECT box = supply.GetRotatedBounds();
  box.Union(GetPowerSupplyAnchorBox(supply));
  return box;
}

// The drop keeps the letter clear of all that its supply shows: a supply
// whose data box reaches above the top it was given under its letter goes
// down until the box's top is there. Run once the labels hold their final
// text, which sizes the label and so places the box.
void KeepBelowLetters(const std::vector<Made>& made) {
  for (const Made& m : made) {
    if (m.top == kNoBottom) continue;
    const float over = Top(ShownBox(*m.supply)) - m.top;
    if (over > 0) m.supply->SetTop(Top(m.supply->GetRotatedBounds()) - over);
  }
}

// With the letters from a selection, every supply ends with its bottom on
// the lowest bottom among them (after its centre x went back to its letter
// with recentre).
void AlignBottoms(const std::vector<Made>& made, bool fromSelection, bool recentre) {
  float lowest = kNoBottom;
  for (const Made& m : made) lowest = std::min(lowest, Bottom(m.supply->GetRotatedBounds()));
  if (!fromSelection) return;
  for (const Made& m : made) {
    if (recentre && m.placed) m.supply->MoveCenterXTo(m.centreX);
    m.supply->SetBottom(lowest, false);
  }
}

void Redraw(CLayoutEditor& editor) { editor.DBUpdate(kRedrawAll, nullptr); }

// The closing steps every command shares.
void Close(CLayoutEditor& editor) {
  UpdateAllPowerSupplies(editor, false);
  Redraw(editor);
}

void ZoomAndRefresh(CLayoutEditor& editor) {
  editor.CalcZoomAllRect(nullptr, 0.05f, true, true);
  new CRefreshPSList();
}

// The start of an assignment inside its step: the placed supplies kept or
// deleted as the user answers, the stray modules removed, the supply list
// refreshed.
void BeginAssignment(CLayoutEditor& editor, Letters& letters) {
  KeepPresent(editor, letters);
  RemoveAllStrayModules(editor);
  new CRefreshPSList();
}

// The letter's runs on the supply, the supply centred under the letter
// with its top at y, as one deep step of the letter; with refresh the
// placed supplies' loads are taken again between.
void AttachUnder(CLayoutEditor& editor, CGraphic* letter, CGraphic* supply, const FRECT& bounds,
                 float y, bool refresh) {
  auto* action = new COVDeepAction("Assign Power Supply", letter, false, 0, __LINE__, kSource);
  letter->LEDParams.AttachRunsToPowerSupply(supply);
  if (refresh) UpdateAllPowerSupplies(editor, false);
  supply->MoveCenterXTo(CentreX(bounds));
  supply->SetTop(y);
  action->Commit();
}

// Each made supply's label (the supply's outline) and the data box on top
// of it clear of those of the supplies made before it: one that would
// cover an earlier one steps down a row (its height and a gap) as often as
// it takes, so that letters narrower than their labels show every label
// whole.
void KeepLabelsApart(const std::vector<Made>& made) {
  std::vector<FRECT> placed;
  for (const Made& m : made) {
    const FRECT outline = m.supply->GetRotatedBounds();
    FRECT box = ShownBox(*m.supply);
    const float top = Top(box);
    const float row = Height(box) * (1 + kLabelRowGap);
    if (!PlaceAmong(placed, box, row, static_cast<int>(made.size()), FRECT_Overlaps)) continue;
    if (Top(box) != top) m.supply->SetTop(Top(outline) + (Top(box) - top));
  }
}

// The end of an assignment: the list closed, the supplies' bottoms lined
// up (recentred when asked) and their labels kept apart, the view fitted,
// the step closed, redrawn.
void FinishAssignment(CLayoutEditor& editor, const std::vector<Made>& made, bool fromSelection,
                      bool recentre, CActionGroupScope& group) {
  Close(editor);
  KeepBelowLetters(made);
  AlignBottoms(made, fromSelection, recentre);
  KeepLabelsApart(made);
  ZoomAndRefresh(editor);
  group.Stop(__LINE__, kSource);
  Redraw(editor);
}

void ShowNoUsablePower(bool chosen) {
  AppMessageBox(TranslateText(chosen ? "The selected power supply has no usable power."
                                     : "No power supply is selected."),
                nullptr, MB_ICONEXCLAMATION);
}

}  // namespace

void SetPowerSupplyChoiceForTest(const CLEDPowerSupply* record, bool active) {
  g_choiceForTest = record;
  g_hasChoiceForTest = active;
}

bool OfferChosenPowerSupply(CLayoutEditor& editor, CGraphic& supply) {
  if (!IsPowerSupplyObject(&supply)) return false;
  CLEDPowerSupply chosen;
  if (!GetChosenSupply(chosen)) return false;
  if (AppMessageBox(FormatTemp(GetResString(kChangeToSupplyText), chosen.Name),
                    nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return true;
  CActionGroupScope group(GetResString(kChangeSupplyStep), __LINE__, kSource);
  auto* action = new COVDeepAction(GetResString(kChangeSupplyStep), &supply, false, 0, __LINE__,
                                   kSource);
  CLEDPowerSupply& record = supply.LEDParams.PowerSupply;
  const LINKID link = record.Link;
  record.CopyPowerSupplyRecord(chosen);
  record.Link = link;
  UpdatePowerSupplyData(editor, supply);
  supply.FlagRegen(0, 0, 0, 0);
  supply.Update(0, 0);
  action->Commit();
  UpdateVariableText(editor);
  return true;
}

bool CheckChosenPowerSupply() {
  CLEDPowerSupply record;
  const bool chosen = GetChosenSupply(record);
  if (chosen && record.GetUsableWatts() > 0) return true;
  ShowNoUsablePower(chosen);
  return false;
}

int RemoveAllStrayModules(CLayoutEditor& editor) {
  int removed = 0;
  // Only letters filled by hand stand on their own outline; an LEDized
  // graphic is the centre line its modules sit on, which tells no inside.
  for (CGraphic* g : AllGraphics(editor))
    if (HasRunsWithoutSource(g) && !IsPowerSupplyObject(g))
      removed += g->LEDParams.RemoveStrayModules(g, true);
  return removed;
}

void RemoveStrayModulesCommand(CLayoutEditor& editor) {
  HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  int removed = 0;
  {
    CActionGroupScope group("Remove Stray Modules", __LINE__, kSource);
    group.DropIfEmpty();
    removed = RemoveAllStrayModules(editor);
    group.Stop(__LINE__, kSource);
  }
  SetCursor(before);
  Redraw(editor);
  AppMessageBox(FormatTemp(TranslateText("%d stray modules removed."), removed), nullptr,
                MB_ICONINFORMATION);
}

void DeleteExistingPowerSupplies(CLayoutEditor& editor) {
  std::vector<CGraphic*> supplies;
  if (CollectPowerSupplyGraphics(editor, supplies) == 0) return;
  if (AppMessageBox(TranslateText("Deleting existing power supplies?"), nullptr,
                    MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  for (CGraphic* supply : supplies) editor.DeleteGraphic(supply, true, true);
}

void AddOnePowerSupplyPerLetter(CLayoutEditor& editor) {
  Letters letters = GatherLetters(editor);
  editor.ResetEditTool(false);
  CActionGroupScope group("Add One PS Per Letter", __LINE__, kSource);
  group.DropIfEmpty();
  BeginAssignment(editor, letters);
  std::vector<Made> made;
  float drop = -1;
  for (CGraphic* letter : letters.graphics) {
    if (!IsLEDLetter(letter)) continue;
    const FRECT bounds = letter->GetRotatedBounds();
    if (drop < 0) drop = kDropFraction * Height(bounds);
    const float y = Bottom(bounds) - drop;
    CLEDPowerSupply record;
    if (!GetChosenSupply(record) || record.Watts == 0) continue;
    CGraphic* supply = CreatePowerSupplyGraphic(editor, record, letter);
    if (!supply) continue;
    Remember(made, supply, CentreX(bounds), y);
    AttachUnder(editor, letter, supply, bounds, y, false);
  }
  FinishAssignment(editor, made, letters.fromSelection, true, group);
}

void AddOnePowerSupplyForAll(CLayoutEditor& editor) {
  Letters letters = GatherLetters(editor);
  CActionGroupScope group("Add One PS For All", __LINE__, kSource);
  group.DropIfEmpty();
  BeginAssignment(editor, letters);
  CLEDPowerSupply record;
  std::vector<Made> made;
  if (GetChosenSupply(record) && record.Watts != 0) {
    if (CGraphic* supply = CreatePowerSupplyGraphic(editor, record, nullptr)) {
      FRECT all{};
      for (CGraphic* g : letters.graphics) all.Union(g->GetRotatedBounds());
      for (CGraphic* letter : letters.graphics) {
        if (!IsLEDLetter(letter)) continue;
        auto* action =
            new COVDeepAction("Assign Power Supply", letter, false, 0, __LINE__, kSource);
        letter->LEDParams.AttachRunsToPowerSupply(supply);
        action->Commit();
      }
      supply->MoveCenterXTo(CentreX(all));
      const float top = Bottom(all) - kDropFraction * Height(all);
      supply->SetTop(top);
      made.push_back({supply, CentreX(all), true, top});
    }
  }
  UpdateAllPowerSupplies(editor, false);
  KeepBelowLetters(made);
  ZoomAndRefresh(editor);
  group.Stop(__LINE__, kSource);
  Redraw(editor);
}

void AddOptimalPowerSupplies(CLayoutEditor& editor) {
  Letters letters = GatherLetters(editor);
  editor.ResetEditTool(false);
  CActionGroupScope group("Add Optimal Power Supplies", __LINE__, kSource);
  group.DropIfEmpty();
  BeginAssignment(editor, letters);
  std::vector<Made> made;
  CLEDPowerSupply record;
  GetChosenSupply(record);
  CGraphic* current = CreatePowerSupplyGraphic(editor, record, nullptr);
  if (current) made.push_back({current, 0, false});
  float drop = -1;
  for (CGraphic* letter : letters.graphics) {
    if (!current) break;
    if (!IsLEDLetter(letter) || !letter->LEDParams.Module) continue;
    const FRECT bounds = letter->GetRotatedBounds();
    if (drop < 0) drop = kDropFraction * Height(bounds);
    const float y = Bottom(bounds) - drop;
    const int modules = letter->LEDParams.Runs->GetModuleCount();
    const CLEDPowerSupply& load = current->LEDParams.PowerSupply;
    if (load.ModuleCount > 0) {
      const float watts = letter->LEDParams.Module->GetWatts() * static_cast<float>(modules);
      if (load.WouldOverload(watts)) {
        GetChosenSupply(record);
        CGraphic* next = CreatePowerSupplyGraphic(editor, record, letter);
        if (!next) break;
        current = next;
      }
    }
    Remember(made, current, CentreX(bounds), y);
    AttachUnder(editor, letter, current, bounds, y, true);
  }
  FinishAssignment(editor, made, letters.fromSelection, true, group);
}

void AddOptimalPowerSuppliesByRun(CLayoutEditor& editor) {
  CLogFile log("opt-ps-run.log", "wt", false, true);
  Letters letters = GatherLetters(editor);
  editor.ResetEditTool(false);
  CActionGroupScope group("Add Optimal Power Supplies", __LINE__, kSource);
  group.DropIfEmpty();
  BeginAssignment(editor, letters);
  std::vector<Made> made;
  CLEDPowerSupply record;
  GetChosenSupply(record);
  CGraphic* current =
      letters.graphics.empty() ? nullptr : CreatePowerSupplyGraphic(editor, record, nullptr);
  if (current) made.push_back({current, 0, false});
  float xOffset = 0;
  float lastX = 0;
  const CGraphic* lastLetter = letters.graphics.empty() ? nullptr : letters.graphics.front();
  int runsOnSupply = 0;
  float drop = -1;
  bool first = true;
  for (CGraphic* letter : letters.graphics) {
    if (!current) break;
    if (!IsLEDLetter(letter)) continue;
    const FRECT bounds = letter->GetRotatedBounds();
    float leftX = Left(bounds);
    if (drop < 0) drop = kDropFraction * Height(bounds);
    const float y = Bottom(bounds) - drop;
    if (first) current->SetLeft(leftX);
    first = false;
    std::vector<CLEDRun*> runs;
    for (int i = 0; i < letter->LEDParams.Runs->GetCount(); ++i)
      if (CLEDRun* run = letter->LEDParams.Runs->GetAt(i)) runs.push_back(run);
    std::stable_sort(runs.begin(), runs.end(), [](const CLEDRun* a, const CLEDRun* b) {
      return a->GetModuleCount() < b->GetModuleCount();
    });
    for (CLEDRun* run : runs) {
      log.Write(FormatTemp("%s: Run with %d modules", CBaseGraphic::GetNameSafe(letter),
                           run->GetModuleCount()));
      const CLEDPowerSupply& load = current->LEDParams.PowerSupply;
      if (load.ModuleCount > 0 && load.WouldOverload(run->GetTotalWatts())) {
        GetChosenSupply(record);
        runsOnSupply = 0;
        CGraphic* next = CreatePowerSupplyGraphic(editor, record, letter);
        if (!next) break;
        current = next;
        made.push_back({current, 0, false});
        UpdatePowerSupplyData(editor, *current);
        if (current->TTDrawObj) {
          FRECT trueBounds{};
          current->CalcTrueBounds(trueBounds, 0, 0, 0, 0);
          if (letter == lastLetter) {
            xOffset += kSideBySide * Width(trueBounds);
          } else {
            xOffset = 0;
            leftX = std::max(leftX, lastX);
          }
          current->SetLeft(leftX + xOffset);
          lastX = leftX + xOffset;
          lastLetter = letter;
        }
      }
      auto* action =
          new COVDeepAction("Attach Power Supply to Run", letter, false, 0, __LINE__, kSource);
      ++runsOnSupply;
      run->SetPowerSupply(current, true, false);
      UpdateAllPowerSupplies(editor, false);
      log.Write(FormatTemp("%d: PS load: %f", runsOnSupply,
                           static_cast<double>(current->LEDParams.PowerSupply.GetLoadFraction())));
      current->SetTop(y);
      for (Made& m : made)
        if (m.supply == current) m.top = y;
      action->Commit();
      Redraw(editor);
    }
  }
  FinishAssignment(editor, made, letters.fromSelection, false, group);
}

void SimplePowerSupplyLayout(CLayoutEditor& editor) {
  std::vector<CGraphic*> graphics = ToolSelection(editor);
  if (graphics.size() > 1) graphics.resize(1);
  if (graphics.empty()) {
    bool ignored = false;
    graphics = CurrentParts(editor, ignored);
  }
  if (graphics.empty())
    for (CGraphic* g : AllGraphics(editor))
      if (g->IsLED()) graphics.push_back(g);
  editor.ResetEditTool(false);
  CActionGroupScope group("Add Optimal Power Supplies", __LINE__, kSource);
  group.DropIfEmpty();
  RemoveAllStrayModules(editor);
  new CRefreshPSList();
  float totalWatts = 0;
  int totalModules = 0;
  FRECT all{};
  CLEDModule moduleType;
  bool haveType = false;
  for (CGraphic* g : graphics) {
    const CLEDRuns* runs = g->LEDParams.Runs;
    if (!runs) continue;
    for (int i = 0; i < runs->GetCount(); ++i)
      if (const CLEDRun* run = runs->GetAt(i)) totalWatts += run->GetTotalWatts();
    totalModules += runs->GetModuleCount();
    all.Union(g->GetRotatedBounds());
    CLEDModule candidate;
    if (!haveType && runs->GetFirstModuleRecord(candidate) && candidate.HasIdentity()) {
      moduleType.Assign(candidate);
      haveType = true;
    }
  }
  CLEDPowerSupply record;
  GetChosenSupply(record);
  const float usable = record.GetUsableWatts();
  // Checked before the command runs; a supply without usable watts makes
  // nothing here either.
  const int count = usable > 0 ? static_cast<int>(std::ceil(totalWatts / usable)) : 0;
  if (count > 0) {
    const int modulesEach = totalModules / count;
    const float wattsEach = moduleType.GetWatts() * static_cast<float>(modulesEach);
    const float x = Right(all) + 1.0f;
    float y = Top(all);
    int modulesGiven = 0;
    float wattsGiven = 0;
    for (int j = 0; j < count; ++j) {
      CGraphic* supply = CreatePowerSupplyGraphic(editor, record, nullptr);
      if (!supply) break;
      CLEDPowerSupply& s = supply->LEDParams.PowerSupply;
      const bool last = j == count - 1;
      s.ModuleCount = last ? totalModules - modulesGiven : modulesEach;
      s.Load = last ? totalWatts - wattsGiven : wattsEach;
      modulesGiven += s.ModuleCount;
      wattsGiven += s.Load;
      s.Flags |= PSF_FIXED_LOAD;
      s.Number = j + 1;
      supply->SetTop(y);
      supply->SetLeft(x);
      supply->FlagRegen(0, 0, 0, 0);
      UpdatePowerSupplyData(editor, *supply);
      Redraw(editor);
      y -= kStackStep * Height(supply->GetRotatedBounds());
    }
  }
  Close(editor);
  ZoomAndRefresh(editor);
  group.Stop(__LINE__, kSource);
  Redraw(editor);
}

void RunPowerSupplyAssignment(CLayoutEditor& editor, UINT id) {
  void (*command)(CLayoutEditor&) = nullptr;
  switch (id) {
    case IDM_ADD_ONE_PS_PER_LETTER:
      command = &AddOnePowerSupplyPerLetter;
      break;
    case IDM_ADD_ONE_PS_FOR_ALL:
      command = &AddOnePowerSupplyForAll;
      break;
    case IDM_ADD_OPTIMAL_PS_BY_LETTER:
      command = &AddOptimalPowerSupplies;
      break;
    case IDM_ADD_OPTIMAL_PS_BY_RUN:
      command = &AddOptimalPowerSuppliesByRun;
      break;
    default:
      return;
  }
  Globals.DefaultPowerSupplyMode = static_cast<int>(id);
  SaveGlobals();
  if (!CheckChosenPowerSupply()) return;
  if (!editor.GetCurrentObject()) DeleteExistingPowerSupplies(editor);
  command(editor);
}

void SimplePowerSupplyLayoutCommand(CLayoutEditor& editor) {
  if (!CheckChosenPowerSupply()) return;
  SimplePowerSupplyLayout(editor);
}

void CreateDefaultPowerSupplies(CLayoutEditor& editor) {
  const UINT mode = static_cast<UINT>(Globals.DefaultPowerSupplyMode);
  if (mode == IDM_ADD_ONE_PS_PER_LETTER || mode == IDM_ADD_ONE_PS_FOR_ALL ||
      mode == IDM_ADD_OPTIMAL_PS_BY_LETTER || mode == IDM_ADD_OPTIMAL_PS_BY_RUN)
    RunPowerSupplyAssignment(editor, mode);
}
