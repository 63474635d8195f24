/*
 * Takes the alpha out of a private copy of the source bitmap at construction, so GetBody later
 * needs only the stored bytes and not the bitmap. The stream itself is laid out by
 * CPDFImageObject::ImageStream, as grey samples.
 */
#include "exchange/pdf/PDFSoftMaskImageObject.h"

#include <algorithm>

#include "bitmaps/LeadBitmap.h"
#include "core/logs/Trace.h"
#include "exchange/pdf/PDFASCII85Encoder.h"
#include "exchange/pdf/PDFImageObject.h"

CPDFSoftMaskImageObject::CPDFSoftMaskImageObject(int creationNumber, const CLeadBitmap& source,
                                                 const char* caption, bool reduce)
    : CPDFObject(kPDFKindSoftMask, creationNumber),
      caption_(CPDFImageObject::CommentText(caption)) {
  name_ = "Im" + std::to_string(creationNumber);
  CLeadBitmap copy;
  copy.CopyFrom(source);
  if (copy.GetSurface()) copy.FlushSurface(true);
  // Must come before the size is read: the mask's width and height are those of the reduced copy.
  CPDFImageObject::Reduce(copy, reduce);
  width_ = copy.GetLibraryWidth();
  height_ = copy.GetLibraryHeight();
  // A negative size is raised to 0 first, since the cast would turn it into a huge reservation.
  alpha_.reserve(static_cast<std::size_t>(std::max(0, width_)) *
                 static_cast<std::size_t>(std::max(0, height_)));
  // Row by row from y = 0; the alpha is the top byte, so 0x80FF0000 gives 0x80.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      alpha_.push_back(static_cast<std::uint8_t>(copy.GetPixel(x, y) >> 24));
}

CPDFSoftMaskImageObject::~CPDFSoftMaskImageObject() {
  TraceMsg("~CPDFSoftMaskImageObject(): Freeing PDF image '%s'", caption_.c_str());
}

std::string CPDFSoftMaskImageObject::GetBody() const {
  CPDFASCII85Encoder encoder(alpha_);
  const std::vector<std::uint8_t> data = encoder.EncodeBytes();
  return CPDFImageObject::ImageStream("Soft mask for: ", caption_, name_, "", "ASCII85Decode",
                                      width_, height_, "/DeviceGray", data);
}
