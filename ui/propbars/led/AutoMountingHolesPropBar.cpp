// CAutoMountingHolesPropBar: the items, the row guides, the presets and
// the layers of the automatic mounting holes bar.
#include "ui/propbars/led/AutoMountingHolesPropBar.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/dialogs/UserPrompts.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/holes/CustomMountingHoles.h"
#include "ledtools/holes/AutoMountingHolesTool.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// The first bar constructed takes this pointer and a later one leaves it alone; the destructor
// clears it only when it points at the bar being destroyed.
CAutoMountingHolesPropBar* g_bar = nullptr;

constexpr unsigned kTextAddNewLayer = 50049;  // "(Add new layer)"
constexpr int kComboDropHeight = 200;
// A drop-down list rather than an editable combo: the user can only pick an entry, so the text
// read back is one that was added.
constexpr DWORD kListComboStyle =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr DWORD kCheckStyle = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;

// The all-zero row ends the table, which is handed to InitValues without a count.
const PROPBARITEM kItems[] = {
    {kAmhSize, 0, kAmhSize, PBI_MEASURE | PBI_LABEL, 50, 0, 0.0625f, 0, 0},
    {kAmhName, 0, kAmhName, PBI_TEXT | PBI_LABEL, 80, 19, 0, 0, 0},
    {kAmhInline, 0, kAmhInline, PBI_MEASURE | PBI_LABEL, 40, 0, 0.0625f, 0, 0},
    {kAmhMaxSpacing, 0, kAmhMaxSpacing, PBI_MEASURE | PBI_LABEL, 30, 0, 0.5f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

struct CheckItem {
  int id;
  const char* text;
};
// Each id here must also be handled in OnBarCommand and OnWndMsg, and by ToggleSwitch, which maps
// it to the tool's flag.
constexpr CheckItem kSwitches[] = {{kAmhAlignLeft, "Left Aligned"},
                                   {kAmhAlignCenter, "Centered"},
                                   {kAmhAlignRight, "Right Aligned"},
                                   {kAmhDistribute, "Even Distribution Mode"},
                                   {kAmhCrosses, "Add crosses along with holes"}};

// Without a settings store the fallback is the answer, so callers get a usable name either way.
std::string ReadText(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(key, fallback) : fallback;
}

void WriteText(const char* key, const std::string& text) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(key, text.c_str());
}

// A layer made for the holes goes on top, so that the holes show over the
// filled letters they pierce.
void EnsureTopLayer(CLayerList& layers, const char* name) {
  // A layer that already has the name stays where it is in the list; only a newly made one goes in
  // at index 0.
  if (!layers.FindLayer(name, false)) layers.Insert(0, new CLayer(name, false));
}

}  // namespace

CAutoMountingHolesPropBar::CAutoMountingHolesPropBar() {
  SetBarCommand(kAutoMountingHolesBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_bar) g_bar = this;
  // The text ".25" is the default for a key not yet stored; without a store the member keeps the
  // value it was initialised with.
  if (CurrentSettingsStore)
    m_InlineAmount = CurrentSettingsStore->GetFloat(nullptr, "AMHInlineAmt", ".25");
}

CAutoMountingHolesPropBar::~CAutoMountingHolesPropBar() {
  // Raised and not lowered again, so that OnWndMsg takes no more notifications from the controls
  // while the bar is torn down.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_bar == this) g_bar = nullptr;
}

// The caller's window name is ignored in favour of the fixed title; the other arguments go through
// unchanged.
int CAutoMountingHolesPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                             bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Auto Mounting Holes", autoApply, deferItems);
}

// Asked for anew at each call and not kept, because the tool can be absent while the bar exists.
// Callers test the result for null.
CAutoMountingHolesTool* CAutoMountingHolesPropBar::Tool() const {
  return GetAutoMountingHolesTool();
}

// The editor is reached only through the tool: with no tool there is no editor, and the methods
// that need one return without doing anything.
CLayoutEditor* CAutoMountingHolesPropBar::Editor() const {
  CAutoMountingHolesTool* tool = Tool();
  return tool ? tool->m_pLayout : nullptr;
}

void CAutoMountingHolesPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddComboBox(&presets_, 0, kAmhPreset, 100, CMountingHoleComboBox2::kDropHeight, 0, 0, nullptr);
  presets_.Fill();
  // Selecting from code sends no CBN_SELCHANGE, so the tool does not learn of this choice here;
  // OnInitialUpdate passes it on through OnPresetChange.
  if (presets_.GetCount() > 0) presets_.SetCurSel(0);
  AddComboBox(&guideCount_, kListComboStyle, kAmhGuideCount, 40, kComboDropHeight, 0, 0, nullptr);
  for (const char* n : {"1", "2", "3", "4", "5", "6"}) guideCount_.AddString(n);
  // Index 1 is the entry "2", so a newly built bar starts with two rows.
  guideCount_.SetCurSel(1);
  AddComboBox(&holeLayers_, kListComboStyle, kAmhHoleLayer, 100, kComboDropHeight, 0, 0, nullptr);
  AddComboBox(&crossLayers_, kListComboStyle, kAmhCrossLayer, 100, kComboDropHeight, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  for (const CheckItem& item : kSwitches) AddCheckButton(item.text, kCheckStyle, item.id);
  AddTextButton(kAmhEvenGuides, "Make all guides evenly spaced vertically", 0, false);
  AddCheckButton("Lock Guideline", kCheckStyle, kAmhLockGuide);
  AddCheckButton("Add / remove the selected guideline", kCheckStyle, kAmhToggleRow);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kAmhAddPreset, "Add Mounting Hole Preset", 0, false);
  AddTextButton(kAmhRemovePreset, "Remove Mounting Hole Preset", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kAmhPreview, "&Preview", 0, false);
  AddTextButton(kAmhAddHoles, "Add Holes", 0, false);
  ClearPinButtons();
}

// The order matters. OnPresetChange ends in UpdateBar, which writes the inline amount and spacing
// into their fields; OnGuideCountChange then makes the row guides and runs OnPreview, which reads
// those fields back. The layer names are loaded before the combos are filled, since filling
// selects the held name and stores it again.
void CAutoMountingHolesPropBar::OnInitialUpdate() {
  if (CAutoMountingHolesTool* tool = Tool()) {
    SetTool(tool, true);
    SetObject(tool->GetGraphic(), false);
  }
  CPropBar::OnInitialUpdate();
  if (Tool() && presets_.m_hWnd) {
    // The preset list may have changed since the items were built.
    const int at = std::max(presets_.GetCurSel(), 0);
    presets_.Fill();
    // The old position is kept where it still exists. With index 4 selected and only 3 presets
    // left, min(4, 2) selects the last one; with nothing selected, -1 was raised to 0 above.
    if (presets_.GetCount() > 0) presets_.SetCurSel(std::min(at, presets_.GetCount() - 1));
    OnPresetChange();
  }
  OnGuideCountChange();
  m_HoleLayer = ReadText("AMHSelectedLayer", "Holes");
  m_CrossLayer = ReadText("AMHSelectedCrossLayer", "Crosshairs");
  FillHoleLayerCombo();
  FillCrossLayerCombo();
}

