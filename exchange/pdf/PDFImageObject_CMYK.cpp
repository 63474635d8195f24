/*
 * Takes the four inks out of the source bitmap when the object is made, so the bitmap is not
 * needed afterwards, and encodes them when the body is asked for. The RGB image's static builder
 * lays out the dictionary and stream, here without an /SMask entry.
 */
#include "exchange/pdf/PDFImageObject_CMYK.h"

#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "exchange/pdf/PDFASCII85Encoder.h"
#include "exchange/pdf/PDFEncoder.h"
#include "exchange/pdf/PDFImageObject.h"

CPDFImageObject_CMYK::CPDFImageObject_CMYK(int creationNumber, const CLeadBitmap& source,
                                           const char* caption, int intent)
    : CPDFObject(kPDFKindCMYKImage, creationNumber),
      inks_(CPDFEncoder::CMYKBitmapToBytes(source)),
      caption_(CPDFImageObject::CommentText(caption)),
      intent_(intent) {
  name_ = "Im" + std::to_string(creationNumber);
  // Without ink bytes the size stays 0 x 0, so the dictionary does not claim pixels that the
  // stream lacks.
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
  const std::vector<std::uint8_t> data = encoder.EncodeBytes();
  TraceMsg("CalcEncodedImage() : %d bytes", static_cast<int>(data.size()));
  return CPDFImageObject::ImageStream("Image: ", caption_, name_,
                                      CPDFImageObject::GetIntentEntry(intent_), "ASCII85Decode",
                                      width_, height_, "/DeviceCMYK", data);
}
