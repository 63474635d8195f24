// The output-driver protocol: the base of every vector output driver, and
// itself a complete writer of encapsulated PostScript. The code that draws
// a layout for export walks its graphics and calls the driver's virtual
// operations (paths, fills, strokes, clips, groups, texts, bitmaps,
// comments, progress); each driver turns them into its own format.
//
// Coordinates reach a driver as 32-bit device units, 72000 per inch, with y
// growing downwards inside the page bounds; the driver mirrors y inside the
// bounds (FlipY) and turns device units into output units by multiplying by
// the output scale and dividing by the output divisor (the export sets the
// scale 0.001, which gives PostScript points). Every line written ends with
// a carriage return and a line feed.
//
// A driver writes one file: OpenFile, WriteHeader, the drawing, EndPage,
// CloseFile. It owns its file and its own progress window; the tracker's
// progress bar belongs to whoever attached it. A file that cannot be opened
// throws CPSOutError ("Export Postscript: ..."), and so does a write that
// does not reach the file. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "exchange/PaintProgress.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBinFile;
class CLayer;
class CLeadBitmap;
class CEditorLink;
class CProcessDialog;

// The text an output driver throws when its file cannot be opened or
// written; the export shows it in a warning box.
class CPSOutError : public std::runtime_error {
 public:
  explicit CPSOutError(const std::string& message) : std::runtime_error(message) {}
};

// Loop flags of EndLoop.
constexpr int PSLOOP_STROKE = 0x1;
constexpr int PSLOOP_FILL = 0x2;
constexpr int PSLOOP_END = 0x4;

class CPSOut {
 public:
  CPSOut();
  virtual ~CPSOut();
  CPSOut(const CPSOut&) = delete;
  CPSOut& operator=(const CPSOut&) = delete;

