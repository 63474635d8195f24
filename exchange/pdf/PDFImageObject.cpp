/*
 * Copies a placed bitmap at once, shrinks it if a height limit applies and brings it to 24 bits,
 * but encodes it only when the body is asked for. In between the driver can still set the
 * encoding, the mask flag and the colour space. The body is laid out by a static builder that the
 * CMYK image uses too, and the switch for the general height limit is shared by all images.
 */
#include "exchange/pdf/PDFImageObject.h"

#include <algorithm>
#include <cstdio>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/logs/Trace.h"
#include "exchange/pdf/PDFEncoder.h"

std::string CPDFImageObject::CommentText(const char* text) {
  std::string out = text ? text : "";
  if (out.size() > 200) out.resize(200);
  // A line end would end the comment of the dictionary's first line.
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

CPDFImageObject::CPDFImageObject(int creationNumber, const CLeadBitmap& source,
                                 const char* colorSpace, const char* caption, int intent,
                                 bool reduce)
    : CPDFObject(kPDFKindImage, creationNumber),
      bitmap_(std::make_unique<CLeadBitmap>()),
      source_(&source),
      caption_(CommentText(caption)),
      colorSpace_(colorSpace ? colorSpace : "/DeviceRGB"),
      intent_(intent) {
  name_ = "Im" + std::to_string(creationNumber);
  bitmap_->CopyFrom(source);
  // The engine surface, when there is one, holds the current pixels.
  if (bitmap_->GetSurface()) bitmap_->FlushSurface(true);
  // The surface has to be flushed into the copy before this, or old pixels would be resampled. The
  // depth is set last, on the size that is kept.
  Reduce(*bitmap_, reduce);
  if (bitmap_->GetStorageBitsPerPixel() != 24) bitmap_->ColorRes(24);
}

bool CPDFImageObject::g_maxImageHeightOn = false;

CPDFImageObject::~CPDFImageObject() {
  TraceMsg("~CPDFImageObject(): Freeing PDF image '%s'", caption_.c_str());
}

void CPDFImageObject::Reduce(CLeadBitmap& bitmap, bool reduce) {
  const int height = bitmap.GetLibraryHeight();
  const int width = bitmap.GetLibraryWidth();
  // A mail export tries its own limit first; an image within it can still meet the general one. At
  // 3000 x 2000 and a limit of 1000 the result is 1500 x 1000.
  int limit = 0;
  if (reduce && height > Globals.PDFMaxImageHeightEmail)
    limit = Globals.PDFMaxImageHeightEmail;
  else if (g_maxImageHeightOn && height > Globals.PDFMaxImageHeight)
    limit = Globals.PDFMaxImageHeight;
  if (limit <= 0 || height <= 0) return;
  // A very narrow image would be cut to a width of 0, hence the 1.
  const int newWidth = std::max(1, static_cast<int>(static_cast<double>(limit) * width / height));
  bitmap.Resample(newWidth, limit);
}

std::string CPDFImageObject::GetIntentEntry(int intent) {
  // 0 leaves the image to the page's intent; an unknown one is written
  // with an empty name.
  if (intent == 0) return {};
  return "/Intent /" + GetRenderingIntentName(intent) + "\r\n";
}

std::string CPDFImageObject::GetSMaskEntry() const {
  return masked_ ? "/SMask " + std::to_string(number_ + 1) + " 0 R\r\n" : std::string();
}

std::string CPDFImageObject::GetBody() const {
  TraceMsg("WriteEncodedImage(): bitmap size %d bytes",
           bitmap_->GetBytesPerLine() * bitmap_->GetLibraryHeight());
  // One encoder gives both the data and the filter name, so the dictionary matches the stream.
  auto encoder = CPDFEncoder::Make(encoding_, *bitmap_);
  const std::vector<std::uint8_t> data = encoder->EncodeBytes();
  TraceMsg("Encoded image written: %d bytes", static_cast<int>(data.size()));
  return ImageStream("Image: ", caption_, name_, GetSMaskEntry() + GetIntentEntry(intent_),
                     encoder->GetFilterName(), bitmap_->GetLibraryWidth(),
                     bitmap_->GetLibraryHeight(), colorSpace_.c_str(), data);
}

std::string CPDFImageObject::ImageStream(const char* label, const std::string& caption,
                                         const std::string& name, const std::string& entries,
                                         const std::string& filter, int width, int height,
                                         const char* colorSpace,
                                         const std::vector<std::uint8_t>& data) {
  // snprintf cuts off what does not fit, so the texts passed in have to stay short; CommentText
  // holds captions to 200 bytes.
  char head[1024];
  std::snprintf(head, sizeof head,
                "%% %s%s\r\n<< /Type /XObject\r\n/Subtype /Image\r\n/Name /%s\r\n%s"
                "/Filter /%s\r\n/Width %d\r\n/Height %d\r\n/BitsPerComponent 8\r\n"
                "/ColorSpace %s\r\n/Length %zu\r\n>>\r\n",
                label, caption.c_str(), name.c_str(), entries.c_str(), filter.c_str(), width,
                height, colorSpace, data.size());
  // The data may contain zero bytes, so it is appended by range and not through the format.
  // /Length leaves out the line ends around it.
  return head + std::string("\r\nstream\r\n") + std::string(data.begin(), data.end()) +
         "\r\nendstream\r\n";
}
