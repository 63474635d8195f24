// The view's template-text and title-block commands: a new variable text
// at the page centre, the template of the current text edited or removed,
// and the parts of the current group marked as the title block. Each is
// one undo step; the variable texts of the layout are filled in after a
// template changed.
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/records/FixedText.h"
#include "led/stats/RealTimeStats.h"
#include "led/stats/VariableText.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/CommandMap.h"
#include "text/TextEngine.h"
#include "ui/dialogs/EditTemplateTextDlg.h"

namespace {

constexpr UINT kCmdAddVariableText = 26526;
constexpr UINT kCmdEditVariableText = 26528;
constexpr UINT kCmdRemoveVariableText = 26552;
constexpr UINT kCmdMarkTitleBlock = 26539;
constexpr const char* kNewTemplateText = "[template]";
constexpr const char* kVariableTextFont = "HELVM.FNT";
// A new variable text is this share of the page's height high.
constexpr float kVariableTextHeightShare = 0.03f;
constexpr const char* kMarkedMessage =
    "%d objects marked as title block objects. These will scale to fill the layout.";

// Sets or clears the title-block bit with an undo step; nothing when the
// bit is as asked already.
void SetTitleBlockMark(CGraphic& graphic, bool on) {
  if (((graphic.Flags7 & kPF7TitleBlock) != 0) == on) return;
  auto* action = new CFlagChangeAction("Title Block", &graphic, __LINE__, __FILE__);
  action->CaptureBefore();
  if (on)
    graphic.Flags7 |= kPF7TitleBlock;
  else
    graphic.Flags7 &= ~kPF7TitleBlock;
  action->Commit();
}

}  // namespace

void CLayoutView::BuildTemplateCommandMap() {
  CCommandMap& map = GetCommandMap();
  map.AddCommand(kCmdAddVariableText, [this](UINT) { OnAddVariableText(); });
  map.AddCommand(kCmdEditVariableText, [this](UINT) { OnEditVariableText(); });
  map.AddCommand(kCmdRemoveVariableText, [this](UINT) { OnRemoveVariableText(); });
  map.AddCommand(kCmdMarkTitleBlock, [this](UINT) { OnMarkTitleBlock(); });
  map.AddUpdate(kCmdMarkTitleBlock,
                [this](CCmdUI* ui) { ui->Enable(editor_.GetCurGroup() != nullptr); });
}

void CLayoutView::OnAddVariableText() {
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor_.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  const FPOINT centre(width / 2, height / 2);
  CTextEngine* engine = CBaseGraphic::GetTextEngine(nullptr);
  if (!engine) return;
  CActionGroupScope group("Add Variable Text", __LINE__, __FILE__);
  // The new part is a text line with the text engine's defaults.
  CGraphic creation;
  creation.Create(nullptr, nullptr, false);
  engine->InitDefaults(&creation);
  CGraphic* text = editor_.CreateNewPart(true, &creation);
  if (!text) return;
  text->TemplateText[0] = 0;
  text->SetGraphicText(kNewTemplateText, false);
  text->MoveCenterTo(centre);
  // The text is added whether the dialog ends with OK or Cancel.
  CEditTemplateTextDlg(nullptr, text).DoModal();
  text->SetGraphicFont(kVariableTextFont, true, false);
  engine->SetTextHeight(text, kVariableTextHeightShare * height);
  text->SetGraphicText(text->TemplateText, true);
  // The letters are built now: the text is centred on the page again.
  text->MoveCenterTo(centre);
  UpdateVariableText(editor_);
  text->Update(0, 0);
}

void CLayoutView::OnEditVariableText() {
  CGraphic* part = editor_.GetCurPart();
  if (!part) return;
  auto action = std::make_unique<COVDeepAction>("Edit Variable Text", part, false, 0, __LINE__,
                                                __FILE__);
  // A plain text opens with its visible text as the template.
  const bool plain = part->TemplateText[0] == 0;
  if (plain) CopyStr200(part->TemplateText, CBaseGraphic::GetNameSafe(part));
  CEditTemplateTextDlg dialog(nullptr, part);
  if (dialog.DoModal() != IDOK) {
    // Cancel: a plain text stays plain.
    if (plain) part->TemplateText[0] = 0;
    return;
  }
  part->SetGraphicText(dialog.text.c_str(), true);
  part->Update(0, 0);
  UpdateVariableText(editor_);
  action.release()->Commit();
}

void CLayoutView::OnRemoveVariableText() {
  CGraphic* part = editor_.GetCurPart();
  if (!part) return;
  auto* action = new COVDeepAction("Remove Variable Text", part, false, 0, __LINE__, __FILE__);
  part->TemplateText[0] = 0;
  action->Commit();
}

void CLayoutView::OnMarkTitleBlock() {
  CActionGroupScope step("Mark Title Block", __LINE__, __FILE__);
  step.DropIfEmpty();
  // The marks describe the last group marked: every earlier mark goes.
  if (std::unique_ptr<CGraphics> all = CGraphics::CGraphicsFromEditor(&editor_)) {
    for (int i = 0; i < all->GetSize(); ++i)
      if (CGraphic* part = CBaseGraphic::GetAsPartSafe(all->GetAt(i)))
        SetTitleBlockMark(*part, false);
  }
  CBaseGraphic* group = editor_.GetCurGroup();
  if (!group) return;
  group->RefreshGroup();
  CGraphics parts;
  parts.FillFromGroup(group);
  int count = 0;
  for (int i = 0; i < parts.GetSize(); ++i) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(parts.GetAt(i));
    if (!part) continue;
    SetTitleBlockMark(*part, true);
    ++count;
  }
  step.Stop(__LINE__, __FILE__);
  AppMessageBox(FormatTemp(TranslateText(kMarkedMessage), count), nullptr,
                MB_OK | MB_ICONINFORMATION);
}
