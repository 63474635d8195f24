// The program's own PDF writer as an output driver. Every drawing call of
// an export appends content-stream operators to a text in memory, or makes
// an object (a font, a form object) in the driver's typed lists; nothing
// reaches the file until CloseFile, which numbers the objects and writes
// the one-page file: header, catalog, page tree, fonts, images, ICC colour
// spaces, form objects, page, content stream, cross-reference table and
// trailer.
//
// Coordinates are the base's device units, mirrored in y inside the bounds
// and written in points with at most three decimals. Pages larger than
// 14400 points on a side are written as PDF 1.6 with every coordinate
// divided by a UserUnit factor, so that readers' coordinate limits hold.
// Colours are written as RGB (fills as CMYK under a CMYK workspace
// profile). Bitmaps become image XObjects placed by the content (an RGB
// image with a soft mask for its alpha, shared when the same bitmap is
// placed again; CMYK images), written in the encoding of the setting
// Globals.PDFEncoding; the mail command scales them down to the e-mail
// height limit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/PSOut.h"
#include "exchange/pdf/PDFObjectList.h"
#include "exchange/pdf/PDFXrefTable.h"

class CPDFImageObject;

class CPDFOut : public CPSOut {
 public:
  // The version of the file's header: 1.4 from every caller (a large page
  // raises it to 1.6).
  explicit CPDFOut(float version = 1.4f);
  ~CPDFOut() override;

  int OpenFile(const char* path, int append) override;
  int CloseFile() override;
  int WriteTrailer() override { return 1; }
  int WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG artLeft, LONG artTop,
                  LONG artRight, LONG artBottom, const char* comments) override;
  int SetRGBColor(COLORREF color) override;
  int SetColor(CColor6 color) override { return SetFillColor(color); }
  int SetFillColor(CColor6 color) override;
  int SetStrokeColor(CColor6 color) override;
  int SetLineWidth(double width) override;
  int BeginPath() override;
  int EndPath() override;
  int ClosePath() override;
  int CloseSubPath() override;
  int EndClip() override;
  int BeginMask() override;
  int BeginText() override { return Write("BT\r\n"); }
  int EndText() override { return Write("ET\r\n"); }
  int SetFontName(std::string& result, const char* fontName) override;
  int ShowText(LONG x, LONG y, const char* fontName, LONG size, const char* text) override;
  int ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text) override;
  bool SupportsImageFills() override { return true; }
  // A transparent 32-bit bitmap goes out with its alpha as a soft mask.
  bool TakesImageAlpha() override { return true; }
  int EndGraphic(int close) override;
  int Stroke(int unused) override;
  int Fill() override;
  int FillAndStroke(int strokeFirst) override;
  int ClosePathAndFill() override;
  int ClosePathAndStroke() override;
  int ClosePathFillAndStroke(int strokeFirst) override;
  int BeginLayer(CLayer*) override { return 1; }
  int EndLayer() override { return 1; }
  int BeginPathElement() override { return 1; }
  int EndPathElement() override { return 1; }
  int MoveTo(LONG x, LONG y) override;
  int LineTo(LONG x, LONG y) override;
  int CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) override;
  int Rectangle(LONG left, LONG top, LONG right, LONG bottom) override;
  int Comment(const char* text) override;
  // Whether a form object of that name exists.
  int HasFont(const char* name) override { return HasFormObject(name) ? 1 : 0; }
  bool CanExportLayout(CEditorLink*) override { return true; }
  int BeginHPGL() override;
  int EndHPGL() override;
  int GetDriverKind() override { return 3; }
  int GSave() override { return Write("q\r\n"); }
  int GRestore() override { return Write("Q\r\n"); }
  int Polyline(const POINT* points, int count) override;
  int DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap, int transparent,
                 const char* profile, const char* graphicName, int intent, int option1, int option2,
                 double option3) override;
  int DrawBitmapCMYK(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                     const char* profile, const char* graphicName, int intent, int option) override;
  int EndPage() override { return 1; }
  void SetColorProfile(const char* name) override;
  void AddProgressStage(int steps) override;
  void SetOption(int value) override;
  void Prepare() override;
  // Appends to the capture text while capturing, else to the content.
  int Write(const char* text) override;

  // ---- Form objects: a shape written once and placed by name.
  virtual int BeginCapture();
  virtual int EndCapture();
  bool HasFormObject(const char* name) const;
  // The box is left, bottom, right, top.
  void AddFormObject(const char* name, const std::string& content, const int box[4]);
  // "a b c d e f cm" with four decimals each.
  int WriteMatrix(float a, float b, float c, float d, float e, float f);

  // The first RGB image made from this very bitmap (identity, not
  // content), or none.
  CPDFImageObject* FindImageObject(const CLeadBitmap* source) const;
  // The colour-space text of a new image with this profile: "/DeviceRGB"
  // without a profile (or one named "None"), else the name of the
  // profile's ICC colour space, made with its profile stream on first use.
  // A profile whose file cannot be read is reported once and its images
  // keep "/DeviceRGB". Throws when the system has no such profile.
  std::string ImageColorSpace(const char* profile, const char* graphicName);
  const CPDFObjectList& GetImages() const { return images_; }

  // Images are scaled down to the e-mail height limit (the mail command).
  void SetReduceImages(bool reduce) { reduceImages_ = reduce; }
  bool GetReduceImages() const { return reduceImages_; }
  float GetVersion() const { return version_; }
  const std::string& GetContent() const { return content_; }
  const std::string& GetCapture() const { return capture_; }
  bool IsCMYKWorkspace() const { return cmykWorkspace_; }
  const CPDFXrefTable& GetXref() const { return xref_; }
  const CPDFObjectList& GetFonts() const { return fonts_; }
  const CPDFObjectList& GetForms() const { return forms_; }

 private:
  // The colour as the content writes it: RGB fractions, or CMYK for fills
  // under a CMYK workspace.
  int WriteColor(const CColor6& color, bool fill);
  // "h" unless the path is closed already; the path is closed afterwards.
  void CloseOnce();
  // The y as written: mirrored inside the bounds when the flag is set.
  LONG OutY(LONG y) const { return flipY_ ? FlipY(y) : y; }
  void WriteFile(const std::string& text);
  // q, the image's corner, its rotation (none for CMYK), its size, "Do", Q.
  void WritePlacement(LONG left, LONG top, LONG right, LONG bottom, const double* angle,
                      const std::string& name);

  float version_;
  std::string content_;
  bool capturing_ = false;
  std::string capture_;
  CPDFObjectList fonts_{true};
  CPDFObjectList images_{true};
  CPDFObjectList iccSpaces_{true};
  // The profile files that could not be read, told once per file.
  std::vector<std::string> unreadableProfiles_;
  CPDFObjectList forms_{true};
  CPDFObjectList fileList_{false};
  // The catalog, the page tree, the page and the content stream, made
  // when the file is closed.
  std::vector<std::unique_ptr<CPDFObject>> fileObjects_;
  CPDFXrefTable xref_;
  int creationCounter_ = 3;
  bool reduceImages_ = false;
  bool cmykWorkspace_ = false;
  int fontCount_ = 0;
  bool closing_ = false;
};