  // ---- The operations, in the order of the protocol.
  // Opens the file for writing, creating it; with append the bytes already
  // in it are kept and writing goes on after them. 1, or throws.
  virtual int OpenFile(const char* path, int append);
  // The file the output is meant for, when it is written elsewhere first
  // (a temporary file renamed over it): the header's title names it.
  void SetTargetPath(const std::string& path) { targetPath_ = path; }
  virtual int CloseFile();
  virtual int WriteTrailer();
  // Stores the bounds and writes the header with the comments text inside
  // it; the art box is not used here. 1 when GetError is 0 afterwards.
  virtual int WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG artLeft, LONG artTop,
                          LONG artRight, LONG artBottom, const char* comments);
  virtual int SetRGBColor(COLORREF color);
  virtual int SetColor(CColor6 color);
  virtual int SetFillColor(CColor6 color);
  virtual int SetStrokeColor(CColor6 color);
  virtual int SetLineWidth(double width);
  virtual int BeginPathNV();
  virtual int BeginPath();
  virtual int EndPath();
  virtual int ClosePath();
  virtual int CloseSubPath();
  virtual int BeginClip();
  virtual int EndClip();
  virtual int BeginText();
  virtual int EndText();
  // The name under which later text operations refer to the font.
  virtual int SetFontName(std::string& result, const char* fontName);
  virtual int ShowText(LONG x, LONG y, const char* fontName, LONG size, const char* text);
  virtual int ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text);
  // GetScale times the size, or times the size in inches times the points
  // per inch when inPoints is 0.
  virtual float ScaleFontSize(float size, int inPoints);
  virtual double GetUnitsPerInch();
  virtual double GetScale();
  virtual bool SupportsImageFills();
  // Whether DrawBitmap honours the alpha of a 32-bit bitmap it is told is
  // transparent: PostScript has no soft masks, so this driver mixes such a
  // bitmap with the white of the paper by its alpha.
  virtual bool TakesImageAlpha();
  virtual int BeginPathEx(int unused);
  virtual int EndLoop(int closed, int flags);
  virtual int EndGraphic(int close);
  virtual int ClipToPath();
  virtual int Stroke(int unused);
  virtual int Fill();
  virtual int FillAndStroke(int strokeFirst);
  virtual int ClosePathAndFill();
  virtual int ClosePathAndStroke();
  virtual int ClosePathFillAndStroke(int strokeFirst);
  virtual int BeginLayer(CLayer* layer);
  virtual int EndLayer();
  virtual int SetGroupDepth(int depth);
  virtual int SetStateValue(int value);
  virtual int GetStateValue();
  virtual int BeginMask();
  virtual int EndMask();
  virtual int BeginGroup();
  virtual int EndGroup();
  virtual int BeginPathElement();
  virtual int EndPathElement();
  virtual int SetLineJoin(int join);
  virtual int SetLineCap(int cap);
  virtual int MoveTo(LONG x, LONG y);
  virtual int MoveToPt(POINT point);
  virtual int LineTo(LONG x, LONG y);
  virtual int LineToPt(POINT point);
  virtual int CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3);
  virtual int CurveToNV(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3);
  virtual int Rectangle(LONG left, LONG top, LONG right, LONG bottom);
  virtual int Comment(const char* text);
  virtual int HasFont(const char* fontName);
  virtual int GetCustomColorsHeader(std::string& result, CEditorLink* editor);
  // False when a graphic of the editor has an image fill, a transparency,
  // a feathered edge or is a soft-shadow source.
  virtual bool CanExportLayout(CEditorLink* editor);
  virtual int BeginHPGL();
  virtual int QueryFeature(int feature);
  virtual int EndHPGL();
  virtual int GetDriverKind();
  virtual int IsEPSWriter();
  virtual int GSave();
  virtual int GRestore();
  virtual int Polygon(const POINT* points, int count, int close);
  virtual int PolyPolygon(const POINT* points, const int* counts, int polygons);
  virtual int Polyline(const POINT* points, int count);
  // Writes the bitmap as an inline image over the rectangle; a transparent
  // 32-bit bitmap is mixed with white by its alpha first. The further
  // arguments are for the drivers that manage colour.
  virtual int DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                         int transparent, const char* profile, const char* graphicName, int intent,
                         int option1, int option2, double option3);
  virtual int DrawBitmapCMYK(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                             const char* profile, const char* graphicName, int intent, int option);
  virtual int EndPage();
  virtual int SetFlipY(int flip);
  virtual int ProgressText(const char* text);
  virtual int ProgressStage(const char* text);
  virtual int ProgressSetRange(int steps);
  virtual int ProgressStep();
  virtual int ProgressStep100();
  virtual int GetError();
  virtual int ClearError();
  virtual const std::string& GetFileName();
  virtual int DeleteFile();
  virtual void GetBounds(RECT& out);
  virtual void SetBounds(LONG left, LONG top, LONG right, LONG bottom);
  virtual void SetColorProfile(const char* name);
  virtual void AddProgressStage(int steps);
  virtual void SetOption(int value);
  virtual void Prepare();
  virtual int Write(const char* text);

  // ---- Helpers of every writer.
  LONG FlipY(LONG y) const;
  // The curve from the current point as 16 pen-down lines through LineTo,
  // by forward differences of the cubic (for writers without curves). The
  // current point is taken as stored, flipped back when flipping is on;
  // answers 1.
  int CurveToAsLines(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3);
  // A path point of a writer that names its operators itself: flipped when
  // flipping is on, made the current point, written as "x y op" (or the
  // plotter's pen-up or pen-down form in HPGL mode). As Write.
  int WritePathPoint(LONG x, LONG y, const char* op, bool penDown);
  // A curve of such a writer, "x1 y1 x2 y2 x3 y3 op" (as lines in HPGL
  // mode). As Write.
  int WritePathCurve(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3, const char* op);
  // The value in output units with 3 decimals, trailing zeros and a bare
  // point dropped, "." as separator.
  std::string FormatCoord(LONG value) const;
  // The same product rounded to a whole number.
  std::string FormatWhole(LONG value) const;
  float ToOutputUnits(LONG value) const;
  // A colour fraction (0 to 1) in the coordinate form.
  static std::string FormatFraction(double value);
  void AttachProgressBar(HWND bar) { progress_.SetBarWindow(bar); }
  void AttachStageText(HWND text) { progress_.SetTextWindow(text); }
  // The fill and stroke sequences, inside a saved graphics state when asked.
  void WriteFill(bool saveState);
  void WriteStroke(bool saveState);
  // The PostScript string form of a text: back-slash, "(" and ")" escaped.
  static std::string EscapeString(const char* text);
  // "/name findfont", or "(name) cvn findfont" for a name with white space
  // or a delimiter, followed by a line end.
  static std::string FindFontLine(const char* fontName);

  // ---- Plain setters and getters the export routine uses.
  void SetScale(double scale) { scale_ = scale; }
  void SetOutputScale(float scale) { outputScale_ = scale; }
  float GetOutputScale() const { return outputScale_; }
  void SetOutputDivisor(float divisor) { outputDivisor_ = divisor; }
  void SetPointsPerInch(float points) { pointsPerInch_ = points; }
  float GetPointsPerInch() const { return pointsPerInch_; }
  void SetDrawingOption(int option) { drawingOption_ = option; }
  int GetDrawingOption() const { return drawingOption_; }
  void SetRenderingIntent(int intent) { renderingIntent_ = intent; }
  int GetRenderingIntent() const { return renderingIntent_; }
  void SetExportOptions(std::uint64_t options) { exportOptions_ = options; }
  std::uint64_t GetExportOptions() const { return exportOptions_; }
  void SetLayerName(const std::string& name) { layerName_ = name; }
  const std::string& GetLayerName() const { return layerName_; }
  const std::string& GetFontName() const { return fontName_; }
  std::vector<std::string>& GetFontList() { return fontList_; }

  // ---- State, read by the drawing code and the tests.
  int GetClipDepth() const { return clipDepth_; }
  int GetGroupDepth() const { return groupDepth_; }
  int GetFlipYSwitch() const { return flipY_; }
  int IsHPGLMode() const { return hpglMode_; }
  POINT GetCurrentPoint() const { return current_; }
  bool IsPathClosed() const { return pathClosed_ != 0; }
  const CColor6& GetFillColorValue() const { return fillColor_; }
  const CColor6& GetStrokeColorValue() const { return strokeColor_; }
  double GetLineWidth() const { return lineWidth_; }
  const std::string& GetColorProfile() const { return colorProfile_; }
  PaintProgress& GetProgress() { return progress_; }
  CProcessDialog* GetProgressWindow() const { return progressWindow_.get(); }
  bool IsFileOpen() const { return file_ != nullptr; }
  // Whether this export has told the user already that the font is missing
  // for native text: the first call for a name records it and answers
  // false, so the message is shown once per font and export.
  bool NoteMissingTextFont(const std::string& name) {
    return !missingTextFonts_.insert(name).second;
  }

 protected:
  // Writes the six hexadecimal digits of each pixel and the line ends of
  // the running digit counter.
  void WriteImageRows(CLeadBitmap& bitmap);

  PaintProgress progress_;
  // The title of the driver's own progress window.
  const char* progressTitle_ = "Exporting Postscript";
  std::string layerName_;
  std::string fontName_ = "ArialMT";
  double scale_ = 1.0;
  float pointsPerInch_ = 72.0f;
  float outputDivisor_ = 1.0f;
  std::unique_ptr<CProcessDialog> progressWindow_;
  std::string colorProfile_;
  std::string fileName_;
  std::string targetPath_;
  std::unique_ptr<CBinFile> file_;
  int flipY_ = 1;
  int clipDepth_ = 0;
  int error_ = 0;
  int hpglMode_ = 0;
  POINT current_{0, 0};
  RECT bounds_{0, 0, 0, 0};
  float outputScale_ = 72.0f;
  int drawingOption_ = 0;
  int groupDepth_ = 0;
  int stateValue_ = 0;
  double lineWidth_ = 0.0;
  int lineJoin_ = 0;
  int lineCap_ = 0;
  CColor6 strokeColor_;
  CColor6 fillColor_;
  BYTE pathClosed_ = 0;
  int renderingIntent_ = 0;
  std::vector<std::string> fontList_{"ArialMT"};
  std::uint64_t exportOptions_ = 0;
  std::set<std::string> missingTextFonts_;
};
