// The drawing operations of the PDF writer and the closing sequence that
// writes the file.
#include "exchange/pdf/PDFOut.h"

#include <lcms2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "exchange/pdf/PDFCatalog.h"
#include "exchange/pdf/PDFFont.h"
#include "exchange/pdf/PDFFormObj.h"
#include "exchange/pdf/PDFICCColorSpace.h"
#include "exchange/pdf/PDFICCColorSpaceStream.h"
#include "exchange/pdf/PDFImageObject.h"
#include "exchange/pdf/PDFImageObject_CMYK.h"
#include "exchange/pdf/PDFPage.h"
#include "exchange/pdf/PDFPages.h"
#include "exchange/pdf/PDFSoftMaskImageObject.h"
#include "exchange/pdf/PDFStream.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Pages up to this many points on a side are written as they are; larger
// ones are divided by a UserUnit factor.
constexpr double kMaxPagePoints = 14400.0;

// A fixed-point number with the decimals, a point whatever the locale.
std::string Fixed(double value, int decimals) {
  // Fixed(1.5, 4) gives "1.5000"; a value too long for the buffer gives "0".
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

}  // namespace

CPDFOut::CPDFOut(float version) : version_(version) { progressTitle_ = "Exporting PDF"; }

CPDFOut::~CPDFOut() = default;

// ---- The file --------------------------------------------------------------

int CPDFOut::OpenFile(const char* path, int append) {
  // Cleared so that a driver opened for another file runs the closing sequence again.
  closing_ = false;
  return CPSOut::OpenFile(path, append);
}

void CPDFOut::WriteFile(const std::string& text) { CPDFObject::WriteText(*file_, text); }

int CPDFOut::CloseFile() {
  // A second call (the export's clean-up after a failure) only closes.
  if (!file_ || closing_) return CPSOut::CloseFile();
  // Set before the first write: if one throws, the next call goes straight to the base class.
  closing_ = true;
  ProgressStage("Writing Objects...");
  // The second line is a comment of bytes above 127, by which other programs take the file for
  // binary data.
  WriteFile("%PDF-" + Fixed(version_, 1) + "\r\n%\342\343\317\323\r\n");

  fileList_.Clear();
  fileObjects_.clear();
  auto keep = [this](CPDFObject* object) {
    fileObjects_.emplace_back(object);
    fileList_.Add(object);
  };
  // The list numbers objects by position, so the numbers passed to the constructors must agree
  // with the order of these calls: catalog 1, page tree 2.
  keep(new CPDFCatalog(1, 2));
  // The fonts, images, colour spaces and forms take the numbers 3 to n + 2. With two fonts, one
  // image and one profile pair n is 5: they are 3 to 7, the page is 8 and its content 9.
  const int n = iccSpaces_.GetCount() + fonts_.GetCount() + images_.GetCount() + forms_.GetCount();
  keep(new CPDFPages(2, n + 3));

  // The page box: a page from the origin keeps its size in whole points
  // (truncated); bounds that lie elsewhere (a selection's) are taken in
  // whole, the lower edges rounded down and the upper ones up, so that no
  // drawing at their edges is cut by the rounding.
  int box[4];
  const LONG edges[4] = {bounds_.left, bounds_.top, bounds_.right, bounds_.bottom};
  const bool fromOrigin = bounds_.left == 0 && bounds_.top == 0;
  for (int i = 0; i < 4; ++i) {
    const double edge = ToOutputUnits(edges[i]);
    // An edge within 0.001 of a whole number is taken as that number; otherwise 120.0004 would be
    // rounded up to 121.
    const double whole = std::round(edge);
    if (fromOrigin || std::fabs(edge - whole) < 1e-3)
      box[i] = static_cast<int>(fromOrigin ? std::trunc(edge) : whole);
    else
      box[i] = static_cast<int>(i < 2 ? std::floor(edge) : std::ceil(edge));
  }

  // Each list goes in unbroken, so a soft mask still follows its image and a profile stream its
  // colour space. Both are referred to as "number + 1".
  fileList_.AddAll(fonts_);
  fileList_.AddAll(images_);
  fileList_.AddAll(iccSpaces_);
  fileList_.AddAll(forms_);
  // Every object has its number now: images refer to their colour spaces
  // by it.
  for (int i = 0; i < images_.GetCount(); ++i) {
    CPDFObject* object = images_.GetAt(i);
    // Soft masks and CMYK images are in this list too, so the kind is tested before the cast.
    if (object->GetKind() != kPDFKindImage || !object->HasColorSpaceRef()) continue;
    auto* image = static_cast<CPDFImageObject*>(object);
    // The lists share their objects, so the space already carries its number in this file. A name
    // that is not found falls back to the device space.
    const int number = iccSpaces_.FindNumberByName(image->GetColorSpace());
    image->SetColorSpace(number ? std::to_string(number) + " 0 R" : "/DeviceRGB");
  }

  const CPDFPage::Resources lists{&fonts_, &images_, &iccSpaces_, &forms_};
  // Added after the four lists so that it gets the number n + 3 that the page tree was given.
  keep(new CPDFPage(n + 3, 2, box, n + 4, lists, 72.0f * outputDivisor_));
  keep(new CPDFStream(n + 4, content_));

  fileList_.WriteAll(*file_, &progress_, [this](const char* text) { ProgressText(text); });
  // Offsets are known only once the objects are written, so the cross-reference table comes after
  // them.
  xref_.Build(fileList_);
  xref_.Write(*file_);
  return CPSOut::CloseFile();
}

