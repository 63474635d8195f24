/*
 * Feeds the rows of a picture to an ImageRowWriter and translates an export format code into that
 * writer's file kind, TIFF compression and stored depth. The depth is settled in the constructor,
 * because the row writer is created with it. Open refuses a format that cannot be written before
 * it has the row memory allocated, so it comes before the first PutRow, and Save comes last.
 * Progress is reported from PutRow alone.
 */
#include "exchange/bitmap/MyLFile.h"

#include "document/web/ProgressLink.h"
#include "exchange/bitmap/BitmapExportFormats.h"
#include "platform/gdi/images/ImageRowWriter.h"

namespace {

// The TIFF compression of a TIFF row: LZW for 17, PackBits for 87, none
// for 3.
int TiffCompressionOf(int code) {
  return code == kExportTiffLzw ? 5 : code == kExportTiffPackBits ? 32773 : 1;
}

ImageRowWriter::Kind KindOf(int code) {
  switch (code) {
    case kExportGif:
      return ImageRowWriter::Kind::kGif;
    case kExportBmp:
      return ImageRowWriter::Kind::kBmp;
    case kExportJpeg:
      return ImageRowWriter::Kind::kJpeg;
    case kExportPng:
      return ImageRowWriter::Kind::kPng;
    case kExportPcx:
      return ImageRowWriter::Kind::kPcx;
    case kExportTarga:
      return ImageRowWriter::Kind::kTarga;
    case kExportTargaRle:
      return ImageRowWriter::Kind::kTargaRle;
    case kExportPhotoshop:
      return ImageRowWriter::Kind::kPhotoshop;
    // The three TIFF codes arrive here together; TiffCompressionOf tells them apart when Save
    // passes the compression.
    default:
      return ImageRowWriter::Kind::kTiff;
  }
}

}  // namespace

CMyLFile::CMyLFile(int width, int height, int formatCode, int bitsPerPixel,
                   CProgressLink* progressLink, int progressScale)
    : format_(formatCode),
      bitsPerPixel_(bitsPerPixel),
      height_(height),
      progressLink_(progressLink),
      progressScale_(progressScale) {
  // A code without a table row keeps the requested depth here; Open refuses it later.
  if (const EXPORTFORMAT* row = FindExportFormat(formatCode))
    bitsPerPixel_ = StoredDepthFor(*row, bitsPerPixel);
  // The encoders write 1, 8, 24 and 32 bits.
  bitsPerPixel_ = bitsPerPixel_ == 4 ? 8 : bitsPerPixel_ == 16 ? 24 : bitsPerPixel_;
  writer_ = std::make_unique<ImageRowWriter>(width, height, bitsPerPixel_);
}

// Defined here because the header only forward-declares ImageRowWriter, and unique_ptr needs the
// complete type to delete it.
CMyLFile::~CMyLFile() = default;

bool CMyLFile::Open(std::string* error) {
  const EXPORTFORMAT* row = FindExportFormat(format_);
  if (!row || !CanWriteExportFormat(format_)) {
    if (error)
      *error = std::string("This program cannot write ") + (row ? ExportFormatName(*row) : "such") +
               " files.";
    return false;
  }
  return writer_->Allocate(error);
}

void CMyLFile::PutRow(int y, const std::uint32_t* bgra) {
  writer_->PutRow(y, bgra);
  currentRow_ = y + 1;
  // The count is y + 1, so the last row gives 100; row 149 of 300 gives 150 * 100 / 300 = 50. The
  // LL makes the product 64 bits wide, so tall pictures do not overflow it.
  if (height_ > 0 && progressLink_) StatusCallBack(static_cast<int>(currentRow_ * 100LL / height_));
}

int CMyLFile::StatusCallBack(int percent) {
  if (progressLink_) progressLink_->SetPos(percent * progressScale_ / 100);
  return 1;
}

bool CMyLFile::Save(const std::string& path, int qualityFactor, float dpi, std::string* error) {
  return writer_->Save(path, KindOf(format_), JpegQualityOfExportFactor(qualityFactor),
                       TiffCompressionOf(format_), dpi, error);
}
