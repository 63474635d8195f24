// CRadiusCornersTool: the interactive part of radius corners (command
// 24728, tool type 74). It works with the radius-corners bar, which holds
// the radii and the marker lists: a click on a black marker (a rounded
// corner of the last run) excludes that corner and a click on a red one
// includes it again, each running the last run once more; a click on any
// other corner rounds that corner alone. With a group selected the
// members are tried in turn.
#pragma once

#include "editor/tools/EditTool.h"

class CGroup;
class CPartEditor;
class CRadiusCornersPropBar;

class CRadiusCornersTool : public CEditTool {
 public:
  explicit CRadiusCornersTool(CPartEditor* editor);
  ~CRadiusCornersTool() override;

  LRESULT OnLButtonDown(WPARAM flags, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM, LPARAM) override { return 1; }
  const char* GetClassName() const override { return "CRadiusCornersTool"; }
  void Cancel() override;
  int Process(UINT flags) override;
  void DrawHandles() override;
  // Shows the radius-corners bar.
  void OnToolCreated() override;

  CGroup* GetSelectedGroup() const { return m_pGroup; }

 private:
  CRadiusCornersPropBar* Bar() const;
  CPartEditor* m_pParts = nullptr;
  CGroup* m_pGroup = nullptr;
};

LRESULT RadiusCornersToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                              WPARAM wParam, LPARAM lParam);
