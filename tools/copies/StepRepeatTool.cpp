// The step and repeat tool: its start and settings, the preview grid, the
// copies with their numbers and the group they make.
#include "tools/copies/StepRepeatTool.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/FunctionTimings.h"
#include "core/logs/LogTab.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "effects/DeleteContoursAction.h"
#include "effects/DynContour.h"
#include "effects/MakeContourStaticAction.h"
#include "effects/RebuildContoursAction.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChange.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "ui/propbars/copies/StepRepeatPropBar.h"

namespace {

constexpr UINT kEditChange = 0x300;
constexpr unsigned kStrStepRepeat = 40195;
// The longest text a line holds.
constexpr std::size_t kMaxText = TEXTDEF::kTextBytes - 1;

CStepRepeatTool* g_stepRepeatTool = nullptr;

int IntSetting(const char* key, const char* defaultText) {
  std::int32_t value = 0;
  if (CurrentSettingsStore) return CurrentSettingsStore->GetInt(&value, key, defaultText);
  return std::atoi(defaultText);
}

float FloatSetting(const char* key, const char* defaultText) {
  float value = 0;
  if (CurrentSettingsStore) return CurrentSettingsStore->GetFloat(&value, key, defaultText);
  return static_cast<float>(std::atof(defaultText));
}

bool IsTextLine(const CBaseGraphic* g) {
  return g && (g->Type & EO_PART) && (g->Type & EO_TEXTLINE);
}

// The template with each '#' replaced by the number; a number that would
// not fit ends the text.
std::string Numbered(const std::string& pattern, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  std::string out;
  for (char c : pattern) {
    if (c != '#') {
      if (out.size() + 1 > kMaxText) break;
      out += c;
      continue;
    }
    if (out.size() + std::strlen(digits) > kMaxText) break;
    out += digits;
  }
  return out;
}

// The text members of a group, in member order.
std::vector<CGraphic*> TextMembers(CBaseGraphic* group) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(group, position))
    if (IsTextLine(part))
      if (CGraphic* g = part->GetAsPart()) out.push_back(g);
  return out;
}

}  // namespace

CStepRepeatTool* GetStepRepeatTool() { return g_stepRepeatTool; }

CStepRepeatTool::CStepRepeatTool() { g_stepRepeatTool = this; }

CStepRepeatTool::~CStepRepeatTool() {
  if (g_stepRepeatTool == this) g_stepRepeatTool = nullptr;
}

CPropBar* CStepRepeatTool::Bar() const { return GetStepRepeatPropBar(); }

CLayoutEditor* CStepRepeatTool::LayoutEditor() const {
  return dynamic_cast<CLayoutEditor*>(parts_);
}

void CStepRepeatTool::Start(CPartEditor* editor) {
  g_stepRepeatTool = this;
  m_ToolId = kStepRepeatToolId;
  m_PropBarId = kStepRepeatBarId;
  m_HelpTopic = "c/IDH_STEP_AND_REPEAT";
  Bind(editor);
  m_pGraphic = object_;
  startNumber_ = IntSetting("m_nSRStartNum", "1");
  increment_ = IntSetting("m_nSRIncrement", "0");
  stepsByBox_ = IntSetting("m_bSRStepsBB", "1") != 0;
  ghost_ = IntSetting("m_bSRGhost", "0") != 0;
  dynamic_ = IntSetting("m_bSRDynamic", "0") != 0;
  numbering_ = false;
  void* position = nullptr;
  while (CBaseGraphic* part = object_ ? GetNextPart(object_, position) : nullptr)
    if (std::strchr(part->Name, '#')) numbering_ = true;
  if (numbering_ && increment_ == 0) increment_ = 1;
  if (CStepRepeatPropBar* bar = GetStepRepeatPropBar()) {
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
    bar->EnableNumbering(numbering_);
  }
}

