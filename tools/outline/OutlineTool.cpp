// The outline tool: its start, the amounts and options, Apply and Cancel.
// The preview and the drag are in OutlineTool_drag.cpp.
#include "tools/outline/OutlineTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/LibSettings.h"
#include "core/ProgressSink.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "debug/FixBezierDoublebacks.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/library/LibraryCommands.h"
#include "geometry/outline/Outliner.h"
#include "geometry/list.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"
#include "tools/outline/GroupWithOriginal.h"
#include "tools/outline/OutlineToolInternals.h"
#include "ui/propbars/outline/OutlinePropBar.h"

COutlineTool* outline_tool_internals::g_outlineTool = nullptr;

using outline_tool_internals::g_outlineTool;

namespace {

constexpr const char* kSource = "OutlineTool";
constexpr const char* kGroupName = "Outline";
constexpr int kCursorArrow = 23;
constexpr UINT kEnChange = 0x300;
constexpr UINT kCmdPostOk = 138;
// The weld adjustment bit of the outline flags.
constexpr std::uint64_t kOutlineWeldAdjust = 0x4000;
// OffsetOutline: recompute the bounds anchored at the origin.
constexpr std::uint64_t kOffsetAnchorBounds = 0x800000;
constexpr std::uint64_t kOffsetKeepWaste = 0x20000;
// AddOutlines: outline a copy without the counter-clockwise loops.
constexpr std::uint64_t kAddOutlinesNoCCW = 0x400000;
constexpr float kDragLimit = 20.0f;


// The settings keys of a kind: first amount, first percentage, second
// amount, second percentage.
struct KindKeys {
  const char* keys[4];
  const char* defaults[4];
};
const KindKeys& KeysOf(int kind) {
  static const KindKeys kOffset{{"OSAmt", "OSPct", "OSAmt2", "OSPct2"}, {"0", "1", "0", "0"}};
  static const KindKeys kOutline{{"OutlineOS[0]", "OutlineOS[1]", "OutlineOS[2]", "OutlineOS[3]"},
                                 {"0", "0", "0", "0"}};
  static const KindKeys kInline{{"InlineOS[0]", "InlineOS[1]", "InlineOS[2]", "InlineOS[3]"},
                                {"0", "0", "0", "0"}};
  if (kind == kOutlineKindOutline) return kOutline;
  if (kind == kOutlineKindInline) return kInline;
  return kOffset;
}

float SettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}
int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

// The colour as the settings text: "None", or its model, name and four
// component words.
std::string ColorText(const CColor6& color) {
  if (color.IsUnset()) return "None";
  char text[128];
  std::snprintf(text, sizeof text, "Type %d: %s, %.0f %.0f %.0f %.0f", color.value.model,
                color.name, static_cast<double>(color.value.comp[0]),
                static_cast<double>(color.value.comp[1]), static_cast<double>(color.value.comp[2]),
                static_cast<double>(color.value.comp[3]));
  return text;
}

CColor6 ColorFromText(const std::string& text) {
  CColor6 color;
  int model = 0;
  char name[64] = {0};
  float c[4] = {0, 0, 0, 0};
  if (std::sscanf(text.c_str(), "Type %d: %63[^,], %f %f %f %f", &model, name, &c[0], &c[1], &c[2],
                  &c[3]) != 6 ||
      model <= 0 || model > 255)
    return color;
  color.SetName(name);
  for (int i = 0; i < 4; ++i)
    color.value.comp[i] = static_cast<WORD>(std::fmin(std::fmax(c[i], 0.0f), 65535.0f));
  color.value.model = static_cast<BYTE>(model);
  return color;
}

bool IsFontEditing(CPartEditor* editor) {
  return editor && CPartEditor::GetFontEditingEditor() == editor;
}

}  // namespace

COutlineTool::~COutlineTool() {
  if (g_outlineTool == this) g_outlineTool = nullptr;
}