// Writes nothing yet: it sets the bounds and, for a large page, the version and the divisor. A
// width of 20000 points gives a divisor of 2, which brings that side to 10000 units. It has to
// come before drawing, as line widths are divided by the divisor, and before CloseFile, which
// writes the version.
int CPDFOut::WriteHeader(LONG left, LONG top, LONG right, LONG bottom, LONG, LONG, LONG, LONG,
                         const char*) {
  SetBounds(left, top, right, bottom);
  const double width = std::trunc(static_cast<double>(right - left) * outputScale_);
  const double height = std::trunc(static_cast<double>(bottom - top) * outputScale_);
  if (width > kMaxPagePoints || height > kMaxPagePoints) {
    // UserUnit came with PDF 1.6, so the file's header has to name that version.
    version_ = 1.6f;
    outputDivisor_ = static_cast<float>(std::max(width, height) / 10000.0);
  }
  return 1;
}

void CPDFOut::SetColorProfile(const char* name) {
  CPSOut::SetColorProfile(name);
  // Reset first, so that an empty name, an unknown profile or one that does not open leaves fills
  // in RGB.
  cmykWorkspace_ = false;
  if (colorProfile_.empty()) return;
  const std::string path = CICCProfilesList::Get().FindProfilePath(colorProfile_.c_str());
  if (path.empty()) return;
  if (cmsHPROFILE profile = cmsOpenProfileFromFile(path.c_str(), "r")) {
    cmykWorkspace_ = cmsGetColorSpace(profile) == cmsSigCmykData;
    cmsCloseProfile(profile);
  }
}

// Whatever the option, fills go back to RGB until a CMYK profile is set again.
void CPDFOut::SetOption(int) { cmykWorkspace_ = false; }

void CPDFOut::Prepare() {
  // The outside PDF library's path is not part of this program.
  if ((GetExportOptions() >> 32) & 0x8)
    TraceMsg("CPDFOut: the outside PDF library is not available; the own writer is used");
}

// Drawing operators are collected in memory here and reach the file only in CloseFile, as the last
// object. During a capture they go to a separate text, so they do not show up in the page content.
int CPDFOut::Write(const char* text) {
  if (!text) return 1;
  (capturing_ ? capture_ : content_) += text;
  return 1;
}

