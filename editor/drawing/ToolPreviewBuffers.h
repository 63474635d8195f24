// CToolPreviewBuffers: the off-screen buffers of a tool that shows a live
// preview over the layout. The background is the layout as the editor
// last drew it without the preview; the result is the last picture with
// the preview; the render surface is where a step's picture is composed.
// A drag step puts the background back over the area the preview leaves
// and the area it enters, draws the preview there and shows only that
// area, instead of rendering the whole layout again; a paint of the same
// view shows the last result again (the quick refresh).
//
// Ownership: the object owns its buffers; the editor is borrowed for each
// call. Empty → TakeBackground (in the tool's paint) → TakeResult → drawn;
// a change of the view's mapping or size, or Free, makes it empty again.
// User-interface thread only.
#pragma once

#include <functional>

#include "platform/windows/WinTypes.h"
#include "render/DIBRenderSurface.h"
#include "render/offscreen/OffscreenBitmap.h"

class CGraphicsEditor;

class CToolPreviewBuffers {
 public:
  // In the tool's paint, after the layout was drawn: true when a result
  // was drawn for the same view, which is then shown again in the
  // editor's device context.
  bool QuickRefresh(CGraphicsEditor* editor);
  // In the tool's paint, the full refresh: the buffers made at the
  // client's size and the editor's current picture kept as background.
  void TakeBackground(CGraphicsEditor* editor);
  // After the preview was drawn over the background into the editor's
  // device context: that picture kept as the result, for the view as it
  // is, with the preview's device rectangle.
  void TakeResult(CGraphicsEditor* editor, const RECT& preview);
  // A step: the background put back over the old and the new preview
  // rectangle grown by 5 pixels, draw() run there with the surface as the
  // editor's device context, the area shown in the window. False (nothing
  // done) when there is no result for the view as it is: the caller then
  // redraws the layout.
  bool DrawStep(CGraphicsEditor* editor, const RECT& preview, const std::function<void()>& draw);
  void Free();
  bool IsDrawn() const { return drawn_; }
  // How often the last result was shown again and how often a step was
  // composed, for the tests.
  int GetQuickRefreshCount() const { return quickRefreshes_; }
  int GetStepCount() const { return steps_; }

 private:
  struct ViewKey {
    RECT client{0, 0, 0, 0};
    POINT origin{0, 0};
    POINT unit{0, 0};
    bool operator==(const ViewKey&) const;
  };
  static ViewKey KeyOf(CGraphicsEditor* editor);
  bool Fits(CGraphicsEditor* editor) const;

  COffscreenBitmap background_;
  COffscreenBitmap result_;
  CDIBRenderSurface surface_;
  ViewKey drawnFor_;
  RECT lastPreview_{0, 0, 0, 0};
  bool drawn_ = false;
  int quickRefreshes_ = 0;
  int steps_ = 0;
};