// BM_SETCHECK changes the mark without sending BN_CLICKED, so showing a state does not toggle the
// switch behind it. An id without a control is skipped.
void CAutoMountingHolesPropBar::SetCheck(int id, bool on) {
  if (CWnd* control = FindItemControl(id))
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CAutoMountingHolesPropBar::UpdateBar() {
  CAutoMountingHolesTool* tool = Tool();
  // A counter and not a flag, so that nested updates work. While it is above zero OnWndMsg does
  // not act on WM_COMMAND, and values shown here are not taken for user input. Each raise needs
  // its matching lowering.
  ++m_nUpdating;
  if (tool) {
    ShowItemValue(kAmhSize, tool->m_Preset.size, 0, -1e9f, 1e9f, 0);
    SetItemWindowText(kAmhName, tool->m_Preset.GetName().c_str());
    ShowItemValue(kAmhMaxSpacing, tool->m_MaxSpacing, 0, -1e9f, 1e9f, 0);
    SetCheck(kAmhAlignLeft, tool->m_AlignLeft != 0);
    SetCheck(kAmhAlignCenter, tool->m_AlignCenter != 0);
    SetCheck(kAmhAlignRight, tool->m_AlignRight != 0);
    SetCheck(kAmhDistribute, tool->m_Distribute != 0);
    SetCheck(kAmhCrosses, tool->m_Crosses != 0);
  }
  ShowItemValue(kAmhInline, m_InlineAmount, 0, -1e9f, 1e9f, 0);
  // The held guide is looked up again before its flags are read; with none, both guide boxes are
  // cleared and disabled.
  Guideline* guide = HeldGuide();
  SetCheck(kAmhLockGuide, guide && (guide->flags & kGuideLocked));
  SetCheck(kAmhToggleRow, guide && (guide->flags & kGuideHoleRow));
  for (int id : {kAmhLockGuide, kAmhToggleRow})
    if (CWnd* control = FindItemControl(id)) control->EnableWindow(guide != nullptr);
  --m_nUpdating;
}

// Keeps the two guide commands enabled under the same condition as UpdateBar uses for their boxes;
// other commands are left untouched.
void CAutoMountingHolesPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  Guideline* guide = HeldGuide();
  if (cmdUI->m_nID == static_cast<UINT>(kAmhLockGuide) ||
      cmdUI->m_nID == static_cast<UINT>(kAmhToggleRow))
    cmdUI->Enable(guide != nullptr);
}

// Use this instead of m_pGuide wherever the guide is dereferenced. The stored pointer is only
// compared with the guides still in the editor's list, so one that has gone stale is not followed
// and gives null.
Guideline* CAutoMountingHolesPropBar::HeldGuide() const {
  CLayoutEditor* editor = Editor();
  if (!editor || !m_pGuide) return nullptr;
  // A guide deleted since it was picked is no longer in the list.
  void* position = nullptr;
  while (Guideline* guide = editor->GetNextGuide(position))
    if (guide == m_pGuide) return guide;
  return nullptr;
}

// ---- Rows.

void CAutoMountingHolesPropBar::OnPreview() {
  CAutoMountingHolesTool* tool = Tool();
  if (!tool) return;
  // Once the items are built their fields hold the current amounts; before that the held inline
  // amount and the tool's own maximum spacing are used. The amount is stored on every run, so also
  // after a guide is moved or added.
  if (m_bItemsBuilt) m_InlineAmount = GetItemValue(kAmhInline, 0, 1e6f);
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat("AMHInlineAmt", m_InlineAmount);
  tool->BuildInlines(m_InlineAmount);
  tool->RecalcAllRows(m_bItemsBuilt ? GetItemValue(kAmhMaxSpacing, 0, 1e6f) : tool->m_MaxSpacing);
  if (CLayoutEditor* editor = Editor()) editor->DBUpdate(kRedrawAll, nullptr);
}

void CAutoMountingHolesPropBar::OnGuideCountChange() {
  if (!Tool()) return;
  // With nothing selected the previous count stands. The entries are plain numbers, so the text
  // "3" gives 3.
  if (guideCount_.m_hWnd && guideCount_.GetCurSel() >= 0)
    m_GuideCount = std::atoi(guideCount_.GetLBText(guideCount_.GetCurSel()).c_str());
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("AMHGuideCount", m_GuideCount);
  // The guides are replaced before OnPreview, so that the rows are calculated on the new ones. Row
  // guides the user had moved or added are replaced too, even when the count is the same.
  CreateRowGuides(m_GuideCount);
  OnPreview();
}