// ---- Form objects ------------------------------------------------------------

int CPDFOut::BeginCapture() {
  capturing_ = true;
  capture_.clear();
  return 1;
}

int CPDFOut::EndCapture() {
  // The captured text stays in place until the next BeginCapture clears it.
  capturing_ = false;
  return 1;
}

bool CPDFOut::HasFormObject(const char* name) const {
  const std::string wanted = name ? name : "";
  for (int i = 0; i < forms_.GetCount(); ++i)
    if (forms_.GetAt(i)->GetName() == wanted) return true;
  return false;
}

void CPDFOut::AddFormObject(const char* name, const std::string& content, const int box[4]) {
  // A form of the same name is not looked for here; HasFormObject answers that. The counter is
  // shared with images and fonts and only keeps creation numbers apart, as Add puts the list's own
  // number in the object.
  forms_.Add(new CPDFFormObj(creationCounter_++, content, name ? name : "", box));
}

int CPDFOut::WriteMatrix(float a, float b, float c, float d, float e, float f) {
  std::string text;
  for (float v : {a, b, c, d, e, f}) text += Fixed(v, 4) + ' ';
  text += "cm\r\n";
  return Write(text.c_str());
}

// ---- Colours and lines -----------------------------------------------------

int CPDFOut::WriteColor(const CColor6& color, bool fill) {
  // A path without this colour paints nothing with it.
  if (color.IsUnset()) return 1;
  CColor6 rgb = color;
  if (!rgb.IsRGB()) rgb.ConvertToRGB();
  // Only fills follow the CMYK workspace; strokes are written in RGB even then.
  if (fill && cmykWorkspace_) {
    CColor6 process = rgb;
    process.ConvertToProcess();
    std::string text;
    // Components are percentages: 50 is written as "0.500".
    for (int i = 0; i < 4; ++i) text += Fixed(process.GetComponent(i) / 100.0, 3) + ' ';
    text += "k\r\n";
    return Write(text.c_str());
  }
  // A COLORREF holds red in its lowest byte, then green, then blue.
  const COLORREF c = rgb.ToCOLORREF();
  const std::string text =
      FormatFraction((c & 0xFF) / 255.0) + ' ' + FormatFraction(((c >> 8) & 0xFF) / 255.0) + ' ' +
      FormatFraction(((c >> 16) & 0xFF) / 255.0) + (fill ? " rg\r\n" : " RG\r\n");
  return Write(text.c_str());
}

int CPDFOut::SetFillColor(CColor6 color) {
  // Stored even when unset, because EndGraphic decides by it what to paint.
  fillColor_ = color;
  return WriteColor(color, true);
}

int CPDFOut::SetStrokeColor(CColor6 color) {
  strokeColor_ = color;
  return WriteColor(color, false);
}

// Takes the part common to the three inks as black and scales the rest: red 200, green 100, blue
// 50 gives about 0, 0.5, 0.75 and black 0.216. Full black would divide by zero, so its three inks
// are set to 1. The colour is not recorded for EndGraphic.
int CPDFOut::SetRGBColor(COLORREF color) {
  float cmy[3] = {1.0f - (color & 0xFF) / 255.0f, 1.0f - ((color >> 8) & 0xFF) / 255.0f,
                  1.0f - ((color >> 16) & 0xFF) / 255.0f};
  const float black = std::min({cmy[0], cmy[1], cmy[2]});
  for (float& v : cmy) v = black != 1.0f ? (v - black) / (1.0f - black) : 1.0f;
  const std::string text = FormatFraction(cmy[0]) + ' ' + FormatFraction(cmy[1]) + ' ' +
                           FormatFraction(cmy[2]) + ' ' + FormatFraction(black) + " k\r\n";
  return Write(text.c_str());
}

