// What the export drawing asks of the editor whose layout it draws: its
// graphic walk and selection (the editor link), its device context, its
// export flags, the paint rectangle and group flags it keeps for the
// drawing code, its progress bar and cancel request, and its grid. The
// layout editor implements it; the export drawing builds and is tested
// without the editor. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CEditorLink;

// Bits of the editor's export flags.
constexpr WORD kExportSelectionOnly = 0x1;  // only the selected group or graphic
constexpr WORD kExportNoLinks = 0x800;      // linked graphics are not followed

class CExportHost {
 public:
  virtual ~CExportHost() = default;

  virtual CEditorLink& GetLink() = 0;
  // The device context the layout is drawn into.
  virtual HDC GetDC() = 0;
  virtual WORD GetExportFlags() const = 0;
  virtual int GetGuideCount() const = 0;
  // The rectangle being drawn, kept as the editor's paint rectangle.
  virtual void SetPaintRect(const RECT& rect) = 0;
  virtual void SetLinkedGraphicsDrawn(bool on) = 0;
  virtual void SetHasClipGroups(bool on) = 0;
  // Moves the editor's progress bar forward by the steps.
  virtual void StepProgress(int steps) = 0;
  // The cancel request of the progress window, its clearing, and the
  // "Canceling..." text shown while the drawing stops.
  virtual bool IsCancelRequested() = 0;
  virtual void ClearCancelRequest() = 0;
  virtual void ShowCancelling() = 0;
  // The neon tube numbers and the LED run labels, drawn for the output kind
  // (3: a raster export) at the scale.
  virtual void DrawTubeNumberLabels(int outputKind, float scale) = 0;
  virtual void DrawLEDRunLabels(int outputKind, float scale) = 0;
};
