// The interpreter kit of the PDF and PostScript import: a PDF page is
// interpreted by Poppler and every drawing call it makes reaches the kit's
// call entry as one call type with a record (the numbering of the import
// driver, exchange/pdfi/PDFIDriver.h). PostScript, EPS and PostScript-based
// Illustrator files become PDF through Ghostscript first (ImportPDFI); the
// kit itself reads PDF only.
//
// Device space: 10000 units per inch in x and y, y pointing up, the page's
// lower left corner at (0, 0). A shading arrives once, as one shading
// record: an axial or a centred radial shading with its axis and its
// colours sampled along it; any other (a mesh, a function shading, an
// offset radial one) as the flat slices Poppler cuts it into. Either comes
// with the shape it fills: the innermost clip it is drawn under.
//
// One run at a time, on the user-interface thread.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class CPDFIKit;
class PDFDoc;

// Call types of the kit's call entry.
enum PDFICallType : int {
  PDFI_OPENPAGE = 0,
  PDFI_PAGESETUP = 1,
  PDFI_CLOSE = 2,
  PDFI_COLOR = 3,
  PDFI_CLIP = 4,
  PDFI_STROKE = 5,
  PDFI_FILL = 6,
  PDFI_TEXTSTRING = 11,
  PDFI_IMAGESTART = 12,
  PDFI_IMAGEEND = 13,
  PDFI_IMAGEROW = 14,
  PDFI_FONTSIZE = 18,
  PDFI_TEXTBEGIN = 19,
  PDFI_TEXTEND = 20,
  PDFI_SHADE = 21,
  PDFI_ENTERLAYER = 22,
  PDFI_EXITLAYER = 23,
  PDFI_GSTATE = 30,
};

// Point operations of a path record.
enum PDFIPointOp : std::uint8_t { PDFI_MOVETO = 0, PDFI_LINETO = 1, PDFI_CURVETO = 2, PDFI_CLOSE_PATH = 3 };

// Colour-space families the driver tells apart.
constexpr int kPDFIFamilyRGB = 3;
constexpr int kPDFIFamilyCMYK = 4;
constexpr int kPDFIFamilySeparation = 14;

// Special clips the kit marks.
constexpr int kPDFIClipPlain = 0;
constexpr int kPDFIClipPageBox = 1;

struct PDFIDevicePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PDFIDevicePoint& o) const { return x == o.x && y == o.y; }
};

// Open page (type 0).
struct PDFIOpenPageRecord {
  int pageIndex = 0;       // from 0
  bool needsPassword = false;
};

// Page set-up (type 1).
struct PDFIPageSetupRecord {
  int kind = 0;            // 0: page size
  double widthPoints = 0;  // the page's crop box
  double heightPoints = 0;
  double userUnit = 1;     // the page's /UserUnit
};

// Stroke, fill and clip paths (types 4, 5, 6).
struct PDFIPathRecord {
  std::vector<PDFIDevicePoint> points;
  std::vector<std::uint8_t> ops;  // one PDFIPointOp per point
  // Colour: RGB bytes, and CMYK fractions when the device has 4 components.
  std::uint8_t red = 0, green = 0, blue = 0;
  float cyan = 0, magenta = 0, yellow = 0, black = 0;
  int family = kPDFIFamilyRGB;
  std::string separationName;  // with kPDFIFamilySeparation
  float opacity = 1;
  float lineWidth = 0;         // device units
  int lineJoin = 0;            // 0 miter, 1 round, 2 bevel
  int lineCap = 0;             // 0 butt, 1 round, 2 projecting square
  bool nonZeroWinding = true;
  int clipKind = kPDFIClipPlain;
  // Fills: the innermost clip in force (the smallest of their boxes), for
  // the length of the call; none outside every clip.
  const PDFIPathRecord* clip = nullptr;
};

// Forms of a shading record.
enum PDFIShadingForm : int {
  PDFI_SHADING_LINEAR = 1,  // colours along the axis from `from` to `to`
  PDFI_SHADING_RADIAL = 2,  // colours from the centre `from` to the rim point `to`
  PDFI_SHADING_SLICES = 3,  // flat slices, each of one colour
};

// A colour of a shading at position t (0 to 1) along its axis or radius.
struct PDFIShadingSample {
  double t = 0;
  std::uint8_t red = 0, green = 0, blue = 0;
};

// A flat slice: a polygon (curve points taken as corners) of one colour.
struct PDFIShadingSlice {
  std::vector<PDFIDevicePoint> points;
  std::uint8_t red = 0, green = 0, blue = 0;
};

// Shading (type 21), once per shading, after its slices when it has them.
struct PDFIShadeRecord {
  int shadingType = 0;
  int shadingNumber = 0;
  int form = 0;  // PDFIShadingForm
  PDFIDevicePoint from, to;
  std::vector<PDFIShadingSample> samples;  // evenly spaced, t ascending
  std::vector<PDFIShadingSlice> slices;
  // The innermost clip the shading is drawn under; without one, the box
  // of the clip Poppler keeps (the page, or the shading's own box).
  PDFIPathRecord shape;
};

