/*
 * Keeps a bitmap as CMYK bytes and writes it out as a PDF image object with ASCII85 data. The
 * constructor converts the pixels once; GetBody encodes the kept bytes afresh at each call and
 * works from the members alone, not from the source bitmap.
 */
#include "exchange/PDFImageObject_CMYK.h"

#include <cstdio>

#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "exchange/PDFASCII85Encoder.h"
#include "exchange/PDFEncoder.h"
#include "exchange/PDFImageObject.h"

CPDFImageObject_CMYK::CPDFImageObject_CMYK(int creationNumber, const CLeadBitmap& source,
                                           const char* caption, int intent)
    : CPDFObject(kPDFKindCMYKImage, creationNumber),
      inks_(CPDFEncoder::CMYKBitmapToBytes(source)),
      caption_(CPDFImageObject::CommentText(caption)),
      intent_(intent) {
  // Creation number 7 gives the resource name "Im7", which GetBody writes as /Name.
  name_ = "Im" + std::to_string(creationNumber);
  // The size is taken over only when the conversion gave bytes.
  if (!inks_.empty()) {
    width_ = source.GetLibraryWidth();
    height_ = source.GetLibraryHeight();
  }
}

CPDFImageObject_CMYK::~CPDFImageObject_CMYK() {
  TraceMsg("~CPDFImageObject_CMYK(): Freeing PDF image '%s'", caption_.c_str());
}

std::string CPDFImageObject_CMYK::GetBody() const {
  CPDFASCII85Encoder encoder(inks_);
  // Encoded before the dictionary is written, because /Length comes ahead of the stream and must
  // give the encoded size, not that of the inks.
  const std::vector<std::uint8_t> data = encoder.EncodeBytes();
  TraceMsg("CalcEncodedImage() : %d bytes", static_cast<int>(data.size()));
  char head[1024];
  std::snprintf(head, sizeof head,
                "%% Image: %s\r\n<< /Type /XObject\r\n/Subtype /Image\r\n/Name /%s\r\n%s"
                "/Filter /ASCII85Decode\r\n/Width %d\r\n/Height %d\r\n/BitsPerComponent 8\r\n"
                "/ColorSpace /DeviceCMYK\r\n/Length %zu\r\n>>\r\n",
                caption_.c_str(), name_.c_str(), CPDFImageObject::GetIntentEntry(intent_).c_str(),
                width_, height_, data.size());
  // The data is joined from its byte range and not printed through head, so the buffer's size does
  // not limit it.
  return head + std::string("\r\nstream\r\n") + std::string(data.begin(), data.end()) +
         "\r\nendstream\r\n";
}
