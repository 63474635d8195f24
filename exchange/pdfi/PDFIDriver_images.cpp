// The import driver's images and texts: image rows written straight into a
// bitmap graphic with the soft mask as its alpha, and strings as template
// texts when texts are imported as texts.
#include <algorithm>
#include <cstring>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "exchange/pdfi/PDFIKit.h"
#include "exchange/pdfi/PDFILog.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/TTDrawObj.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

// Answers 1 only when the driver will take the image; on 0 the kit's SendImage sends neither rows
// nor an end call. The bitmap count goes up first, so it includes images that are then skipped or
// refused.
int CPDFIDriver::ImageStart(const PDFIImageRecord& image) {
  ++g_PDFIImportInfo.bitmaps;
  if (counting_) {
    // Where the image lies, for the preview's selection box.
    FRECT bounds = FRECT::Inverted();
    for (const PDFIDevicePoint& corner : image.corners)
      bounds.AddPoint(ToLayout(corner.x, corner.y));
    if (bounds.right >= bounds.left) g_PDFIImportInfo.objectBounds.push_back(bounds);
    return 0;
  }
  // The GP mode's command list takes no images.
  if (skipBitmaps || gpMode_) return 0;
  if (image.kind < 1 || (image.colorType != 3 && image.colorType != 1)) {
    if (image.colorType == 4)
      AppMessageBox(TranslateText(GetResString(16043)), nullptr, MB_OK | MB_ICONWARNING);
    else
      PDFILog("ImgStr: not supported, type %d  color_type %d", image.kind, image.colorType);
    return 0;
  }
  // One small side is enough: 200 x 9 is skipped, 10 x 10 is kept.
  if ((skipTinyBitmaps || Globals.PDFSkipTinyBitmaps) && (image.width <= 9 || image.height <= 9))
    return 0;
  // A graphic is still here if an earlier image never got its end call, as when the run was
  // aborted between its rows.
  if (imageGraphic_) imageGraphic_->Delete();
  imageGraphic_ = std::make_unique<CGraphic>();
  imageGraphic_->Create(nullptr, nullptr, false);
  if (!imageGraphic_->ResetBitmap(image.width, image.height)) {
    imageGraphic_.reset();
    return 0;
  }
  imageWidth_ = image.width;
  imageGrey_ = image.colorType == 1;
  imageHeight_ = image.height;
  // Row records carry no index, so these two counters alone decide where the next colour or mask
  // row lands.
  imageRow_ = maskRow_ = 0;
  maskPresent_ = image.maskDepth == 8;
  maskWidth_ = maskPresent_ ? image.maskWidth : 0;
  // Starts opaque, so a mask row narrower than maskWidth_ leaves the rest of its line at 255.
  // Without a mask the size is 0, and ImageRow then drops mask rows.
  mask_.assign(maskPresent_ ? static_cast<std::size_t>(image.maskWidth) * image.maskHeight : 0,
               255);
  // Set last, once the graphic and counters are ready: ImageRow and ImageEnd do nothing without
  // it.
  imageActive_ = true;
  return 1;
}

// Takes both kinds of row, told apart by the record's mask flag. The kit sends the colour rows
// first, then the mask rows, each from the top down.
int CPDFIDriver::ImageRow(const void* record) {
  const auto* row = static_cast<const PDFIImageRowRecord*>(record);
  if (!imageActive_ || !row || !row->pixels) return 0;
  if (row->mask) {
    // Keeps the copy inside mask_: a 4 x 3 mask has 12 bytes, so row 2 fits (8 + 4) and a further
    // row (12 + 4) is dropped.
    if (maskRow_ * static_cast<std::size_t>(maskWidth_) + row->width > mask_.size()) return 0;
    std::memcpy(mask_.data() + static_cast<std::size_t>(maskRow_) * maskWidth_, row->pixels,
                static_cast<std::size_t>(std::min(row->width, maskWidth_)));
    ++maskRow_;
    return 0;
  }
  if (imageRow_ >= imageHeight_) return 0;
  CLeadBitmap* bitmap = imageGraphic_->GetLeadBitmap();
  if (!bitmap) return 0;
  // The 255 fill makes every pixel opaque and leaves those beyond a short row white.
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(imageWidth_) * 4, 255);
  const bool grey = imageGrey_;
  for (int x = 0; x < imageWidth_ && x < row->width; ++x) {
    std::uint8_t* out = &bgra[static_cast<std::size_t>(x) * 4];
    if (grey) {
      out[0] = out[1] = out[2] = row->pixels[x];
    } else {
      // The kit delivers red, green, blue; the bitmap row takes blue first. Pixel 2 reads bytes 8,
      // 7, 6 into 8, 9, 10.
      out[0] = row->pixels[3 * x + 2];
      out[1] = row->pixels[3 * x + 1];
      out[2] = row->pixels[3 * x];
    }
  }
  bitmap->PutRow(imageRow_++, bgra.data(), bgra.size());
  return 0;
}

