// The enhanced-metafile output driver: the export routine's drawing
// (CPartEditor::ExportWithDriver) goes through GDI into a recording DC held
// in memory (platform/gdi/EnhMetafile.h), and the finished picture is
// copied to the output path when the file is closed. Device units are
// 1/200 inch, the metafile's logical units one to one; y grows downwards
// as in the device space, so the driver does not flip it.
//
// Colours reach the picture through the brush of a fill and the pen of a
// stroke; line widths are not followed (every stroke is the thinnest pen).
// A fill and stroke of one path fills inside a saved state, which brings
// the path back for the stroke. Paragraph texts are drawn with DrawText and
// logged to "emf.log" in the logs folder. User-interface thread only.
#pragma once

#include <string>

#include "exchange/PSOut.h"
#include "platform/windows/WinTypes.h"

class CEMFOut : public CPSOut {
 public:
  static constexpr int kUnitsPerInch = 200;

  CEMFOut();
  ~CEMFOut() override;

  // Keeps the path and makes the (empty) file at once, so that a path that
  // cannot be written fails here; the picture is written by CloseFile.
  // Throws CPSOutError "Export EMF : ..." with the system's text.
  int OpenFile(const char* path, int append) override;
  // Makes the recording DC over the bounds (device units), its logical
  // units the device units one to one.
  int WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG artLeft, LONG artTop,
                  LONG artRight, LONG artBottom, const char* comments) override;
  // Ends the recording and writes the picture over the file; throws
  // CPSOutError with the system's text when that fails (the export's
  // clean-up removes the file).
  int CloseFile() override;
  int SetColor(CColor6 color) override;
  int SetLineWidth(double width) override;
  int BeginPath() override;
  int BeginPathNV() override;
  int BeginPathEx(int unused) override;
  int EndPath() override;
  int ClosePath() override;
  int EndClip() override;
  int Fill() override;
  int Stroke(int unused) override;
  int FillAndStroke(int strokeFirst) override;
  int ClosePathAndFill() override;
  int ClosePathAndStroke() override;
  int ClosePathFillAndStroke(int strokeFirst) override;
  int MoveTo(LONG x, LONG y) override;
  int LineTo(LONG x, LONG y) override;
  int CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) override;
  int Polygon(const POINT* points, int count, int close) override;
  int Polyline(const POINT* points, int count) override;
  int PolyPolygon(const POINT* points, const int* counts, int polygons) override;
  // Saves the DC's state and keeps only this last index.
  int GSave() override;
  // Restores the kept index, once; nothing when none is kept.
  int GRestore() override;
  int ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text) override;
  int DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                 int transparent, const char* profile, const char* graphicName, int intent,
                 int option1, int option2, double option3) override;
  int Comment(const char* text) override;
  int Write(const char* text) override;
  double GetUnitsPerInch() override;
  bool SupportsImageFills() override;
  bool TakesImageAlpha() override { return false; }
  int BeginLayer(CLayer* layer) override;
  int EndLayer() override;
  int BeginPathElement() override;
  int EndPathElement() override;
  int IsEPSWriter() override;
  int DrawBitmapCMYK(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                     const char* profile, const char* graphicName, int intent, int option) override;
  int ClipToPath() override;
  int GetDriverKind() override;
  int GetCustomColorsHeader(std::string& result, CEditorLink* editor) override;

  // The recording DC (null before WriteHeader and after CloseFile).
  HDC GetMetafileDC() const { return dc_; }
  int GetSavedState() const { return savedState_; }
  bool IsPathEnded() const { return pathEnded_ != 0; }
  // How often the driver ended a GDI path bracket: the tests count it.
  int GetPathEndCount() const { return pathEnds_; }

 private:
  void EndBracket();
  void FillSequence(bool saveState);
  void StrokeSequence(bool saveState);

  HDC dc_ = nullptr;
  int savedState_ = 0;
  BYTE pathEnded_ = 0;
  int pathEnds_ = 0;
};
