// CGroupMemberNameSetTool: names the members of the selected group one
// character each, by typing. The members are taken left to right (by the
// left edge of their rotated bounds); the highlighted member takes the
// letter or digit typed and the highlight moves on, wrapping to the first
// after the last. Left and Right (or "%" and "'") move the highlight, Left
// stopping at the first and Right wrapping; Home and End go to the first
// and the last. The tool changes only the members' names, never their
// order or geometry. Made only on a selected group.
//
// The tool does not own the group or the members. User-interface thread
// only.
#pragma once

#include <vector>

#include "editor/tools/EditTool.h"

class CGroup;
class CPartEditor;

constexpr UINT kCmdSetGroupMemberNames = 24457;

class CGroupMemberNameSetTool : public CEditTool {
 public:
  // Takes the editor's current group and its members; false (the tool is
  // not made) without one.
  bool Start(CPartEditor* editor);

  void OnPaint() override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CGroupMemberNameSetTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnChar(WPARAM character, LPARAM lParam) override;

  void Previous();
  void Next();
  void First();
  void Last();

  CGroup* GetNamedGroup() const { return group_; }
  const std::vector<CBaseGraphic*>& GetMembers() const { return members_; }
  int GetIndex() const { return index_; }

 private:
  void UpdateGroup();
  CBaseGraphic* Current() const;

  CPartEditor* parts_ = nullptr;
  CGroup* group_ = nullptr;
  std::vector<CBaseGraphic*> members_;
  int index_ = 0;
};

LRESULT GroupMemberNameSetToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                   WPARAM wParam, LPARAM lParam);
void InstallGroupMemberNameSetTool();
