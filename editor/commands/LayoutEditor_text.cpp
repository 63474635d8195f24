// CLayoutEditor: the text commands on the selection: vertical text, Change
// Copy, Break Up, letters back to text, Change Font, the start of text
// entry and the standard TrueType line spacing. Change Case and Small Caps
// are in LayoutEditor_cleanup.cpp.
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/TextEditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceStrings.h"
#include "text/ChangeCopy.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"
#include "ui/BusyCursor.h"
#include "ui/dialogs/ChangeCopyDlg.h"
#include "ui/dialogs/FontLayoutDlg.h"
#include "ui/dialogs/LetterFinderDlg.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/PropBar.h"

namespace {

constexpr UINT kCmdVerticalText = 23116;     // IDM_VERTICALTEXT
constexpr UINT kCmdChangeCopy = 266;         // IDM_TEXT_CHANGECOPY
constexpr UINT kCmdFontLayout = 22022;       // IDM_TEXT_FONTLAYOUT
constexpr UINT kCmdBreakUp = 229;            // IDM_TEXT_BREAKUP
constexpr UINT kCmdToText = 248;             // IDM_TEXT_TOTEXT
constexpr UINT kCmdChangeFont = 230;         // IDM_CHANGEFONT
constexpr UINT kCmdStartTextEntry = 163;     // IDM_STARTTEXTENTRY
constexpr UINT kCmdTTLineSpacing = 25542;    // IDM_TOOLS_TTFONT_LINE_SPACING_STD
constexpr UINT kCmdBreakIntoLoops = 284;     // IDM_ARRANGE_BREAKINTOLOOPS
constexpr UINT kCmdDetectLetters = 23983;    // IDM_TOOLS_DETECTLETTERS
constexpr unsigned kStrVerticalText = 40151;
// The font combo box of the text bar.
constexpr int kTextBarFontCombo = 9020;

// The commands OnTextCommand takes, beside its switch.
const bool kOnTextCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnTextCommand",
     {163, 22022, 229, 230, 23116, 23983, 248, 25542, 266},
     [](CLayoutEditor& e, UINT c) { return e.OnTextCommand(c, 0); }});
}  // namespace

int CLayoutEditor::OnTextCommand(UINT command, LPARAM lParam) {
  switch (command) {
    case kCmdVerticalText:
      if (GetCurrentObject()) SetVerticalText(GetCurrentObject());
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdChangeCopy: {
      ResetEditTool(false);
      CBaseGraphic* current = GetCurrentObject();
      const unsigned form = ChangeCopyForm(current);
      if (!form) return 1;
      CGroup* group = form == kChangeGroupTextTemplate ? current->GetAsGroup() : nullptr;
      CGraphic* part = group ? nullptr : CBaseGraphic::GetAsPartSafe(current);
      if (!group && !part) return 1;
      CChangeCopyDlg dialog(GetWorkWindow(), form);
      dialog.text = GetChangeCopyWording(part, group);
      if (dialog.DoModal() != IDOK || dialog.text.empty()) return 1;
      if (group) {
        ChangeGroupCopy(*this, group, dialog.text);
      } else {
        TEXTDEF definition;
        definition.InitFromGraphic(*part);
        ChangeCopy(*this, part, definition, dialog.text);
      }
      DBUpdate(kRedrawAll, nullptr);
      return 1;
    }
    case kCmdDetectLetters:
      // The shapes of the selected part or group named by their letters.
      ResetEditTool(false);
      if (CBaseGraphic* current = GetCurrentObject()) {
        RunLetterFinder(this, current);
        DBUpdate(kRedrawAll, nullptr);
      }
      return 1;
    case kCmdFontLayout: {
      ResetEditTool(false);
      const CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject());
      CFontLayoutDlg dialog(GetWorkWindow(), *this, part ? part->FontFileName : "");
      if (dialog.DoModal() == IDOK && !dialog.GetLaidOutFont().empty()) {
        ZoomToGraphics(false, 0.03f, false);
        DBUpdate(kRedrawAll, nullptr);
      }
      return 1;
    }
    case kCmdBreakUp:
      ResetEditTool(false);
      BreakUpText(GetCurrentObject());
      return 1;
    case kCmdToText:
      ResetEditTool(false);
      if (CGroup* group = CBaseGraphic::GetAsGroupSafe(GetCurrentObject())) {
        GroupToText(this, group);
        DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      }
      return 1;
    case kCmdChangeFont: {
      ResetEditTool(false);
      CPropBar* bar = GetTextToolBarLink().bar;
      HWND window = bar ? bar->GetSafeHwnd() : nullptr;
      if (!window) return 1;
      if (!::IsWindowVisible(window) && g_MainFrame) g_MainFrame->PostBarCommand(bar, true);
      if (HWND combo = GetDlgItem(window, kTextBarFontCombo)) {
        SetFocus(combo);
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
      }
      return 1;
    }
    case kCmdStartTextEntry: {
      ResetEditTool(false);
      EnableCommand(kCmdStartTextEntry);
      CBaseGraphic* current = GetCurrentObject();
      if (current && !CBaseGraphic::IsLocked(current) &&
          !CBaseGraphic::IsTextOrParaPart(current, false) && !(current->Type & EO_TEXTLINE)) {
        NoSelection();
      }
      if (TEXTENTRYPROC proc = GetTextEntryProc()) proc(*this, (lParam & 0x4) ? 1 : 0);
      DisableCommand(kCmdStartTextEntry);
      return 1;
    }
    case kCmdTTLineSpacing:
      m_TextOptions ^= kTextOptionStdTTLineSpacing;
      return 1;
    default:
      return -1;
  }
}