int CPDFOut::SetLineWidth(double width) {
  // Cap and join go out with every width, so a change of either takes effect at the next call.
  // Four points at a divisor of 2 are written as "2.0000 w".
  lineWidth_ = width;
  // The width comes in points; a page with a UserUnit has larger units.
  const std::string text = std::to_string(lineCap_) + " J\r\n" + std::to_string(lineJoin_) +
                           " j\r\n" + Fixed(width / outputDivisor_, 4) + " w\r\n";
  return Write(text.c_str());
}

// ---- Paths -----------------------------------------------------------------

int CPDFOut::BeginPath() {
  // Without this EndGraphic would paint a path that sets no colour with those of the path before.
  fillColor_.Clear();
  strokeColor_.Clear();
  return 1;
}

int CPDFOut::EndPath() {
  pathClosed_ = 0;
  return Write("n\r\n");
}

// Writes "h" once until a line, curve, rectangle, polyline or EndPath clears the flag. MoveTo
// leaves the flag as it is.
void CPDFOut::CloseOnce() {
  if (!pathClosed_) Write("h\r\n");
  pathClosed_ = 1;
}

int CPDFOut::ClosePath() {
  CloseOnce();
  // Inside a clip the path is not painted: "W*" adds it to the clip by the even-odd rule and "n"
  // ends it.
  if (clipDepth_ > 0) Write("W*\r\nn\r\n");
  return 1;
}

int CPDFOut::CloseSubPath() {
  CloseOnce();
  return 1;
}

// Only lowers the depth and writes nothing; in PDF a clip is undone by restoring the graphics
// state.
int CPDFOut::EndClip() {
  if (clipDepth_ > 0) --clipDepth_;
  return 1;
}

int CPDFOut::BeginMask() {
  TraceMsg("BeginBitmapMask");
  ++clipDepth_;
  return 1;
}

int CPDFOut::Stroke(int) { return Write("S\r\n"); }

// Fills by the nonzero rule, where ClosePathAndFill uses the even-odd one, and leaves the closed
// flag unchanged.
int CPDFOut::Fill() {
  if (!pathClosed_) Write("h\r\n");
  return Write(clipDepth_ > 0 ? "W*\r\nn\r\n" : "F\r\n");
}

// "b*" closes the path itself, then fills by the even-odd rule and strokes.
int CPDFOut::FillAndStroke(int) { return Write("b*\r\n"); }

int CPDFOut::ClosePathAndFill() {
  CloseOnce();
  return Write(clipDepth_ > 0 ? "W*\r\nn\r\n" : "f*\r\n");
}

int CPDFOut::ClosePathAndStroke() {
  CloseOnce();
  return Write(clipDepth_ > 0 ? "W*\r\nn\r\n" : "s\r\n");
}

int CPDFOut::ClosePathFillAndStroke(int) {
  CloseOnce();
  // Inside a clip the closed path becomes the clip, as with the other
  // closing operations.
  return Write(clipDepth_ > 0 ? "W*\r\nn\r\n" : "b*\r\n");
}

// Chooses the operator by the colours set since BeginPath and by whether the path is closed. With
// both colours an open path is only stroked; with a fill colour alone an open path writes nothing.
int CPDFOut::EndGraphic(int) {
  const bool fill = fillColor_.IsSet();
  const bool stroke = strokeColor_.IsSet();
  if (stroke && pathClosed_ && fill) return FillAndStroke(0);
  if (stroke) return Stroke(1);
  if (fill && pathClosed_) return Fill();
  return 1;
}

int CPDFOut::MoveTo(LONG x, LONG y) {
  y = OutY(y);
  current_ = POINT{x, y};
  // The text is joined and not formatted, so both percent signs reach the file and a PDF reader
  // skips the line as a comment.
  const std::string text = hpglMode_ ? "%%PU" + FormatCoord(x) + "," + FormatCoord(y) + "\r\n"
                                     : FormatCoord(x) + " " + FormatCoord(y) + " m\r\n";
  return Write(text.c_str());
}