void CAutoMountingHolesPropBar::CreateRowGuides(int count) {
  CAutoMountingHolesTool* tool = Tool();
  CLayoutEditor* editor = Editor();
  if (!tool || !editor) return;
  const FRECT bounds = tool->SelectionBounds();
  // The old rows go; the held guide with them when it was one.
  if (HeldGuide() && (m_pGuide->flags & kGuideHoleRow)) m_pGuide = nullptr;
  // Taken out of the list as an undo of their addition does, so that the
  // "Add Guideline" steps that made them still find them.
  if (LIST* guides = editor->GetGuideList()) {
    // Collected first and marked afterwards, so that the list is not changed while GetNextGuide is
    // walking it.
    std::vector<Guideline*> rows;
    void* position = nullptr;
    while (Guideline* guide = editor->GetNextGuide(position))
      if (guide->flags & kGuideHoleRow) rows.push_back(guide);
    for (Guideline* guide : rows) guides->MarkDeleted(guide);
  }
  // Inverted bounds leave nothing to divide: the old row guides are gone by now and no new ones
  // are made.
  if (bounds.IsInverted()) return;
  // One band more than there are guides, so that none falls on the edge of the selection. With
  // bottom 10, height 30 and count 2 the band is 10 and the guides lie at 20 and 30.
  const float band = bounds.Height() / static_cast<float>(count + 1);
  for (int i = 0; i < count; ++i)
    editor->AddHorizontalGuideEx(bounds.bottom + static_cast<float>(i + 1) * band, kGuideHoleRow);
}

void CAutoMountingHolesPropBar::OnEvenGuides() {
  CLayoutEditor* editor = Editor();
  if (!editor) return;
  std::vector<Guideline*> rows;
  void* position = nullptr;
  while (Guideline* guide = editor->GetNextGuide(position))
    if (guide->flags & kGuideHoleRow) rows.push_back(guide);
  // The outermost two rows stay in place, so with two or fewer there is nothing to move.
  if (rows.size() <= 2) return;
  // The editor's list need not be in order of height, and the spacing below relies on neighbours
  // being adjacent.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Guideline* a, const Guideline* b) { return a->y < b->y; });
  const float lowest = rows.front()->y;
  const float highest = rows.back()->y;
  // Rows at 0, 1, 5 and 9 give a step of 9 / 3 = 3; k = 1 then puts the third row at 6 and k = 2
  // the second at 3.
  const float step = (highest - lowest) / static_cast<float>(rows.size() - 1);
  // Counted down from the highest, which stays, as does the lowest.
  for (std::size_t k = 1; k + 1 < rows.size(); ++k)
    rows[rows.size() - 1 - k]->y = highest - static_cast<float>(k) * step;
  // The heights were written straight into the guides, so the rows have to be recalculated here.
  OnPreview();
  editor->DBUpdate(kRedrawAll, nullptr);
}

void CAutoMountingHolesPropBar::OnToggleRowGuide() {
  CAutoMountingHolesTool* tool = Tool();
  Guideline* guide = HeldGuide();
  if (!tool || !guide) return;
  // The tool is called for this one row, without the full rebuild of OnPreview. Removal goes by
  // the guide's height, placing by the guide itself, which already carries the row flag by then.
  if (guide->flags & kGuideHoleRow) {
    guide->flags &= ~kGuideHoleRow;
    tool->RemoveRowHoles(guide->y);
  } else {
    guide->flags |= kGuideHoleRow;
    tool->PlaceRowHoles(guide);
  }
  UpdateBar();
  if (CLayoutEditor* editor = Editor()) editor->DBUpdate(kRedrawAll, nullptr);
}

void CAutoMountingHolesPropBar::OnToggleGuideLock() {
  // Flips the lock bit alone, leaving the row flag as it is. UpdateBar then sets the box from the
  // guide's real state.
  if (Guideline* guide = HeldGuide()) guide->flags ^= kGuideLocked;
  UpdateBar();
}