void COutlineTool::LoadSettings() {
  const KindKeys& keys = KeysOf(kind);
  float values[4];
  for (int i = 0; i < 4; ++i) {
    values[i] = SettingFloat(keys.keys[i], keys.defaults[i]);
    // An outline only grows and an inline only shrinks.
    if (kind == kOutlineKindOutline && values[i] < 0) values[i] = 0;
    if (kind == kOutlineKindInline && values[i] > 0) values[i] = 0;
  }
  percent = values[1];
  percent2 = values[3];
  leaveOriginal = SettingInt("LeaveOriginal", "1");
  outlineOnly = SettingInt("OutlineOnly", "0");
  groupWithOriginal = SettingInt("OutlineGroup", "0");
  combineGroup = SettingInt("CombineGroup", "0");
  combineWithOriginal = SettingInt("CombineWithOrig", "0");
  strokePreview = SettingInt("OutlineStrokePreview", "0");
  fullPreview = SettingInt("OLPreview", "1");
  weldAdjust = SettingInt("fAdj", "1");
  threshold = SettingFloat("Globals.RoundPointyThreshold", "110");
  if (CurrentSettingsStore)
    outlineColor = ColorFromText(CurrentSettingsStore->GetString("OutlineColorStr", ""));
}

void COutlineTool::SaveSettings() {
  if (!CurrentSettingsStore) return;
  CSettingsStore2& s = *CurrentSettingsStore;
  const KindKeys& keys = KeysOf(kind);
  s.SetString("OutlineColorStr", ColorText(outlineColor).c_str());
  s.SetFloat("Globals.RoundPointyThreshold", threshold);
  s.SetFloat(keys.keys[0], amount);
  s.SetFloat(keys.keys[1], percent);
  s.SetFloat(keys.keys[2], amount2);
  s.SetFloat(keys.keys[3], percent2);
  s.SetInt("LeaveOriginal", leaveOriginal);
  s.SetInt("OutlineGroup", groupWithOriginal);
  s.SetInt("OutlineOnly", outlineOnly);
  s.SetInt("OLPreview", fullPreview);
  s.SetInt("CombineWithOrig", combineWithOriginal);
  s.SetInt("CombineGroup", combineGroup);
  s.SetInt("OutlineStrokePreview", strokePreview);
  s.SetInt("fAdj", weldAdjust);
}

void COutlineTool::Start(CPartEditor* editor, int toolKind) {
  parts_ = editor;
  kind = toolKind;
  m_ToolId = kOutlineToolId;
  m_Type = kOutlineToolId;
  m_HelpTopic = "c/IDH_OUTLINE";
  m_PropBarId = kOutlineBarCommand;
  m_hCursor = LoadResCursor(kCursorArrow);
  g_outlineTool = this;
  LoadSettings();
  SetRoundPointyThreshold(threshold);
  amount = 0;
  amount2 = 0;
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  referenceHeight = current ? current->GetRotatedBounds().Height() : 0;
  amount = referenceHeight * percent / 100;
  amount2 = referenceHeight * percent2 / 100;
  sources_.clear();
  group_ = nullptr;
  if (current && current->IsGroup()) {
    group_ = current;
    void* position = nullptr;
    while (CBaseGraphic* member = GetNextPart(current, position))
      if (member->GetAsPart()) sources_.push_back(member);
  } else if (current && current->GetAsPart()) {
    sources_.push_back(current);
  }
  if (!IsFontEditing(editor)) {
    StartActionGroup(kGroupName, __LINE__, kSource);
    undoOpen_ = true;
  }
  if (!sources_.empty()) {
    current->GetColor(fillColor, 0);
    if (leaveOriginal && outlineColor.IsSet() &&
        outlineColor.ToCOLORREF() == fillColor.ToCOLORREF())
      outlineColor.Clear();
    if (!leaveOriginal) outlineColor = fillColor;
    if (CGraphic* part = sources_.front()->GetAsPart(); part && part->Vecs) {
      // Angle 0 and no passes only load the tangency settings.
      ForceTangencyOnList(part->Vecs, 0, 0);
      TraceMsg("src has color %d", fillColor.IsSet() ? 1 : 0);
    }
  }
  RebuildWorking();
  started_ = true;
  if (editor) {
    editor->ShowHint(kHintOutlineStart);
    editor->ActivatePropBar(kOutlineBarCommand, 1, false);
  }
  if (COutlinePropBar* bar = GetOutlinePropBar()) {
    bar->SetTool(this, true);
    bar->FillFromTool();
  }
}