int CPDFOut::LineTo(LONG x, LONG y) {
  // A new segment opens the path again, so the next closing call writes "h" once more.
  pathClosed_ = 0;
  y = OutY(y);
  current_ = POINT{x, y};
  const std::string text = hpglMode_ ? "%%PD" + FormatCoord(x) + "," + FormatCoord(y) + "\r\n"
                                     : FormatCoord(x) + " " + FormatCoord(y) + " l\r\n";
  return Write(text.c_str());
}

int CPDFOut::CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  pathClosed_ = 0;
  if (hpglMode_) {
    // HPGL has no curves: seventeen pen-down points along the curve, from
    // the current point (stored mirrored; LineTo mirrors what it is given)
    // to the end point.
    LineTo(current_.x, OutY(current_.y));
    return CurveToAsLines(x1, y1, x2, y2, x3, y3);
  }
  y1 = OutY(y1);
  y2 = OutY(y2);
  y3 = OutY(y3);
  current_ = POINT{x3, y3};
  const std::string text = FormatCoord(x1) + " " + FormatCoord(y1) + " " + FormatCoord(x2) + " " +
                           FormatCoord(y2) + " " + FormatCoord(x3) + " " + FormatCoord(y3) +
                           " c\r\n";
  return Write(text.c_str());
}

int CPDFOut::Rectangle(LONG left, LONG top, LONG right, LONG bottom) {
  pathClosed_ = 0;
  return CPSOut::Rectangle(left, top, right, bottom);
}

int CPDFOut::Polyline(const POINT* points, int count) {
  pathClosed_ = 0;
  return CPSOut::Polyline(points, count);
}

int CPDFOut::Comment(const char* text) {
  return Write(("%" + std::string(text ? text : "") + "\r\n").c_str());
}

int CPDFOut::BeginHPGL() {
  // While this is set, moves and lines are written as comment lines, curves are broken into lines
  // and text is left out.
  hpglMode_ = 1;
  return Write("%%BeginHPGL\r%%PA;\r\n");
}

int CPDFOut::EndHPGL() {
  hpglMode_ = 0;
  return Write("%%EndHPGL\r\n");
}

// ---- Text ------------------------------------------------------------------

int CPDFOut::SetFontName(std::string& result, const char* fontName) {
  // Fonts are shared by name, and the match is exact: names that differ only in case get separate
  // objects.
  const std::string wanted = fontName ? fontName : "";
  for (int i = 0; i < fonts_.GetCount(); ++i) {
    auto* font = static_cast<CPDFFont*>(fonts_.GetAt(i));
    if (font->GetFontName() == wanted) {
      result = font->GetName();
      return 1;
    }
  }
  ++fontCount_;
  auto* font = new CPDFFont(creationCounter_++, fontCount_, wanted);
  fonts_.Add(font);
  result = font->GetName();
  return 1;
}

int CPDFOut::ShowText(LONG x, LONG y, const char* fontName, LONG size, const char* text) {
  return ShowTextLines(x, y, fontName, size, text);
}

int CPDFOut::ShowTextLines(LONG x, LONG y, const char* fontName, LONG size, const char* text) {
  if (hpglMode_) return 1;
  std::string out =
      "BT\r\n/" + std::string(fontName ? fontName : "") + " " + FormatWhole(size) + " Tf\r\n";
  // The first baseline lies one text size below y, so y marks the top of the text.
  out += FormatCoord(x) + " " + FormatCoord(FlipY(y + size)) + " TD\r\n";
  // Has to follow "TD", which sets the leading as well, from its own vertical offset.
  out += FormatCoord(size) + " TL\r\n";
  const std::string all = text ? text : "";
  std::size_t start = 0;
  // After the last line start becomes the size plus 1, which ends the loop. An empty text passes
  // once and shows nothing.
  while (start <= all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line;
    for (std::size_t i = start; i < end; ++i) {
      const char c = all[i];
      if (c == '\r') continue;
      // Without the backslash these characters could end the PDF string early or change its text.
      if (c == '\\' || c == '(' || c == ')') line += '\\';
      line += c;
    }
    // An empty line writes no "T*" either and so takes no room: "a", a blank line and "b" come out
    // on two adjoining lines.
    if (!line.empty()) out += "(" + line + ") Tj\r\nT*\r\n";
    start = end + 1;
  }
  out += "ET\r\n";
  return Write(out.c_str());
}

