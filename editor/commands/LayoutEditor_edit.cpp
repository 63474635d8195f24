// CLayoutEditor: the edit commands on the selection. Duplicate copies the
// current object up and to the right (or in place) and makes the copy's
// effects, linked graphics and LED runs anew; Mirror turns a part about its
// own bounds and a group's parts about the group's bounds; Properties goes
// to the tool, the text dialog or the property bars; the attribute pastes
// apply one property of the copied graphic to every part selected. Each is
// one undo step.
#include <algorithm>
#include <memory>

#include "core/BottomProgress.h"
#include "core/MessagePump.h"
#include "core/ProgressSink.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "exchange/ClipboardPaste.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDSummaryDlg.h"
#include "led/stats/StatsUpdate.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceStrings.h"
#include "ui/dialogs/TextEntryDlg.h"

namespace {

constexpr UINT kCmdProperties = 138;       // IDM_EDIT_PROPERTIES
constexpr UINT kCmdDuplicate = 256;        // IDM_EDIT_DUPLICATE
constexpr UINT kCmdMirrorHorz = 258;       // IDM_ARRANGE_MIRRORHORZ
constexpr UINT kCmdMirrorVert = 259;       // IDM_ARRANGE_MIRRORVERT
constexpr UINT kCmdPasteFill = 24005;      // IDM_EDIT_PASTEFILL
constexpr UINT kCmdPasteStroke = 24006;    // IDM_EDIT_PASTESTROKE
constexpr UINT kCmdPasteEffects = 24008;   // IDM_PASTEEFFECTS
constexpr UINT kCmdDuplicateInPlace = 25483;  // IDM_DUPLICATE_INPLACE
constexpr UINT kCmdPasteFont = 25818;      // IDM_PASTEFONT

constexpr unsigned kStrPasteEffects = 40156;
constexpr unsigned kStrPasteFill = 40157;
constexpr unsigned kStrPasteStroke = 40158;
constexpr unsigned kStrPasteFont = 40159;
constexpr unsigned kStrMirror = 40161;
constexpr unsigned kStrDuplicate = 40162;

// The update that measures the bounds again.
constexpr DWORD kUpdateBounds = 1024;
// The waiting messages dropped per duplicated graphic, so that the
// progress bar is drawn on a long duplicate.
constexpr int kMessagesPerStep = 20;

// The attribute pastes by their property: one undo group over the parts of
// the current object, each updated with its effects.
void PasteOntoSelection(CLayoutEditor& editor, unsigned groupName, int (*paste)(CGraphic*)) {
  CActionGroupScope scope(GetResString(groupName), __LINE__, __FILE__);
  CBaseGraphic* current = editor.GetCurrentObject();
  if (!current || (!current->GetAsPart() && !current->GetAsGroup())) return;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(current, position)) {
    CGraphic* graphic = part->GetAsPart();
    if (!graphic) continue;
    paste(graphic);
    graphic->UpdateWithEffects(0);
  }
}

// The commands OnSelectionEditCommand takes, beside its switch.
const bool kOnSelectionEditCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnSelectionEditCommand",
     {138, 24005, 24006, 24008, 25483, 256, 258, 25818, 259},
     [](CLayoutEditor& e, UINT c) { return e.OnSelectionEditCommand(c, 0); }});
}  // namespace

int CLayoutEditor::OnSelectionEditCommand(UINT command, LPARAM lParam) {
  switch (command) {
    case kCmdDuplicate:
    case kCmdDuplicateInPlace:
      CActivityLog::Global().LogCommand(command == kCmdDuplicate ? "IDM_EDIT_DUPLICATE"
                                                                 : "IDM_DUPLICATE_INPLACE");
      DuplicateSelection(command == kCmdDuplicateInPlace);
      return 1;
    case kCmdMirrorHorz:
    case kCmdMirrorVert:
      MirrorSelection(command == kCmdMirrorHorz);
      return 1;
    case kCmdProperties: {
      CActivityLog::Global().LogCommand("IDM_EDIT_PROPERTIES");
      // A tool that takes messages answers the command itself; its zero
      // passes the command on.
      if (CEditTool* tool = GetTool(); tool && tool->GetMessageProc())
        return tool->GetMessageProc()(tool, this, WM_COMMAND, MAKEWPARAM(command, 0), lParam) != 0
                   ? 1
                   : 0;
      if (CBaseGraphic::IsTextPart(GetCurrentObject(), false)) {
        EditCopy(*this, 0);
      } else if (CEditTool* tool = GetTool()) {
        // The property bar of the tool shows the selection's properties.
        tool->UpdatePropBar();
      }
      return 1;
    }
    case kCmdPasteFill:
      PasteFill();
      return 1;
    case kCmdPasteStroke:
      PasteStroke();
      return 1;
    case kCmdPasteEffects:
      PasteEffects();
      return 1;
    case kCmdPasteFont:
      PasteFont();
      return 1;
    default:
      return -1;
  }
}