void CStepRepeatTool::OnToolCreated() {
  dragging_ = false;
  if (parts_) parts_->ActivatePropBar(kStepRepeatBarId, 1, false);
  fixedTotal_ = false;
  if (stepsByBox_) {
    stepX_ = FloatSetting("m_SRSteps.x", ".1");
    stepY_ = FloatSetting("m_SRSteps.y", ".1");
  } else {
    stepX_ = start_.Width() * 1.1f;
    stepY_ = start_.Height() * 1.1f;
  }
  columns_ = rows_ = total_ = 1;
  if (CStepRepeatPropBar* bar = GetStepRepeatPropBar()) {
    bar->SetTool(this, true);
    bar->EnableNumbering(numbering_);
  }
  UpdatePropBar();
}

void CStepRepeatTool::UpdatePropBar() {
  CPropBar* bar = Bar();
  if (!bar || !bar->AreItemsBuilt()) return;
  filling_ = true;
  ++bar->m_nUpdating;
  bar->SetItemCheck(kSrStepsByBox, stepsByBox_);
  bar->SetItemCheck(kSrDynamic, dynamic_);
  bar->SetItemCheck(kSrGhost, ghost_);
  bar->ShowItemValue(kSrStartNumber, static_cast<float>(startNumber_), 1, 0, 0, 0);
  bar->ShowItemValue(kSrIncrement, static_cast<float>(increment_), 1, 0, 0, 0);
  --bar->m_nUpdating;
  filling_ = false;
  ShowGrid();
}

void CStepRepeatTool::OnGridShown() {
  CPropBar* bar = Bar();
  if (!bar || !bar->AreItemsBuilt() || !numbering_) return;
  // The number the last item takes.
  ++bar->m_nUpdating;
  bar->ShowItemValue(kSrEndNumber,
                     static_cast<float>(startNumber_ + increment_ * std::max(0, total_ - 1)), 1, 0,
                     0, 0);
  --bar->m_nUpdating;
}

void CStepRepeatTool::DragStepLine(bool xLine, const FPOINT& point) {
  if (xLine)
    stepX_ = point.x - (stepsByBox_ ? start_.right : start_.left);
  else
    stepY_ = point.y - (stepsByBox_ ? start_.top : start_.bottom);
}

namespace {
// The commands the tool's command slot takes, beside its switch, before the
// copy grid's: the bar's own check boxes and numbers.
const bool kStepRepeatCommandsListed = RegisterLayoutSwitchCommands(
    {"CStepRepeatTool::OnCommand",
     {kSrDynamic, kSrGhost, kSrStartNumber, kSrIncrement, kSrStepsByBox},
     [](CLayoutEditor& editor, UINT command) {
       CStepRepeatTool tool;
       return RunCopyGridToolCommand(tool, editor, command);
     },
     0, 0, {},
     [](CLayoutEditor&) {
       return GetStepRepeatPropBar() ? nullptr : HostPropBarUnseen(std::make_unique<CStepRepeatPropBar>());
     }});
}  // namespace

LRESULT CStepRepeatTool::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  CPropBar* bar = Bar();
  if (!bar || !bar->AreItemsBuilt() || filling_ || bar->m_nUpdating)
    return CCopyGridTool::OnCommand(wParam, lParam);
  switch (id) {
    case kSrDynamic:
      dynamic_ = bar->IsItemChecked(kSrDynamic) != 0;
      return 0;
    case kSrGhost:
      ghost_ = bar->IsItemChecked(kSrGhost) != 0;
      return 0;
    case kSrStartNumber:
    case kSrIncrement:
      if (HIWORD(wParam) != kEditChange) break;
      ReadNumbers();
      OnGridShown();
      return 0;
    case kSrStepsByBox: {
      const bool on = bar->IsItemChecked(kSrStepsByBox) != 0;
      if (on == stepsByBox_) return 0;
      // The steps change their meaning so that the copies stay in place.
      ReadGrid();
      const float w = start_.Width(), h = start_.Height();
      stepX_ += on ? -w : w;
      stepY_ += on ? -h : h;
      stepsByBox_ = on;
      UpdatePropBar();
      Preview();
      return 0;
    }
    default:
      break;
  }
  return CCopyGridTool::OnCommand(wParam, lParam);
}