// ---- Bitmaps ---------------------------------------------------------------

CPDFImageObject* CPDFOut::FindImageObject(const CLeadBitmap* source) const {
  // Compares addresses and not pixels, so equal bitmaps at two addresses are written twice. The
  // kind test keeps masks and CMYK images away from the cast.
  for (int i = 0; i < images_.GetCount(); ++i) {
    CPDFObject* object = images_.GetAt(i);
    if (object->GetKind() != kPDFKindImage) continue;
    auto* image = static_cast<CPDFImageObject*>(object);
    if (image->GetSource() == source) return image;
  }
  return nullptr;
}

// The image's lower left corner on the page, then its size.
void CPDFOut::WritePlacement(LONG left, LONG top, LONG right, LONG bottom, const double* angle,
                             const std::string& name) {
  // Saving and restoring the graphics state keeps the matrices below from moving what is drawn
  // next.
  GSave();
  // In PDF the last "cm" acts first on the image's unit square: it is scaled to size, then turned
  // about its lower left corner by the angle in radians, then moved into place.
  std::string text = "1 0 0 1 " + FormatCoord(left) + ' ' + FormatCoord(OutY(bottom)) + " cm\r\n";
  if (angle) {
    const double c = std::cos(*angle);
    const double s = std::sin(*angle);
    text +=
        Fixed(c, 6) + ' ' + Fixed(s, 6) + ' ' + Fixed(-s, 6) + ' ' + Fixed(c, 6) + " 0 0 cm\r\n";
  }
  text += FormatCoord(right - left) + " 0 0 " + FormatCoord(bottom - top) + " 0 0 cm\r\n";
  text += "/" + name + " Do\r\n";
  Write(text.c_str());
  GRestore();
}

std::string CPDFOut::ImageColorSpace(const char* profile, const char* graphicName) {
  // "None" anywhere in the profile's name means that no profile is used.
  if (!profile || !*profile || std::strstr(profile, "None")) return "/DeviceRGB";
  const std::string fileName = CICCProfilesList::Get().FindProfile(profile);
  // DrawBitmap calls this before it makes or places the image, so nothing of that image is in the
  // content when this is thrown.
  if (fileName.empty()) throw CPSOutError(FormatTemp("Profile '%s' not in system.", profile));
  const std::string name = std::filesystem::path(fileName).stem().string();
  // An unreadable profile would give an ICC space without a valid profile,
  // which readers refuse: its images are written in device colours.
  const auto unreadable = [&] {
    TraceMsg("CPDFOut: profile file '%s' of image %s unreadable: written as /DeviceRGB",
             fileName.c_str(), graphicName ? graphicName : "");
    return std::string("/DeviceRGB");
  };
  // A file that failed once is not tried again, so its message box appears only once.
  if (std::find(unreadableProfiles_.begin(), unreadableProfiles_.end(), fileName) !=
      unreadableProfiles_.end())
    return unreadable();
  // The space is listed under the file's base name, "photo.icc" as "photo". Later images with that
  // profile find it and do not read the file again.
  if (iccSpaces_.FindNumberByName(name) == 0) {
    std::vector<std::uint8_t> bytes;
    if (!CPDFICCColorSpaceStream::ReadProfileFile(GetProfilePath(fileName.c_str()), bytes)) {
      AppMessageBox(FormatTemp("Cannot open profile file '%s'", fileName.c_str()), nullptr, MB_OK);
      unreadableProfiles_.push_back(fileName);
      return unreadable();
    }
    const bool cmyk = CPDFICCColorSpaceStream::IsCMYKProfile(bytes);
    auto space = std::make_unique<CPDFICCColorSpace>(name);
    auto stream =
        std::make_unique<CPDFICCColorSpaceStream>(fileName, profile, std::move(bytes), cmyk);
    // The list keeps an accepted pair, so the smart pointers let go of it; a refused pair is freed
    // by them.
    if (iccSpaces_.AddPairUnique(space.get(), stream.get())) {
      space.release();
      stream.release();
    }
  }
  // The writer's images are red, green and blue: a profile of other
  // components would not describe their samples, and readers refuse the
  // image, so such an image keeps the device space.
  for (int i = 0; i + 1 < iccSpaces_.GetCount(); i += 2)
    if (iccSpaces_.GetAt(i)->GetName() == name &&
        static_cast<CPDFICCColorSpaceStream*>(iccSpaces_.GetAt(i + 1))->IsCMYK()) {
      TraceMsg("CPDFOut: CMYK profile '%s' of image %s: written as /DeviceRGB", profile,
               graphicName ? graphicName : "");
      return "/DeviceRGB";
    }
  // This is still a name and not a reference; CloseFile replaces it once the numbers are settled.
  return name;
}

