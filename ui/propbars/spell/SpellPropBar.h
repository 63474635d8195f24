// CSpellPropBar: the property bar "Spell Checker" (33049) of the spell
// tool: the misspelled word found (20054), "Replace With:" and the box of
// suggestions (20060, which also takes a typed replacement), Start, Next,
// Ignore, Add, Forget Word and Done. The buttons go to the running spell
// tool (editor/tools/SpellerTool.h). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/ComboBox.h"
#include "ui/propbars/PropBar.h"

class CSpellPropBar : public CPropBar {
 public:
  CSpellPropBar();
  ~CSpellPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // The tool's UpdatePropBar.
  void ValuesToControls() override;
  // Done: the tool ends and the layout tool comes back.
  void OnApply() override;
  // With a tool: Replace, then Next.
  void Apply(CWnd* control, int reason) override;
  bool OnBarCommand(UINT id) override;

  // The box emptied and filled with the words in order, the first one
  // selected; with focus the box takes the keyboard focus.
  void ShowSuggestions(const std::vector<std::string>& words, bool focus);
  // What the box shows (a chosen suggestion or a typed word).
  std::string GetReplacementText() const;

 private:
  CComboBox suggestions_;
};

// The program's spell bar, or null.
CSpellPropBar* GetSpellPropBar();