void CLayoutEditor::PasteFill() { PasteOntoSelection(*this, kStrPasteFill, &::PasteFill); }
void CLayoutEditor::PasteStroke() { PasteOntoSelection(*this, kStrPasteStroke, &::PasteStroke); }
void CLayoutEditor::PasteEffects() {
  PasteOntoSelection(*this, kStrPasteEffects, &::PasteEffects);
}
void CLayoutEditor::PasteFont() { PasteOntoSelection(*this, kStrPasteFont, &::PasteFont); }

CBaseGraphic* CLayoutEditor::DuplicateSelection(bool inPlace) {
  ResetEditTool(false);
  CBaseGraphic* source = GetCurrentObject();
  if (!source) return nullptr;
  CBusyScope busy;
  const float d = inPlace ? 0.0f : std::min(source->GetWidth(), source->GetHeight()) / 3;
  source->RecalcGroup(false);
  CBaseGraphic* copy = nullptr;
  {
    CActionGroupScope scope(GetResString(kStrDuplicate), __LINE__, __FILE__);
    // Layout units grow up: the copy lies d to the right and d up.
    copy = source->Copy(d, d, 0, 0, 1);
    if (copy) {
      source->RecalcGroup(false);
      copy->Update(kUpdateBounds, 0);
      std::unique_ptr<CGraphics> made = CGraphics::CGraphicsFromGraphic(copy);
      {
        CBottomProgress progress(GetResString(kStrDuplicate), made ? made->GetSize() : 0);
        for (int i = 0; made && i < made->GetSize(); ++i) {
          progress.SetPos(i + 1);
          FlushMessageQueue(kMessagesPerStep);
          CGraphic* graphic = made->GetAt(i)->GetAsPart();
          if (!graphic) continue;
          // The copy's dependants are made from it anew.
          graphic->Flags2 |= PF2_REGENDEPS;
          RegenEffects(graphic);
          RegenLinkedGraphics(graphic, 0);
          if (graphic->LEDParams.Runs) graphic->LEDParams.Runs->RenumberRuns();
        }
      }
      if (CLEDSummaryDlg* summary = GetLEDSummaryWindow()) summary->FillSummaryList();
      copy->RecalcGroup(false);
      if (CGroup* group = copy->GetAsGroup(); group && !group->ContainsNeon() && !group->ContainsLED())
        MakeContiguousGroup(group);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      if (CGraphic* part = copy->GetAsPart()) UpdateContours(part, 0, true);
      SelectGraphic(copy);
      copy->UpdateEffects(0, 0);
    } else {
      TraceMsg("Duplicate: no copy of '%s'", source->Name);
    }
    RefreshActiveStore(false);
  }
  return copy;
}

void CLayoutEditor::MirrorSelection(bool horizontal) {
  ResetEditTool(false);
  CActionGroupScope scope(GetResString(kStrMirror), __LINE__, __FILE__);
  CBaseGraphic* current = GetCurrentObject();
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
    part->Mirror(horizontal, !horizontal, nullptr, true, true);
  } else if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current)) {
    // Every part turns about the group's bounds, so that the group as a
    // whole is mirrored, not each member in its place.
    const FRECT axis = group->GetRotatedBounds();
    group->Update(0, 0);
    group->NormalizeGroup(0);
    void* position = nullptr;
    while (CBaseGraphic* member = GetNextPart(group, position))
      if (CGraphic* graphic = member->GetAsPart())
        graphic->Mirror(horizontal, !horizontal, &axis, true, true);
    group->RecalcGroup(false);
    group->Update(kUpdateBounds, 0);
  }
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
}