int CPDFIDriver::ImageEnd(const PDFIImageRecord& image) {
  if (!imageActive_) return 0;
  imageActive_ = false;
  PDFILog("[@PDFI] ImgEnd");
  // The member is empty from here on, so each way out below has to Delete the local graphic.
  std::unique_ptr<CGraphic> graphic = std::move(imageGraphic_);
  FRECT bounds = FRECT::Inverted();
  for (const PDFIDevicePoint& corner : image.corners) bounds.AddPoint(ToLayout(corner.x, corner.y));
  if (CropDrops(bounds)) {
    graphic->Delete();
    return 0;
  }
  CLeadBitmap* bitmap = graphic->GetLeadBitmap();
  bool transparency = false;
  if (bitmap && maskPresent_) {
    // Mask values are matched to pixels one to one, without scaling. A mask of another width is
    // reported and the image is placed without transparency.
    if (maskWidth_ != imageWidth_) {
      AppMessageBox(TranslateText(GetResString(16044)), nullptr, MB_OK);
    } else {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(imageWidth_) * 4);
      for (int y = 0; y < imageHeight_ && y < maskRow_; ++y) {
        // The row is read back so that only its fourth bytes change and the colours stay.
        bitmap->GetRow(y, row.data(), row.size());
        for (int x = 0; x < imageWidth_; ++x)
          row[static_cast<std::size_t>(x) * 4 + 3] =
              mask_[static_cast<std::size_t>(y) * maskWidth_ + x];
        bitmap->PutRow(y, row.data(), row.size());
      }
      transparency = true;
    }
  }
  mask_.clear();
  maskPresent_ = false;
  // Images are placed upright: the bounds of the corners.
  graphic->SetBitmapDimensions(bounds.Width(), bounds.Height(), transparency, false);
  graphic->MoveBoundsLLTo(bounds.left, bounds.bottom);
  graphic->SetName("Bitmap");
  if (editor_) {
    // The local graphic is deleted below in either case; the group gets the one AddOnLayer
    // returned.
    CGraphic* added = AddOnLayer(*graphic);
    AddToCurrentGroup(added);
    ++graphicsAdded;
  }
  graphic->Delete();
  return 0;
}

// Answers 1 on every path, including when the text is skipped.
int CPDFIDriver::TextString(const void* record) {
  const auto* text = static_cast<const PDFITextRecord*>(record);
  if (!importText || !text || text->text.empty() || !editor_) return 1;
  FinishGraphic();
  const FPOINT at = ToLayout(text->position.x, text->position.y);
  // A missing or negative size would collapse the starting box, hence the small fallback.
  const float size = fontSize_.y > 0 ? fontSize_.y : 0.1f;
  // A template text of the string at the font size, measured at scale 1;
  // its box becomes the graphic's path, placed at the string's position.
  CGraphic shape;
  shape.Create(nullptr, nullptr, false);
  shape.SetName(text->text.c_str());
  shape.AddRectLoop(0, size, size, 0);
  shape.RecalcBoundsDefault();
  CGraphic* added = AddOnLayer(shape);
  shape.Delete();
  if (!added) return 1;
  // The added graphic may already hold a text object, which is freed before its pointer is
  // overwritten.
  delete added->TTDrawObj;
  added->TTDrawObj = new CTTDrawObj;
  added->TTDrawObj->SetDevMargin(0).SetFontSize(size);
  added->TTDrawObj->SetText(text->text.c_str());
  added->scale = 1;
  // Fitting needs the text, font size and scale set above, and the move comes after it because
  // fitting changes the box being placed.
  added->TTDrawObj->FitGraphic(*added);
  added->MoveBoundsLLTo(at.x, at.y);
  AddToCurrentGroup(added);
  ++graphicsAdded;
  return 1;
}
