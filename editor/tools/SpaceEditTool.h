// SPACEEDITTOOL, the font editor's kerning tool (tool id 11): shows the
// current character after a preceding one ("A" at the start) in a view of
// 30 by 12 units and widens or narrows that pair's gap, which is one byte
// of the current character's spacing table. A typed letter or Up and Down
// choose another preceding character; Left and Right (or a drag) change
// the byte. The byte changes are not recorded for undo: they reach the
// file when the font is saved. Ending the tool puts the characters back in
// their rows.
//
// Ownership: SpaceEditToolProc makes the tool on message 1 and deletes it
// on WM_DESTROY. User-interface thread only.
#pragma once

#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"

class CPartEditor;

constexpr int kSpaceEditToolId = 11;

class SPACEEDITTOOL : public CEditTool {
 public:
  // False when the editor has no current character.
  bool Start(CPartEditor* editor);

  const char* GetClassName() const override { return "SPACEEDITTOOL"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

  // Makes the character of the code the preceding one; false (nothing
  // changed) when the font lacks it.
  bool SetPrecedingChar(int code, CGraphic* part);
  // Adds delta to the pair's spacing byte (modulo 256) and redraws the pair.
  void AdjustSpacing(int delta);

  int GetPrecedingCode() const { return precedingCode_; }
  CGraphic* GetPrecedingGlyph() const { return glyph_; }
  // The pair's spacing byte, null when the preceding character has no
  // entry in the current character's table.
  BYTE* GetSpacingByte() const { return byte_; }
  // The marker squares of the last paint, as (layout point, side in pixels).
  struct Mark {
    FPOINT at;
    int side = 0;
  };
  const std::vector<Mark>& GetMarks() const { return marks_; }

 private:
  LRESULT OnCommandId(UINT id) override;
  // Places the pair before the editor paints it.
  int OnPrePaint() override;
  // The marker squares over the painted pair.
  void OnPaint() override;
  // The squares of the pair, inverted (a second drawing takes them off):
  // 6 pixels at each character's origin and advance end; after an
  // adjustment 8 pixels for the preceding character, a 4-pixel square where
  // the current one stands without the pair's offset and 6 pixels for it.
  void CollectMarks(bool adjusted);
  void DrawMarks();
  // The pair's spacing offset in layout units.
  float PairOffset() const;
  // The preceding glyph at (1, 1), the current character after it by the
  // glyph's advance and the pair's spacing offset.
  void PlacePair();
  void ShowToolHint();
  // The editor's view over the design rectangle (0, 0) to (30, 12).
  void ShowFixedView();

  CPartEditor* parts_ = nullptr;
  int currentCode_ = 0;
  CGraphic* current_ = nullptr;
  float savedX_ = 0, savedY_ = 0;
  int precedingCode_ = 'A';
  // The tool's own copy of the preceding character (code 0, so that a save
  // while the tool runs never writes it).
  CGraphic* glyph_ = nullptr;
  BYTE* byte_ = nullptr;
  bool dragging_ = false;
  int lastX_ = 0;
  // Set by an adjustment that moved the current character on screen; the
  // next paint shows the adjustment's squares.
  bool adjusted_ = false;
  bool paintAdjusted_ = false;
  std::vector<Mark> marks_;
};

LRESULT SpaceEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