void CStepRepeatTool::ReadNumbers() {
  CPropBar* bar = Bar();
  if (!bar || !bar->AreItemsBuilt()) return;
  startNumber_ = bar->GetItemInt(kSrStartNumber);
  increment_ = bar->GetItemInt(kSrIncrement);
  ghost_ = bar->IsItemChecked(kSrGhost) != 0;
  dynamic_ = bar->IsItemChecked(kSrDynamic) != 0;
}

void CStepRepeatTool::SaveSettings() {
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetInt("m_nSRStartNum", startNumber_);
  CurrentSettingsStore->SetInt("m_nSRIncrement", increment_);
  CurrentSettingsStore->SetInt("m_bSRStepsBB", stepsByBox_ ? 1 : 0);
  CurrentSettingsStore->SetInt("m_bSRGhost", ghost_ ? 1 : 0);
  CurrentSettingsStore->SetInt("m_bSRDynamic", dynamic_ ? 1 : 0);
  CurrentSettingsStore->SetFloat("m_SRSteps.x", stepX_);
  CurrentSettingsStore->SetFloat("m_SRSteps.y", stepY_);
}

bool CStepRepeatTool::SerializeText(const std::string& sourceTemplate, CBaseGraphic* graphic,
                                    int& number) {
  if (!graphic) return false;
  const auto numberLine = [&](CGraphic* line, const std::string& pattern) {
    if (pattern.find('#') == std::string::npos) return;
    CTextEngine* engine = CBaseGraphic::GetTextEngine(line);
    if (!engine) return;
    auto* action = new COVDeepAction("Serialize", line, false, 0, __LINE__, "StepNRepeat");
    engine->SetText(line, Numbered(pattern, number).c_str(), 0);
    engine->RecreateText(line, 1, 0);
    number += increment_;
    action->Commit();
  };
  if (IsTextLine(graphic)) {
    if (sourceTemplate.find('#') == std::string::npos) return false;
    if (CGraphic* line = graphic->GetAsPart()) numberLine(line, sourceTemplate);
    return true;
  }
  if (!graphic->GetAsGroup()) return false;
  const std::vector<CGraphic*> members = TextMembers(graphic);
  // The templates are the source group's member names before numbering.
  if (memberTemplates_.empty())
    for (CGraphic* m : members) memberTemplates_.emplace_back(m->Name);
  for (std::size_t i = 0; i < members.size() && i < memberTemplates_.size(); ++i)
    numberLine(members[i], memberTemplates_[i]);
  return true;
}

CBaseGraphic* CStepRepeatTool::ContourSource(const std::string& pattern) {
  CGroup* group = object_->GetAsGroup();
  CGraphics deps;
  object_->GetAllDynDeps(deps, group ? static_cast<int>(group->ID) : 0, 0, 0);
  std::vector<CGraphic*> contours;
  for (int i = 0; i < deps.GetSize(); ++i)
    if (CGraphic* g = deps.GetAt(i) ? deps.GetAt(i)->GetAsPart() : nullptr;
        g && (g->Flags5 & PF5_DYNCONTOUR_DEP) &&
        std::find(contours.begin(), contours.end(), g) == contours.end())
      contours.push_back(g);
  if (contours.empty() || (group && dynamic_)) return object_;
  const bool wrapper = !group;
  if (wrapper) {
    group = parts_->AddNewGroup(false);
    if (!group) return object_;
    group->SetName("Group");
    CBaseGraphic::AttachGraphic(group, object_, false, true, true, false);
  } else {
    AddAction(new CGroupChange(group), __LINE__, __FILE__);
  }
  if (!dynamic_) {
    // The copies are to carry plain cut paths: the parts' contours go off
    // and each contour graphic becomes a cut path of its own in the
    // group, both undoable.
    std::vector<CGraphic*> frozen;
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(group, position))
      if (CGraphic* g = part->GetAsPart(); g && g->Blender && g->Blender->DynContour.IsOn())
        frozen.push_back(g);
    frozen.insert(frozen.end(), contours.begin(), contours.end());
    for (CGraphic* g : frozen) {
      auto* action = new CMakeContourStaticAction(g);
      action->Redo();
      AddAction(action, __LINE__, __FILE__);
    }
    for (CGraphic* contour : contours)
      CBaseGraphic::AttachGraphic(group, contour, false, true, true, false);
  }
  group->Rebuild(true);
  if (wrapper) {
    CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
    // The copies of the wrapper are numbered as groups: the current
    // object's template is the one it had before its own numbering.
    memberTemplates_.clear();
    for (CGraphic* m : TextMembers(group))
      memberTemplates_.emplace_back(m == object_ ? pattern : std::string(m->Name));
  } else {
    AddAction(new CGroupChange(group), __LINE__, __FILE__);
  }
  return group;
}

