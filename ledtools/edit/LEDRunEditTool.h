// CLEDRunEditTool: the tool of command 25690 of the "LED Tools" bar. It
// edits the centreline path of an LED letter, from which the letter's runs
// are built, so that the runs take another route. A press cleans up the
// tiny elements near it and picks the path; Shift+click opens the loop
// there ("Break Open"); Ctrl+click moves the loop's opening when the pick
// lies within ten module lengths of the loop's start, and opens the loop
// there otherwise; a drag from one loop to another cuts both and joins
// them with a straight line into one loop ("Reroute LED Runs"), a drag
// within one loop opens it at the press. Each change is one undo step (a
// plain press's clean-up and the reroute of its release together) and the
// letter's LED data is rebuilt from the new path.
//
// Ownership: the factory makes the tool on the heap and DispatchToTool
// deletes it at WM_DESTROY; the tool owns its two pick records, whose
// element pointers point into the letter's vector list (dropped whenever
// the list may have been replaced). User-interface thread only.
#pragma once

#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"

class CGraphic;
struct SELVEC;
struct VEC;

constexpr UINT kCmdLEDRunEditTool = 25690;
constexpr int kLEDRunEditToolType = 95;
constexpr unsigned kLEDRunEditCursor = 404;
constexpr int kLEDRunEditHint = 7971;

class CLEDRunEditTool : public CEditTool {
 public:
  CLEDRunEditTool() = default;
  ~CLEDRunEditTool() override;

  // flags bit 0: the creating click is handled at once (lParam of the
  // create message is its point).
  int InitTool(CGraphicsEditor* editor, WPARAM flags, LPARAM lParam);

  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // 101 ("New") does nothing while the tool is current: 0; other ids 1.
  LRESULT OnCommandId(UINT id) override;
  const char* GetClassName() const override { return "CLEDRunEditTool"; }
  void DrawHandles() override;
  void OnDestroy() override;
  // Undo and redo may have replaced the letter's list.
  void OnUndone() override { ClearPicks(); }
  void OnRedone() override { ClearPicks(); }

  CGraphic* GetLetter() const { return m_pPart; }
  int GetState() const { return state_; }
  VEC* GetStartElement() const { return startElement_; }
  VEC* GetEndElement() const { return endElement_; }

  // Among the candidates of a press (each nearer than the one before, the
  // hit last), the element whose end node turns the path most sharply
  // above 45 degrees; the hit itself when none does or there is only one.
  static VEC* ChooseCorner(CGraphic* letter, const std::vector<VEC*>& candidates, VEC* hit,
                           bool* corner);
  // Whether the element ends far from its loop's start: more than ten
  // module lengths away, or with no module anywhere but on the start point.
  static bool IsFarFromLoopStart(CGraphic* letter, VEC* element);

 private:
  FPOINT LayoutPoint(LPARAM lParam) const;
  float ModuleLength() const;
  void ClearPicks();
  void RegenerateLetter();
  // Closes the undo group of a plain press's gesture, when one is open.
  void EndGesture();

  int state_ = 0;
  VEC* startElement_ = nullptr;
  VEC* startLoop_ = nullptr;
  VEC* endElement_ = nullptr;
  VEC* endLoop_ = nullptr;
  SELVEC* startPick_ = nullptr;
  SELVEC* endPick_ = nullptr;
  FPOINT pressPoint_{0, 0};
  FPOINT dragPoint_{0, 0};
  int pickKind_ = 0;
  // A plain press opens one undo group for its whole gesture: the tiny
  // elements it removes and the reroute of its release undo together.
  bool gestureOpen_ = false;
};

// The tool's factory procedure: no tool when the editor has no current
// object.
LRESULT LEDRunEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
// Registers the factory for command 25690.
void InstallLEDRunEditTool();
