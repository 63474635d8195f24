// The Illustrator writer: the layout as an Adobe Illustrator file of
// version 3 (the export filter) or 6 (the mailing of a layout). The driver
// reads the template "AI<version>.et" of the data folder, fills its header
// placeholders ({creator}, {date}, {title}, {bbox}, {fonts}, {doc-fonts})
// when the header is written, collects every operator in memory and, when
// the file is closed, writes the template with the collected text in place
// of "{paths}". Texts are escaped as PostScript strings; images are written
// as Illustrator rasters from version 6 on.
#pragma once

#include <string>

#include "exchange/PSOut.h"

class CAIOut : public CPSOut {
 public:
  explicit CAIOut(int version);

  // Opens (creates) the file; throws CPSOutError when it cannot be made.
  int OpenFile(const char* path, int append) override;
  // Writes the filled template; throws CPSOutError when the file is not
  // written whole.
  int CloseFile() override;
  int WriteTrailer() override { return 1; }
  int WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG artLeft, LONG artTop,
                  LONG artRight, LONG artBottom, const char* comments) override;
  int SetRGBColor(COLORREF color) override;
  int SetColor(CColor6 color) override { return SetFillColor(color); }
  int SetFillColor(CColor6 color) override;
  int SetStrokeColor(CColor6 color) override;
  int SetLineWidth(double width) override;
  int BeginPathNV() override { return BeginPath(); }
  int BeginPath() override;
  int EndPath() override;
  int ClosePath() override;
  int CloseSubPath() override;
  int BeginClip() override;
  int EndClip() override;
  int ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text) override;
  int EndLoop(int closed, int flags) override;
  int EndGraphic(int close) override;
  int ClipToPath() override { return 0; }
  int Stroke(int withColor) override;
  int Fill() override;
  int FillAndStroke(int strokeFirst) override;
  int ClosePathAndFill() override;
  int ClosePathAndStroke() override;
  int ClosePathFillAndStroke(int strokeFirst) override;
  int BeginLayer(CLayer* layer) override;
  int EndLayer() override;
  int BeginMask() override;
  int EndMask() override;
  int BeginGroup() override;
  int EndGroup() override;
  int BeginPathElement() override;
  int EndPathElement() override;
  int MoveTo(LONG x, LONG y) override;
  int LineTo(LONG x, LONG y) override;
  int CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) override;
  int Comment(const char* text) override;
  int BeginHPGL() override;
  int QueryFeature(int) override { return 0; }
  int EndHPGL() override;
  int GetDriverKind() override { return 2; }
  // The raster art is written opaque.
  bool TakesImageAlpha() override { return false; }
  int GSave() override { return 1; }
  int GRestore() override { return 1; }
  int DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                 int transparent, const char* profile, const char* graphicName, int intent,
                 int option1, int option2, double option3) override;
  int EndPage() override { return 1; }
  int Write(const char* text) override;

  // Multiplies the output scale by the factor.
  void ScaleBy(float factor) { outputScale_ *= factor; }

  int GetVersion() const { return version_; }
  const std::string& GetTemplate() const { return template_; }
  const std::string& GetWorking() const { return working_; }
  const std::string& GetBody() const { return body_; }

 private:
  // The colour's operators: "k"/"K" for process colours, "x"/"X" for spot
  // colours; any other colour is converted to process first.
  void WriteColor(CColor6 color, bool stroke);
  // The operator of a painting call, or "h W n" inside a clip.
  int Paint(const char* op, bool closes);
  void WriteLine(const char* op);
  // A picture over the device rectangle as filled cells of its colours.
  int WriteBitmapCells(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap& bitmap);

  int version_;
  std::string template_;
  std::string working_;
  std::string body_;
};
