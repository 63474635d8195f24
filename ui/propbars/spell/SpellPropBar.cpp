/*
 * Connects the spell checker's buttons and suggestion box with the speller tool that the bar
 * currently serves. A button's command goes through OnBarCommand to the tool, except Done, which
 * returns to the layout tool. In the other direction ValuesToControls asks the tool to fill the
 * bar, ShowSuggestions loads the box and GetReplacementText reads it back. The box is the bar's
 * one piece of data, and its window must exist before either of the two can work.
 */
#include "ui/propbars/spell/SpellPropBar.h"

#include "editor/tools/SpellerTool.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

CSpellPropBar* g_spellBar = nullptr;

constexpr int kFoundLabel = 20055;
constexpr int kSeparator = 12;
constexpr int kComboWidth = 100;
constexpr int kComboDropHeight = 200;
// CBS_DROPDOWN keeps an edit field above the list, so a word that is not in the list can be typed.
constexpr DWORD kComboStyle = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;

const PROPBARITEM kItems[] = {
    {kSpellWordItem, 0, kFoundLabel, PBI_TEXT | PBI_LABEL | PBI_READONLY, 110, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Null when the bar has no tool or one of another kind, so each caller tests the result.
CSpellerTool* ToolOf(const CPropBar& bar) { return dynamic_cast<CSpellerTool*>(bar.GetTool()); }

}  // namespace

CSpellPropBar* GetSpellPropBar() { return g_spellBar; }

CSpellPropBar::CSpellPropBar() {
  SetBarCommand(kSpellPropBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_spellBar) g_spellBar = this;
}

CSpellPropBar::~CSpellPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_spellBar == this) g_spellBar = nullptr;
}

int CSpellPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  // Auto-apply is off whatever the caller asks for, and the caller's name gives way to the fixed
  // title.
  return CPropBar::CreatePropBar(frame, barId, "Spell Checker", false, deferItems);
}

void CSpellPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kSpellReplace), "Replace With:", 0, false);
  AddComboBox(&suggestions_, kComboStyle, kSpellSuggestionCombo, kComboWidth, kComboDropHeight, 0,
              0, nullptr);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kSpellStart), "Start", 0, false);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kSpellNext), "Next", 0, false);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kSpellIgnore), "Ignore", 0, false);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kSpellAdd), "Add", 0, false);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kSpellForget), "Forget Word", 0, false);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kSpellDone), "Done", 0, false);
}

void CSpellPropBar::ValuesToControls() {
  if (CSpellerTool* tool = ToolOf(*this)) tool->UpdatePropBar();
}

void CSpellPropBar::OnApply() { ToLayoutTool(); }

void CSpellPropBar::Apply(CWnd*, int) {
  if (m_nUpdating) return;
  if (CSpellerTool* tool = ToolOf(*this)) tool->Process(1);
}

bool CSpellPropBar::OnBarCommand(UINT id) {
  CSpellerTool* tool = ToolOf(*this);
  switch (id) {
    // Skip, Replace All and Ignore All get no button in CreateItems, yet their commands are passed
    // on as well. The command counts as handled even when there is no tool to take it.
    case kSpellStart:
    case kSpellNext:
    case kSpellSkip:
    case kSpellReplace:
    case kSpellReplaceAll:
    case kSpellIgnoreAll:
    case kSpellIgnore:
    case kSpellAdd:
    case kSpellForget:
      if (tool) tool->OnCommand(id, 0);
      return true;
    case kSpellDone:
      OnApply();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

void CSpellPropBar::ShowSuggestions(const std::vector<std::string>& words, bool focus) {
  if (!suggestions_.m_hWnd) return;
  suggestions_.ResetContent();
  for (const std::string& word : words) suggestions_.AddString(word.c_str());
  if (!words.empty()) {
    // Selecting a row also copies it into the edit field, so for "form", "from" GetReplacementText
    // gives "form" until the user picks or types something else.
    suggestions_.SetCurSel(0);
  } else {
    // An empty list has no row to select, so the field's text is set directly.
    suggestions_.SetWindowText("");
  }
  if (focus) SetFocus(suggestions_.m_hWnd);
}

std::string CSpellPropBar::GetReplacementText() const {
  if (!suggestions_.m_hWnd) return std::string();
  return suggestions_.GetWindowText();
}