// Graphics state (type 30): 0 init, 1 save, 2 restore.
struct PDFIGStateRecord {
  int op = 0;
};

// Image start (type 12).
struct PDFIImageRecord {
  int kind = 1;
  int width = 0;
  int height = 0;
  int colorType = 3;   // 1 grey, 3 RGB, 4 CMYK
  int maskDepth = 0;   // 8 with a soft mask of the image's size
  int maskWidth = 0;
  int maskHeight = 0;
  // Device points of the image's first row's first pixel, its last row's
  // first pixel and its last row's last pixel.
  PDFIDevicePoint corners[4];
};

// Image row (type 14): colour rows first, then the mask rows.
struct PDFIImageRowRecord {
  const std::uint8_t* pixels = nullptr;  // colorType bytes per pixel; mask: 1
  int width = 0;
  bool mask = false;
};

// Font size (type 18) and text string (type 11).
struct PDFIFontSizeRecord {
  double scaleX = 0, scaleY = 0;  // device units
};
struct PDFITextRecord {
  std::string text;  // UTF-8
  PDFIDevicePoint position;
};

// Optional-content layer (types 22, 23).
struct PDFILayerRecord {
  std::string name;
};

class CPDFIKit {
 public:
  // The call entry: call type, record, kit; the answer goes back to the kit.
  using CallEntry = int (*)(int type, const void* record, CPDFIKit* kit);
  // The progress callback: the percentage of the run done.
  using ProgressEntry = int (*)(int percent);

  CPDFIKit();
  ~CPDFIKit();
  CPDFIKit(const CPDFIKit&) = delete;
  CPDFIKit& operator=(const CPDFIKit&) = delete;

  // Context fields set before each pass.
  CallEntry entry = nullptr;
  void* user = nullptr;
  bool reportText = false;  // text strings are reported (types 11, 18 to 20)
  ProgressEntry progress = nullptr;

  // Opens the PDF; answers its page count, 0 when it cannot be opened. A
  // protected document answers its page count with NeedsPassword set when
  // the password does not open it.
  int Open(const std::string& path, const std::string& password = std::string());
  // Tries another password on the document Open left locked; true when it
  // opens it now.
  bool Unlock(const std::string& password);
  bool NeedsPassword() const { return needsPassword_; }
  // The next run draws that page (from 0); out of range leaves it.
  void SelectPage(int index);
  int GetSelectedPage() const { return page_; }
  // Interprets the selected page: 0 on success, else an error code (an
  // exception of a drawing call ends the run with code 3, a cancelled run
  // with code 2).
  int Run();
  void Close();

  // The selected page rendered at the resolution into rows of RGB bytes,
  // top row first; false when there is no document or nothing was drawn.
  // The stop test, when given, runs between the page's operators (so that
  // the window messages run meanwhile); a true answer ends the rendering
  // and the call answers false.
  bool Rasterize(double dpi, std::vector<std::uint8_t>& rgb, int& width, int& height,
                 bool (*stop)() = nullptr);
  // Whether the last run met text (drawn by Poppler as text, not outlines).
  bool MetText() const { return metText_; }
  void NoteText() { metText_ = true; }

  // The page's /UserUnit (1 when absent) and crop size in points.
  double PageUserUnit(int index) const;
  bool PageSizePoints(int index, double& width, double& height) const;
  // Whether the colour operators seen by the last run were mostly CMYK.
  int GetRGBOperatorCount() const { return rgbOperators_; }
  int GetCMYKOperatorCount() const { return cmykOperators_; }
  void ResetOperatorCounts() { rgbOperators_ = cmykOperators_ = 0; }

  // The name of the kit's last error (500 characters at most), kept until
  // ClearLastError.
  static const char* LastError();
  static void SetLastError(const char* text);
  static void ClearLastError();
  // The file position of Poppler's first complaint since ClearLastError
  // that named one; -1 for none.
  static long long FirstErrorPosition();

  // Internal: the output device and the abort check reach these.
  int Call(int type, const void* record);
  void CountColorOperator(bool cmyk) { (cmyk ? cmykOperators_ : rgbOperators_)++; }
  bool Aborted() const { return abortCode_ != 0; }
  void Abort(int code) { if (!abortCode_) abortCode_ = code; }
  // The exception that ended the run, rethrown by Run's caller when wanted.
  std::exception_ptr TakeException() { return std::move(exception_); }

 private:
  std::unique_ptr<PDFDoc> doc_;
  std::string path_;
  int pages_ = 0;
  int page_ = 0;
  bool needsPassword_ = false;
  int rgbOperators_ = 0;
  int cmykOperators_ = 0;
  int abortCode_ = 0;
  bool metText_ = false;
  std::exception_ptr exception_;
};
