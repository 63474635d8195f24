// CVectorizePickTool, the colour pick tool of colour vectorizing (command
// 11001 "Vectorize"): it runs over the bitmap graphic that is the layout
// editor's current part, shows the "Vectorize" bar (33048) and adds the
// screen colour under every click to the bar's colour strip. As it starts
// it looks at the bitmap: the colour of its edges when they are one colour
// (which the bar picks at once), else the most frequent edge colour, which
// frames the bitmap by one pixel for the trace when a second edge colour
// was seen at least twice; and the number of its colours.
//
// One tool runs at a time (GetVectorizePickTool). Ownership:
// VectorizeToolCallback makes the tool on message 1 and deletes it on
// WM_DESTROY; the strip is the bar's. User-interface thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/tools/EditTool.h"

class CGraphic;
class CLayoutEditor;
class CPartEditor;
class CVizColorPickCtrl;

constexpr UINT kCmdVectorize = 11001;
constexpr int kVectorizePropBarShowId = 33048;

class CVectorizePickTool : public CEditTool {
 public:
  ~CVectorizePickTool() override;

  // The editor's current part becomes the bitmap graphic; its colours are
  // looked at and the bar is activated with the tool attached.
  void Start(CPartEditor* editor);

  void OnPaint() override {}
  // The screen colour under the point goes to the strip (a colour held
  // already beeps), then the bar is refreshed.
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CVectorizePickTool"; }
  LRESULT OnChar(WPARAM, LPARAM) override { return 1; }
  void Cancel() override;
  void UpdatePropBar() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The colour the point of the editor window shows, as the screen shows
  // it; CLR_INVALID outside the window.
  COLORREF ScreenColorAt(int x, int y) const;
  // Adds the colour to the strip; true when it was added.
  bool PickColor(COLORREF colour, bool beep);

  CGraphic* GetBitmapGraphic() const { return bitmapGraphic_; }
  CLayoutEditor* GetLayoutEditor() const { return layout_; }
  void SetColorPickCtrl(CVizColorPickCtrl* strip) { strip_ = strip; }
  CVizColorPickCtrl* GetColorPickCtrl() const { return strip_; }
  // The colour of the edges when all are one colour, else -1.
  long long GetUniformBorderColor() const { return uniformBorder_; }
  std::uint32_t GetDominantBorderColor() const { return dominantBorder_; }
  // The second edge colour's count over the first's; 0 with one colour.
  double GetBorderRatio() const { return borderRatio_; }
  // The colour the trace frames the bitmap in, or -1 for none.
  long long GetFrameColor() const {
    return borderRatio_ > 0 ? static_cast<long long>(dominantBorder_) : -1;
  }
  int GetDistinctColors() const { return distinctColors_; }
  // The first pixel's colour and the first of another colour, row order.
  const std::vector<std::uint32_t>& GetFirstColors() const { return firstColors_; }

 private:
  CPartEditor* parts_ = nullptr;
  CLayoutEditor* layout_ = nullptr;
  CGraphic* bitmapGraphic_ = nullptr;
  CVizColorPickCtrl* strip_ = nullptr;
  long long uniformBorder_ = -1;
  std::uint32_t dominantBorder_ = 0xFFFFFF;
  double borderRatio_ = 0;
  int distinctColors_ = 0;
  std::vector<std::uint32_t> firstColors_;
};

// The running pick tool, or null.
CVectorizePickTool* GetVectorizePickTool();

LRESULT VectorizeToolCallback(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                              LPARAM lParam);

// Registers the tool with the layout editor's command 11001.
void InstallVectorizeTool();
