// COMBINETOOL, the font editor's tool that makes a new character from two
// (tool id 18): started on a character (the base), a click picks another
// and a double-click on it adds a character "_" made of the base with the
// picked one centred over it, whose code is then set through the font bar.
// Also the character info the font editor's tools show in the info bar.
//
// Ownership: CombineToolProc makes the tool on message 1 and deletes it on
// WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"

class CPartEditor;

constexpr int kCombineToolId = 18;

// Selects the part for the tool and shows in the info bar its code, place,
// advance and height ("%ld Characters" with the count without a part).
void ShowCharacterInfo(CGraphic* part, CEditTool* tool, CPartEditor& editor);

class COMBINETOOL : public CEditTool {
 public:
  bool Start(CPartEditor* editor);

  const char* GetClassName() const override { return "COMBINETOOL"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CGraphic* GetFirstCharacter() const { return first_; }

 private:
  CPartEditor* parts_ = nullptr;
  CGraphic* first_ = nullptr;
};

LRESULT CombineToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam);
