// The undo step of a paragraph text whose characters were replaced: the
// paragraph's text before and after, put back into its letters by undo and
// redo, after which the paragraph is laid out again.
#pragma once

#include <string>

#include "core/undo/Action.h"

class CGraphic;

class CParaTextCopyChangeAction : public CAction {
 public:
  // Takes the paragraph's text (none without a paragraph) as the text
  // before.
  explicit CParaTextCopyChangeAction(CGraphic* graphic);
  CBaseGraphic* GetGraphic() override;
  // Takes the text after and hands the action to the history.
  void Commit() override;
  int Undo() override;
  int Redo() override;
  const std::string& GetBefore() const { return before_; }
  const std::string& GetAfter() const { return after_; }

 private:
  int Apply(const std::string& text);

  CGraphic* graphic_;
  std::string before_;
  std::string after_;
};