// Null is a valid argument and means no guide is held: UpdateBar then clears and disables the
// guide boxes.
void CAutoMountingHolesPropBar::OnGuideSelected(Guideline* guide) {
  if (!Tool()) return;
  m_pGuide = guide;
  UpdateBar();
}

// Whichever guide moved, all rows are recalculated; the held guide does not change.
void CAutoMountingHolesPropBar::OnGuideMoved(Guideline*) { OnPreview(); }

// Fills both lists with the positions a dragged guide may snap to, in layout coordinates, sorted
// and without duplicates. False means only that there is no tool; true can come with empty lists,
// as when the tool has no inlines. What the lists held before is discarded in either case.
bool CAutoMountingHolesPropBar::CollectGuideSnaps(CGraphicsEditor& editor, std::vector<float>& xs,
                                                  std::vector<float>& ys) {
  xs.clear();
  ys.clear();
  CAutoMountingHolesTool* tool = Tool();
  if (!tool) return false;
  const FRECT view = editor.GetViewRect();
  for (const std::unique_ptr<CGraphic>& copy : tool->m_Inlines) {
    if (!copy || copy->IsDimension()) continue;
    FRECT bounds;
    copy->GetRotatedBoundsRect(bounds);
    // The four sides of the bounds are added whether or not they are in view.
    xs.push_back(bounds.left);
    xs.push_back(bounds.right);
    ys.push_back(bounds.top);
    ys.push_back(bounds.bottom);
    // The outline's corners the guide may line up with: those in sight,
    // and the ends of its horizontal edges.
    bool first = true;
    FPOINT previous;
    for (VEC* e = copy->NextVector(nullptr); e; e = copy->NextVector(e)) {
      const FPOINT end = CBaseGraphic::GetLayoutPoint(copy.get(), e->end);
      const bool inView =
          end.x >= view.left && end.x <= view.right && end.y >= view.bottom && end.y <= view.top;
      // A corner out of sight counts only when the edge leading to it is horizontal and has
      // length. In a view from 0 to 100, an edge from (150, 40) to (200, 40) adds 200 and 40,
      // while one from (150, 40) to (200, 50) adds nothing. The first vector has no predecessor to
      // compare with, so it must be in view.
      if (inView || (!first && end.y == previous.y && end.x != previous.x)) {
        xs.push_back(end.x);
        ys.push_back(end.y);
      }
      // Remembered even when the corner was not added, since the next edge starts from it.
      previous = end;
      first = false;
    }
  }
  for (std::vector<float>* list : {&xs, &ys}) {
    // unique drops only equal neighbours, so the sort has to come first. The comparison is exact:
    // positions that differ slightly both stay.
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  return true;
}

void CAutoMountingHolesPropBar::OnGuideAdded(Guideline* guide) {
  if (!Tool() || !guide) return;
  // The flag has to be set before OnPreview, so that the new guide already counts as a row when
  // the rows are recalculated. It also becomes the held guide.
  guide->flags |= kGuideHoleRow;
  m_pGuide = guide;
  OnPreview();
  UpdateBar();
}

void CAutoMountingHolesPropBar::ToggleSwitch(int id) {
  CAutoMountingHolesTool* tool = Tool();
  if (!tool) return;
  // Any id other than the first four ends at the crosses flag, so call this only with the five
  // switch ids, as OnBarCommand does. Each flag flips on its own: turning on one alignment does
  // not turn off another.
  int* value = id == kAmhAlignLeft     ? &tool->m_AlignLeft
               : id == kAmhAlignCenter ? &tool->m_AlignCenter
               : id == kAmhAlignRight  ? &tool->m_AlignRight
               : id == kAmhDistribute  ? &tool->m_Distribute
                                       : &tool->m_Crosses;
  *value = *value ? 0 : 1;
  // The crosses switch runs the whole preview, inlines included; the others only recalculate the
  // rows. The settings are saved in both cases.
  if (id == kAmhCrosses) {
    tool->SaveSettings();
    OnPreview();
  } else {
    tool->RecalcAllRows(m_bItemsBuilt ? GetItemValue(kAmhMaxSpacing, 0, 1e6f) : tool->m_MaxSpacing);
    tool->SaveSettings();
  }
  UpdateBar();
}

// ---- Presets.

void CAutoMountingHolesPropBar::OnPresetChange() {
  CAutoMountingHolesTool* tool = Tool();
  if (!tool) return;
  // With no preset selected the tool keeps the one it has, and UpdateBar shows that one's size and
  // name again.
  if (const MountingHole* hole = presets_.m_hWnd ? presets_.GetSelectedHole() : nullptr)
    tool->SetPreset(*hole);
  UpdateBar();
}

void CAutoMountingHolesPropBar::OnAddPreset() {
  CEditBox* name = GetItem(kAmhName);
  if (!name) return;
  const MountingHole hole(GetItemValue(kAmhSize, 0, 1e6f), name->GetWindowText());
  CCustomMountingHoles& list = GetCustomMountingHoles();
  // The index in the preset list is used below as the index in the combo, so Fill has to list the
  // presets in the same order.
  const int at = list.AddOrReplace(hole);
  list.Save();
  presets_.Fill();
  if (at >= 0 && at < presets_.GetCount()) presets_.SetCurSel(at);
  // Called directly because selecting from code raises no notification; this is what hands the
  // preset to the tool.
  OnPresetChange();
}

void CAutoMountingHolesPropBar::OnRemovePreset() {
  CEditBox* name = GetItem(kAmhName);
  if (!name) return;
  CCustomMountingHoles& list = GetCustomMountingHoles();
  // The preset to remove is named by the text in the name field, not by the combo's selection. An
  // unknown name changes nothing, and the list is not saved.
  if (!list.RemoveByName(name->GetWindowText())) return;
  list.Save();
  presets_.Fill();
  if (presets_.GetCount() > 0) presets_.SetCurSel(0);
  OnPresetChange();
}

void CAutoMountingHolesPropBar::OnAddHolesAndExit() {
  CAutoMountingHolesTool* tool = Tool();
  if (!tool) return;
  // The combo's selected text wins; the held name stands in when the combo has no window or no
  // selection.
  auto selected = [](CComboBox& combo, const std::string& held) {
    const int at = combo.m_hWnd ? combo.GetCurSel() : -1;
    return at >= 0 ? combo.GetLBText(at) : held;
  };
  tool->AddHolesAndExit(selected(holeLayers_, m_HoleLayer), selected(crossLayers_, m_CrossLayer));
}

// ---- Layers.

void CAutoMountingHolesPropBar::FillLayerCombo(CComboBox& combo, const char* ensure,
                                               const std::string& held, const char* key) {
  CLayoutEditor* editor = Editor();
  if (!editor || !combo.m_hWnd) return;
  CLayerList& layers = editor->GetLayerList();
  // Done before the combo is filled, so that the default layer is among the names listed.
  EnsureTopLayer(layers, ensure);
  ++m_nUpdating;
  combo.ResetContent();
  for (int i = 0; i < layers.GetCount(); ++i)
    if (const CLayer* layer = layers.GetAt(i)) combo.AddString(layer->GetName());
  // Added last, after the real layers, so combo indices below it follow the order of the layer
  // list.
  combo.AddString(GetResString(kTextAddNewLayer));
  for (int i = 0; i < combo.GetCount(); ++i) {
    // rfind with position 0 matches only at the start of the entry, so the first entry beginning
    // with the held name is selected: "Cross" would pick "Crosshairs". If none matches, nothing is
    // selected.
    if (combo.GetLBText(i).rfind(held, 0) == 0) {
      combo.SetCurSel(i);
      break;
    }
  }
  --m_nUpdating;
  WriteText(key, held);
}

void CAutoMountingHolesPropBar::FillHoleLayerCombo() {
  FillLayerCombo(holeLayers_, "Holes", m_HoleLayer, "AMHSelectedLayer");
}

void CAutoMountingHolesPropBar::FillCrossLayerCombo() {
  FillLayerCombo(crossLayers_, "Crosshairs", m_CrossLayer, "AMHSelectedCrossLayer");
}

// Returns true only when the user picked the last entry and named a new layer. The caller must
// then refill its combo, which neither lists nor selects that layer yet.
bool CAutoMountingHolesPropBar::OnLayerChange(CComboBox& combo, std::string& held,
                                              const char* key) {
  const int at = combo.GetCurSel();
  if (at < 0) return false;
  held = combo.GetLBText(at);
  WriteText(key, held);
  if (held != GetResString(kTextAddNewLayer)) return false;
  std::string name;
  CLayoutEditor* editor = Editor();
  if (!editor || !ProgramPrompts().AskText(m_hWnd, "New Layer", "Layer name:", name) ||
      name.empty())
    return false;
  // Typing the name of an existing layer selects that layer; no second one is made.
  EnsureTopLayer(editor->GetLayerList(), name.c_str());
  held = name;
  WriteText(key, held);
  return true;
}

void CAutoMountingHolesPropBar::OnHoleLayerChange() {
  if (OnLayerChange(holeLayers_, m_HoleLayer, "AMHSelectedLayer")) FillHoleLayerCombo();
}

void CAutoMountingHolesPropBar::OnCrossLayerChange() {
  if (OnLayerChange(crossLayers_, m_CrossLayer, "AMHSelectedCrossLayer")) FillCrossLayerCombo();
}

// ---- Commands and notifications.

bool CAutoMountingHolesPropBar::OnBarCommand(UINT id) {
  // Push buttons and switches meet here; OnWndMsg sends the check boxes' clicks to the same cases,
  // so each action has one implementation.
  switch (static_cast<int>(id)) {
    case kAmhAddPreset:
      OnAddPreset();
      return true;
    case kAmhRemovePreset:
      OnRemovePreset();
      return true;
    case kAmhAddHoles:
      OnAddHolesAndExit();
      return true;
    case kAmhEvenGuides:
      OnEvenGuides();
      return true;
    case kAmhPreview:
      OnPreview();
      return true;
    case kAmhAlignLeft:
    case kAmhAlignCenter:
    case kAmhAlignRight:
    case kAmhDistribute:
    case kAmhCrosses:
      ToggleSwitch(static_cast<int>(id));
      return true;
    case kAmhLockGuide:
      OnToggleGuideLock();
      return true;
    case kAmhToggleRow:
      OnToggleRowGuide();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CAutoMountingHolesPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Notifications that arrive during an update go to the base class unhandled, so that filling a
  // combo or showing a value does not start another change.
  if (msg == WM_COMMAND && !m_nUpdating) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    auto taken = [result] {
      if (result) *result = 0;
      return true;
    };
    switch (id) {
      case kAmhPreset:
        if (code == CBN_SELCHANGE) OnPresetChange();
        // Every notification of these combos ends here, also those that are not a selection
        // change; the base class does not see them.
        return taken();
      case kAmhGuideCount:
        if (code == CBN_SELCHANGE) OnGuideCountChange();
        return taken();
      case kAmhHoleLayer:
        if (code == CBN_SELCHANGE) OnHoleLayerChange();
        return taken();
      case kAmhCrossLayer:
        if (code == CBN_SELCHANGE) OnCrossLayerChange();
        return taken();
      case kAmhAlignLeft:
      case kAmhAlignCenter:
      case kAmhAlignRight:
      case kAmhDistribute:
      case kAmhCrosses:
      case kAmhLockGuide:
      case kAmhToggleRow:
        // The box has already flipped its own mark by now. The flag is toggled separately, and
        // UpdateBar afterwards sets the mark from the flag.
        if (code == BN_CLICKED) OnBarCommand(static_cast<UINT>(id));
        return taken();
      default:
        break;
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

// The message carries the selected graphic as a pointer in its LPARAM. The base class's SetObject
// is named explicitly, and a bar that is neither shown nor current ignores the change.
int CAutoMountingHolesPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