int CPDFOut::DrawBitmap(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                        int transparent, const char* profile, const char* graphicName, int intent,
                        int noReuse, int, double angle) {
  if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return 1;
  const std::string colorSpace = ImageColorSpace(profile, graphicName);
  // A reused image keeps the colour space, intent and reduction of its first use; only the
  // placement is written again.
  CPDFImageObject* image = noReuse ? nullptr : FindImageObject(bitmap);
  const bool isNew = image == nullptr;
  if (image) {
    TraceMsg("Found existing image: num %d  ptr %p", image->GetNumber(),
             static_cast<void*>(bitmap));
  } else {
    image = new CPDFImageObject(creationCounter_++, *bitmap, colorSpace.c_str(), graphicName,
                                intent, reduceImages_);
    TraceMsg("Add image: num %d  ptr %p", image->GetNumber(), static_cast<void*>(bitmap));
    // A setting other than 0, 1, 2 or 4 is taken as 2.
    const int encoding = Globals.PDFEncoding;
    image->SetEncoding(encoding == 0 || encoding == 1 || encoding == 2 || encoding == 4 ? encoding
                                                                                        : 2);
  }
  // The content refers to the image by its name, which the creation number fixes, so the object
  // need not be in the list yet.
  WritePlacement(left, top, right, bottom, &angle, image->GetName());
  if (!isNew) return 1;
  images_.Add(image);
  // The mask is added right after its image, since /SMask names the next number. A bitmap without
  // 32 bits a pixel gets no mask, even when transparency is asked for.
  if (transparent && bitmap->GetBitsPerPixel() == 32) {
    images_.Add(
        new CPDFSoftMaskImageObject(creationCounter_++, *bitmap, graphicName, reduceImages_));
    image->SetMasked(true);
  }
  return 1;
}

// The drawing stages of a PDF export weigh a little less than those of
// the other drivers: writing the objects at the end takes its share.
void CPDFOut::AddProgressStage(int steps) { progress_.AddStage(steps, 0.8f); }

// Makes a new object at each call, with no reuse and no rotation, and does not use the profile
// passed in.
int CPDFOut::DrawBitmapCMYK(LONG left, LONG top, LONG right, LONG bottom, CLeadBitmap* bitmap,
                            const char*, const char* graphicName, int intent, int) {
  if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return 1;
  auto* image = new CPDFImageObject_CMYK(creationCounter_++, *bitmap, graphicName, intent);
  WritePlacement(left, top, right, bottom, nullptr, image->GetName());
  images_.Add(image);
  return 1;
}