int CStepRepeatTool::Process(UINT mode) {
  if (mode == 4) {
    if (CLayoutEditor* editor = LayoutEditor()) editor->PostLayoutToolCommand();
    return 0;
  }
  // The tool is over once it has made its copies: a box of its bar that
  // loses the focus while the tool ends (the bar applies on leaving a box)
  // makes no second grid.
  if (made_) return 0;
  const bool apply = mode == 1;
  ReadNumbers();
  ReadGrid();
  SaveSettings();
  if (columns_ == 0 && rows_ == 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (!object_ || !parts_) return 0;

  const float dx = OriginStepX(), dy = OriginStepY();
  const float gap = dx - start_.Width();
  const int copies = std::max(0, total_ - 1);
  outlines_.clear();
  if (!apply) {
    // The preview: the grid as outline rectangles.
    const auto outline = [&](float x, float y) {
      FRECT r = start_;
      r.left += x, r.right += x, r.bottom += y, r.top += y;
      outlines_.push_back(r);
    };
    int n = 0;
    if (columns_ && rows_) {
      for (int c = 0; c < columns_ && n < copies; ++c)
        for (int r = c == 0 ? 1 : 0; r < rows_ && n < copies; ++r, ++n) outline(c * dx, r * dy);
    } else if (rows_ == 0) {
      for (int c = 1; n < copies; ++c, ++n) outline(c * dx, 0);
    } else {
      for (int r = 1; n < copies; ++r, ++n) outline(0, r * dy);
    }
    return 1;
  }

  BeginBatchUpdate();
  // The log tab and the timing table start afresh for the run; the table
  // is written to the tab when the run is done.
  ClearLogTab();
  CFunctionTimings::Global().Clear();
  std::optional<CFunctionTimer> timing(std::in_place, "CStepRepeatTool::Process", nullptr);
  CBottomProgress progress(GetResString(kStrStepRepeat), std::max(1, copies));
  StartActionGroup(GetResString(kStrStepRepeat), __LINE__, "StepNRepeat");
  memberTemplates_.clear();
  const std::string pattern = object_->Name;
  int number = startNumber_;
  // The source takes the first number whatever the increment.
  const int increment = increment_;
  SerializeText(pattern, object_, number);
  object_->Update(1024, 0);
  if (CGroup* source = object_->GetAsGroup()) source->RecalcBounds(true, true, false, true, false);
  // The current object as numbered, before any contour joins it.
  const FRECT numbered = object_->GetRotatedBounds();

  // Dynamic copies: undoing the run brings back the parts' own contours,
  // which the group's one contour may have replaced.
  if (dynamic_)
    AddAction(new CRebuildContoursAction(object_, CRebuildContoursAction::kBefore), __LINE__,
              __FILE__);
  // What is copied: the current object, or the group of it and its
  // contours made plain cut paths.
  CBaseGraphic* source = ContourSource(pattern);
  if (CGroup* group = source->GetAsGroup()) group->RecalcBounds(true, true, false, true, false);
  // The farthest right edge of the items so far, from the source's left
  // (the copies lie at offsets from the source as it is now): the source's
  // own once numbered, so that a number that widened it moves the first
  // copy along too. A contour around the items reaches past their right
  // edges by the same amount in every copy; it is left out, so that only
  // a wider number moves the columns.
  const float overhang = std::max(0.0f, source->GetRotatedBounds().right - numbered.right);
  float farthest = numbered.right - numbered.left;
  int n = 0;
  bool cancelled = false;
  std::vector<CBaseGraphic*> made;
  const auto copyAt = [&](float x, float y) {
    progress.SetPos(n);
    CBaseGraphic* copy = source->Copy(x, y, 0, 0, 1);
    ++n;
    if (!copy) return;
    if (increment != 0) SerializeText(pattern, copy, number);
    copy->Update(1024, 0);
    made.push_back(copy);
    farthest = std::max(farthest, copy->GetRotatedBounds().right - overhang - numbered.left);
    if (CheckUserInterrupt(VK_ESCAPE, PM_REMOVE, WM_KEYDOWN, true)) cancelled = true;
  };
  if (columns_ && rows_) {
    for (int c = 0; c < columns_ && n < copies && !cancelled; ++c) {
      float x = c * dx;
      if (x > 0) x = std::max(x, farthest + gap);
      for (int r = c == 0 ? 1 : 0; r < rows_ && n < copies && !cancelled; ++r) copyAt(x, r * dy);
    }
  } else if (rows_ == 0) {
    for (int c = 1; n < copies && !cancelled; ++c) copyAt(std::max(c * dx, farthest + gap), 0);
  } else {
    for (int r = 1; n < copies && !cancelled; ++r) copyAt(0, r * dy);
  }
  if (cancelled) {
    // Esc: the whole run is taken back.
    DiscardActionGroup(__LINE__, __FILE__);
    EndBatchUpdate();
    parts_->DBUpdate(kRedrawAll, nullptr);
    return 0;
  }
  // The group of the source and its copies.
  CGroup* group = parts_->AddNewGroup(false);
  if (!group) {
    StopActionGroup(__LINE__, __FILE__);
    EndBatchUpdate();
    return 0;
  }
  group->SetName("Group");
  for (CBaseGraphic* copy : made)
    CBaseGraphic::AttachGraphic(group, copy, false, true, true, false);
  CBaseGraphic::AttachGraphic(group, source, false, true, true, false);
  group->Rebuild(true);
  group->DumpGroup(0);  // the new group's tree in the trace while group dumps are on
  group->UpdateDependants(0);
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  AddAction(new CGroupChange(group), __LINE__, __FILE__);
  // Dynamic copies keep their contours: the group's one contour when its
  // parts ask for one, else a contour of each copied part's own. Made
  // inside the run's undo step.
  if (dynamic_) {
    group->UpdateContours(1, 0);
    if (!group->AnyMemberHasPF6Flags(PF6_SINGLE_CONTOUR))
      for (CBaseGraphic* copy : made) {
        void* position = nullptr;
        while (CBaseGraphic* part = GetNextPart(copy, position))
          if (CGraphic* g = part->GetAsPart(); g && g->Blender && g->Blender->DynContour.IsOn())
            g->UpdateDynamicContour(false);
      }
    // Redoing the run makes the copies' contours again.
    AddAction(new CRebuildContoursAction(group, CRebuildContoursAction::kAfter), __LINE__,
              __FILE__);
    AddAction(new CDeleteContoursAction(group, CDeleteContoursAction::kAfter), __LINE__, __FILE__);
  }
  parts_->SelectGraphic(group);
  StopActionGroup(__LINE__, __FILE__);
  EndBatchUpdate();
  made_ = group;
  if (CLayoutEditor* editor = LayoutEditor()) editor->PostLayoutToolCommand();
  parts_->OnGraphicsChanged(0);
  parts_->SelectGraphic(group);
  timing.reset();
  CFunctionTimings::Global().WriteToLogTab();
  return 1;
}

void CStepRepeatTool::DrawOutlines() {
  if (!parts_) return;
  for (const FRECT& r : outlines_) parts_->FrameRectByValue(r, true, CLR_INVALID, 0, false, 1);
}

void CStepRepeatTool::OnPaint() { DrawOutlines(); }

void CStepRepeatTool::OnDestroy() {
  outlines_.clear();
  if (CStepRepeatPropBar* bar = GetStepRepeatPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_stepRepeatTool == this) g_stepRepeatTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT StepRepeatToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CStepRepeatTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CStepRepeatTool>(tool, message, wParam, lParam);
}

void InstallStepRepeatTool() { SetLayoutToolFactory(kCmdStepRepeatTool, &StepRepeatToolProc); }