void COutlineTool::RebuildWorking() {
  copy_.reset();
  preview_.reset();
  if (sources_.empty()) return;
  CGraphic* source = nullptr;
  if (parts_) source = CBaseGraphic::GetAsPartSafe(parts_->GetCurrentObject());
  if (!source || std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    source = sources_.front()->GetAsPart();
  if (!source) return;
  copy_ = std::make_unique<CGraphic>(*source, 0);
  if (copy_->Vecs && !(copy_->Type & 0x10)) copy_->ReorderLoops(0, 0);
  preview_ = std::make_unique<CGraphic>(*copy_, 0);
  if (preview_->Vecs && preview_->Vecs->HasBeziers()) preview_->ReplaceBeziersWithArcs(false, 0);
  if (leaveOriginal) {
    if (outlineColor.IsSet())
      preview_->SetFillColor(outlineColor, 0);
    else
      preview_->ClearFill();
  }
}

namespace {
// The percentage boxes hold fractions (they show their value x 100 with a
// "%"); the tool keeps percentages.
bool IsPercentBox(int id) { return id == kOTPercent || id == kOTPercent2; }
}  // namespace

void COutlineTool::ShowValue(int id, float value) {
  if (!m_pPropBar) return;
  ++updatingControls;
  m_pPropBar->ShowItemValue(id, IsPercentBox(id) ? value / 100 : value, 0, 0, 0, 0);
  --updatingControls;
}

void COutlineTool::EnableDone() {
  if (!m_pPropBar) return;
  const bool enable = amount != 0;
  if (CWnd* done = m_pPropBar->FindItemControl(kPropBarApplyCommand)) done->EnableWindow(enable);
  // Done is a text button of the bar, not a control: its state is set here
  // at once rather than left to the next idle update.
  const int index = m_pPropBar->CommandToIndex(kPropBarApplyCommand);
  TBBUTTON button{};
  if (index < 0 || !m_pPropBar->GetButton(index, &button)) return;
  const BYTE state = enable ? (button.fsState | TBSTATE_ENABLED)
                            : (button.fsState & ~(TBSTATE_ENABLED | TBSTATE_PRESSED));
  m_pPropBar->SetButtonState(index, state);
}

void COutlineTool::SetValue(int id, float value) {
  const float height = referenceHeight != 0 ? referenceHeight : 1;
  switch (id) {
    case kOTAmount:
      amount = value;
      percent = amount / height * 100;
      ShowValue(kOTPercent, percent);
      break;
    case kOTPercent:
      percent = value;
      amount = referenceHeight * percent / 100;
      ShowValue(kOTAmount, amount);
      break;
    case kOTAmount2:
      amount2 = value;
      percent2 = amount2 / height * 100;
      ShowValue(kOTPercent2, percent2);
      break;
    case kOTPercent2:
      percent2 = value;
      amount2 = referenceHeight * percent2 / 100;
      ShowValue(kOTAmount2, amount2);
      break;
    default:
      return;
  }
  EnableDone();
  if (m_pPropBar)
    if (CWnd* box = m_pPropBar->FindItemControl(kOTStrokePreview))
      box->EnableWindow(kind == kOutlineKindOutline && amount2 == 0);
  RebuildWorking();
  const bool first = id == kOTAmount || id == kOTPercent;
  DrawOutline(false, (id == kOTAmount || id == kOTAmount2) ? "outline amt" : "outline pct",
              first && fullPreview);
}

void COutlineTool::SetAngleTolerance(float oat) {
  threshold = 180.0f - oat;
  SetRoundPointyThreshold(threshold);
  ShowValue(kOTAngleTolerance, oat);
  RebuildWorking();
  DrawOutline(false, "outline oat", false);
}

void COutlineTool::SetOption(int id, bool on) {
  const int v = on ? 1 : 0;
  switch (id) {
    case kOTLeaveOriginal:
      leaveOriginal = v;
      if (on && m_pPropBar) m_pPropBar->SetItemCheck(20011, false);
      RebuildWorking();
      DrawOutline(false, "leave orig", fullPreview);
      break;
    case kOTOutlineOnly:
      outlineOnly = v;
      break;
    case kOTCombine:
      combineWithOriginal = v;
      break;
    case kOTGroup:
      groupWithOriginal = v;
      break;
    case kOTCombineGroup:
      combineGroup = v;
      break;
    case kOTPreview:
      fullPreview = v;
      if (on) {
        CBusyScope busy;
        DrawOutline(true, "preview", true);
      }
      break;
    case kOTStrokePreview:
      strokePreview = v;
      DrawOutline(false, "stroke preview", fullPreview);
      break;
    case kOTNoCleanup:
      noCleanup = v;
      RebuildWorking();
      DrawOutline(false, "filtering", fullPreview);
      break;
    default:
      break;
  }
}

bool COutlineTool::AcceptsDrag(float dragged) const {
  const float height = referenceHeight != 0 ? referenceHeight : 1;
  const float pct = dragged / height * 100;
  if (kind == kOutlineKindOutline && pct < -kDragLimit) return false;
  if (kind == kOutlineKindInline && pct > kDragLimit) return false;
  return true;
}

void COutlineTool::UpdatePropBar() {
  amount = referenceHeight * percent / 100;
  amount2 = referenceHeight * percent2 / 100;
  if (!m_pPropBar) return;
  ShowValue(kOTAngleTolerance, GetAngleTolerance());
  ShowValue(kOTPercent, percent);
  ShowValue(kOTPercent2, percent2);
  ShowValue(kOTAmount, amount);
  ShowValue(kOTAmount2, amount2);
  EnableDone();
  DrawOutline(false, "UpdatePropBar", fullPreview);
}

std::uint64_t COutlineTool::OutlineFlags() const {
  std::uint64_t flags = 0;
  if (weldAdjust) flags |= kOutlineWeldAdjust;
  if (noCleanup) flags |= kOutlineNoCleanup;
  return flags;
}

void COutlineTool::OutlineObject(CGraphic* object) {
  // The amount in display units with three decimals and a point, whatever
  // the locale's decimal character.
  char value[40];
  std::snprintf(value, sizeof value, "%.3f", InchesToDisplayUnits(amount));
  char name[200];
  std::snprintf(name, sizeof name, "%s - Outlined %s %s", CBaseGraphic::GetNameSafe(object), value,
                GetDisplayUnitName());
  object->SetName(name);
  if (!(object->Type & 0x10)) object->ReorderLoops(0, 0);
  if (SettingInt("Globals.AutoFixDoubleBackBeziersWhenOutliningAndWelding", "0"))
    FixBezierDoublebacks(object, false);
  const double d = object->LayoutToLocalDistance(amount);
  const double d2 = object->LayoutToLocalDistance(amount2);
  const std::uint64_t flags = OutlineFlags();
  if (combineWithOriginal) {
    object->AddOutlines(d, flags | (outlineOnly ? kAddOutlinesNoCCW : 0), false, d2);
  } else {
    if (outlineOnly && object->Vecs) object->Vecs->DeleteCCWLoops();
    std::uint64_t offsetFlags = flags;
    // A glyph of the font being edited is outlined at its origin, which
    // the glyph's own box then follows. Any other object keeps its place:
    // re-based at the origin, a replaced object moved by twice the amount
    // sideways and once up or down.
    if (!leaveOriginal && IsFontEditing(parts_)) offsetFlags |= kOffsetAnchorBounds;
    if (SettingInt("Globals.KeepOutlineWaste", "0")) offsetFlags |= kOffsetKeepWaste;
    object->OffsetOutline(d, offsetFlags, -1.0f, 1, 1, nullptr, 0);
    if (d2 != 0) object->AddOutlines(d2, flags, false, 0);
    if (outlineOnly && object->Vecs) object->Vecs->DeleteCCWLoops();
  }
  object->FlagRegen(0, 0, 0, 0);
  object->Update(0, 0);
}

int COutlineTool::Process(UINT) {
  // Done, Enter and a double click may all arrive before the tool ends: it
  // applies once.
  if (applied_ || cancelled_) return 1;
  if (m_pPropBar) {
    amount = m_pPropBar->GetItemValue(kOTAmount, -1e9f, 1e9f);
    amount2 = m_pPropBar->GetItemValue(kOTAmount2, -1e9f, 1e9f);
  }
  if (amount == 0) {
    AppMessageBeep(MB_OK);
    return 0;
  }
  const bool fontEditing = IsFontEditing(parts_);
  if (parts_) parts_->BeginProgress(0, nullptr, static_cast<int>(2 * sources_.size()));
  if (m_pPropBar) {
    if (!fontEditing) leaveOriginal = m_pPropBar->IsItemChecked(kOTLeaveOriginal);
    outlineOnly = m_pPropBar->IsItemChecked(kOTOutlineOnly);
    combineWithOriginal = m_pPropBar->IsItemChecked(kOTCombine);
    combineGroup = m_pPropBar->IsItemChecked(kOTCombineGroup);
    groupWithOriginal = m_pPropBar->IsItemChecked(kOTGroup);
    fullPreview = m_pPropBar->IsItemChecked(kOTPreview);
    strokePreview = m_pPropBar->IsItemChecked(kOTStrokePreview);
    threshold = 180.0f - m_pPropBar->GetItemValue(kOTAngleTolerance, 0, 180);
  }
  if (fontEditing) leaveOriginal = 0;
  SaveSettings();
  SetRoundPointyThreshold(threshold);
  std::vector<CBaseGraphic*> made;
  std::vector<CBaseGraphic*> sources = sources_;
  // "Combine Group": the group's members are outlined once, as one new
  // object holding all their loops; without "Leave Original" it takes the
  // group's place.
  CGraphic* combined = nullptr;
  if (combineGroup && group_ && sources_.size() > 1 && parts_) {
    combined = parts_->CombineToGraphic(group_, NZ_UNDO | (leaveOriginal ? 0 : NZ_DELETESOURCE));
    if (combined) sources = {combined};
    // Kept beside the group, the combination stands where a copy of one
    // member would: an inline in front of the group's last member, an
    // outline behind its first.
    if (combined && leaveOriginal) PlaceBesideMembers(combined, amount < 0);
  }
  {
    CBusyScope busy;
    int step = 0;
    for (CBaseGraphic* member : sources) {
      CGraphic* object = member->GetAsPart();
      if (!object || !parts_) continue;
      // The tool's fill colour is given to a lone object, never to one
      // whose blend fills it.
      if (!group_ && !(object->Blender && object->Blender->IsActive()))
        object->SetFillColorWithUndo(fillColor, 0);
      CGraphic* outlined = object;
      if (object == combined) {
        // The combination is new already: it is the outline object.
        if (leaveOriginal) {
          if (outlineColor.IsSet()) combined->SetFillColor(outlineColor, 0);
          made.push_back(combined);
        }
      } else if (leaveOriginal) {
        // An outline goes behind its original, an inline in front of it.
        outlined = amount < 0 ? parts_->InsertPartCopyAfter(object, *object, 0)
                              : parts_->InsertPartCopyBefore(object, *object, 0);
        if (!outlined) continue;
        if (outlineColor.IsSet()) outlined->SetFillColor(outlineColor, 0);
        made.push_back(outlined);
      }
      if (!fontEditing) {
        if (outlined->Vecs && outlined->Vecs->HasBeziers())
          outlined->ReplaceBeziersWithArcs(false, 0);
        outlined->NormalizePart(1024, false);
      }
      auto* action = new COVDeepAction("Offset", outlined, false, 0, __LINE__, kSource);
      outlined->SetEOFlags(4, false);
      outlined->SetEOFlags(16, false);
      CBaseGraphic::SetOwner(outlined, nullptr, true, false);
      OutlineObject(outlined);
      action->Commit();
      if (fontEditing) {
        // A glyph stays in its 10-unit box.
        const float factor = static_cast<float>(10.0 / (2.0 * amount + 10.0));
        TranslateScaleGraphic(outlined, amount, amount, factor);
      }
      parts_->SetProgressPos(step += 2);
    }
  }
  if (fontEditing && parts_) parts_->PostCommand(12007);
  if (leaveOriginal && parts_ && !made.empty()) {
    // One new object stays as it is; several go into one new group.
    CBaseGraphic* result = made.size() == 1 ? made.front() : GroupGraphics(parts_, made);
    if (result && groupWithOriginal) {
      CBaseGraphic* original = group_ ? group_ : sources_.back();
      // Flat: the originals and the new objects side by side in one group.
      if (CBaseGraphic* both = GroupWithOriginal(parts_, original, result, 1)) result = both;
    }
    if (result) parts_->SelectGraphic(result);
  }
  if (undoOpen_) {
    StopActionGroup(__LINE__, kSource, true);
    undoOpen_ = false;
  }
  applied_ = true;
  // The layout changed under the saved picture.
  buffers_.Free();
  if (parts_) {
    parts_->EndProgress();
    TraceMsg("Posting IDM_LAYOUTTOOL");
    parts_->PostCommand(kCmdLayoutTool);
    // The keyboard goes back to the view, not to a box of the bar below it
    // when the tool's bar goes, so that Ctrl+Z undoes the outline.
    if (HWND window = parts_->GetWorkWindow()) SetFocus(window);
  }
  return 1;
}

void COutlineTool::PlaceBesideMembers(CGraphic* made, bool inFront) {
  LIST* list = parts_ ? parts_->GetGraphicList() : nullptr;
  if (!list || !made) return;
  void* first = nullptr;
  void* last = nullptr;
  for (void* item = list->GetFirst(); item; item = list->GetNext(item)) {
    CGraphic* graphic = static_cast<CGraphic*>(item);
    if (graphic == made) continue;
    for (CBaseGraphic* member : sources_) {
      if (member->GetAsPart() != graphic) continue;
      if (!first) first = item;
      last = item;
    }
  }
  if (!first) return;
  // Moved after the last member, or after what lies before the first (to
  // the back of the list when nothing does).
  void* after = inFront ? last : list->GetPrev(first);
  if (after != made) parts_->MoveGraphicAfterRecorded(made, after, "Outline");
}

void COutlineTool::DiscardUndoGroup() {
  // The tool changes the layout only when it applies: a tool that ends
  // without applying gives its group up, so that no empty step is left and
  // no Undo is needed, which would take back the user's step before it.
  if (!undoOpen_) return;
  DiscardActionGroup(__LINE__, kSource);
  undoOpen_ = false;
}

void COutlineTool::Cancel() {
  DiscardUndoGroup();
  cancelled_ = true;
  buffers_.Free();
  if (parts_) {
    parts_->PostCommand(kCmdLayoutTool);
    parts_->RecalcLayout(false, false);
  }
}

void COutlineTool::OnDestroy() {
  DiscardUndoGroup();
  buffers_.Free();
  copy_.reset();
  preview_.reset();
  if (!applied_ && !cancelled_ && !sources_.empty()) sources_.front()->ClearNoDraw(0);
  sources_.clear();
  if (m_pPropBar && m_pPropBar->GetTool() == this) m_pPropBar->SetTool(nullptr, false);
  if (g_outlineTool == this) g_outlineTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT COutlineTool::OnLButtonDblClk(WPARAM, LPARAM) {
  if (parts_) parts_->PostCommand(IDOK);
  return 0;
}

LRESULT COutlineTool::OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) {
  CColor6 picked;
  if (record) picked = *reinterpret_cast<const CColor6*>(record);
  if (flags & 1) {
    fillColor = picked;
    if (copy_) copy_->SetFillColor(fillColor, 0);
  } else {
    outlineColor = picked;
    if (preview_) preview_->SetFillColor(outlineColor, 0);
  }
  DrawOutline(false, "set color", false);
  return 0;
}

namespace {
// The commands the tool's command slot takes, beside its switch: the bar's
// boxes (answered "not taken" after acting).
const bool kOutlineCommandsListed = RegisterLayoutSwitchCommands(
    {"COutlineTool::OnCommand",
     {kOTAmount, kOTPercent, kOTAmount2, kOTPercent2, kOTAngleTolerance, kOTLeaveOriginal,
      kOTOutlineOnly, kOTCombine, kOTGroup, kOTCombineGroup, kOTPreview, kOTStrokePreview,
      kOTNoCleanup},
     &RunToolControlHook<COutlineTool>});
}  // namespace

LRESULT COutlineTool::OnCommand(WPARAM command, LPARAM lParam) {
  if (OnBarControl(command, lParam)) return 1;
  if (LOWORD(command) == kCmdPostOk) {
    if (parts_) parts_->PostCommand(IDOK);
    return 1;
  }
  return CEditTool::OnCommand(command, lParam);
}

bool COutlineTool::OnBarControl(WPARAM command, LPARAM) {
  const int id = LOWORD(command);
  const UINT code = HIWORD(command);
  switch (id) {
    case kOTAmount:
    case kOTPercent:
    case kOTAmount2:
    case kOTPercent2:
    case kOTAngleTolerance:
      // The boxes count only through their change notice, and not while
      // the tool itself writes them.
      if (code == kEnChange && !updatingControls && m_pPropBar) {
        float v = m_pPropBar->GetItemValue(id, -1e9f, 1e9f);
        if (IsPercentBox(id)) v *= 100;
        if (id == kOTAngleTolerance)
          SetAngleTolerance(v);
        else
          SetValue(id, v);
      }
      return true;
    case kOTLeaveOriginal:
    case kOTOutlineOnly:
    case kOTCombine:
    case kOTGroup:
    case kOTCombineGroup:
    case kOTPreview:
    case kOTStrokePreview:
    case kOTNoCleanup:
      if (!updatingControls && m_pPropBar) SetOption(id, m_pPropBar->IsItemChecked(id) != 0);
      return true;
    default:
      return false;
  }
}

LRESULT OutlineToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // Without a current object there is nothing to outline.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new COutlineTool();
    made->Init(editor);
    made->Start(parts, static_cast<int>(wParam));
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<COutlineTool>(tool, message, wParam, lParam);
}