int CLayoutEditor::SetVerticalText(CBaseGraphic* object) {
  if (!object) return 0;
  int skipped = 0;
  {
    CActionGroupScope scope(GetResString(kStrVerticalText), __LINE__, __FILE__);
    CGroup* group = object->GetAsGroup();
    if (group) group->Update(1024, 0);
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(object, position)) {
      if (CBaseGraphic::HasParaTextSafe(part)) {
        ++skipped;
        continue;
      }
      if (CGraphic* g = CBaseGraphic::GetAsPartSafe(part)) g->ToggleVerticalText();
    }
    if (group) group->RecalcGroup(false);
  }
  if (skipped > 0)
    AppMessageBox(TranslateText("Vertical Text mode is not supported for Paragraph Text at this "
                                "time."),
                  nullptr, MB_OK | MB_ICONWARNING);
  return skipped;
}

unsigned CLayoutEditor::ChangeCopyForm(CBaseGraphic* object) {
  if (!object) return 0;
  if (object->Type & EO_TEXTGROUP) return kChangeGroupTextTemplate;
  if ((object->Type & EO_TEXTLINE) || CBaseGraphic::HasParaTextSafe(object) || object->HasBitmap())
    return kChangeCopyTemplate;
  return 0;
}

void CLayoutEditor::BreakUpText(CBaseGraphic* object) {
  if (!object) return;
  CGraphic* part = CBaseGraphic::GetAsPartSafe(object);
  if (part && part->HasDynamicEffects()) {
    ::DetachDependants(this, part, true, true, nullptr, false);
    return;
  }
  const bool locked = CBaseGraphic::IsLocked(object);
  if (part && (part->Type & EO_TEXTLINE) && !locked && !part->IsParaText(0)) {
    CBusyCursorScope busy;
    part->Update(0, 0);
    // One text line per character, each in the text's font, in one undo
    // step of its own.
    CGraphic::BreakTextIntoLetters(part, true, nullptr);
    NoSelection();
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return;
  }
  if (part && part->IsParaText(0)) {
    // Paragraph text breaks into letters through its own engine.
    if (locked) return;
    CBusyCursorScope busy;
    CTextEngine2::Instance().BreakParaIntoLetters(part);
    NoSelection();
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return;
  }
  if (CGroup* group = object->GetAsGroup()) {
    group->UnGroup(true, true, true);
    DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return;
  }
  PostCommand(kCmdBreakIntoLoops);
}
