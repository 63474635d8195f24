// An RGB image XObject of the PDF writer: its own copy of the placed
// bitmap (reduced when asked, at 24 bits a pixel), the source it came from
// (so that the same bitmap placed again is written once), the colour
// space, the rendering intent and whether a soft mask follows it. Named
// "Im<n>" with its creation number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/pdf/PDFObject.h"

class CLeadBitmap;

class CPDFImageObject : public CPDFObject {
 public:
  CPDFImageObject(int creationNumber, const CLeadBitmap& source, const char* colorSpace,
                  const char* caption, int intent, bool reduce);
  ~CPDFImageObject() override;

  bool IsImage() const override { return true; }
  bool CountsProgress() const override { return true; }
  const char* GetProgressText() const override { return "Writing Images..."; }
  // Until the file is closed an image of an ICC colour space holds that
  // space's name; closing puts the space's object reference in its place.
  bool HasColorSpaceRef() const override {
    return !colorSpace_.empty() && colorSpace_ != "/DeviceRGB" &&
           colorSpace_.find(" 0 R") == std::string::npos;
  }
  const std::string& GetColorSpace() const { return colorSpace_; }
  void SetColorSpace(const std::string& colorSpace) { colorSpace_ = colorSpace; }
  std::string GetBody() const override;

  const CLeadBitmap* GetSource() const { return source_; }
  const CLeadBitmap& GetBitmap() const { return *bitmap_; }
  void SetMasked(bool masked) { masked_ = masked; }
  bool IsMasked() const { return masked_; }

  // "/Intent /<name>\r\n", empty for intent 0.
  static std::string GetIntentEntry(int intent);
  // The bitmap scaled down to the height limit that applies, keeping its
  // proportions. Mail images above "Globals.PDFMaxImageHeightEmail" and, while the
  // limit of the PDF options is on, images above "Globals.PDFMaxImageHeight"
  // are resampled to that height.
  static void Reduce(CLeadBitmap& bitmap, bool reduce);
  // The PDF options' "Max Height:" switch, off at start.
  static void SetMaxImageHeightLimit(bool on) { g_maxImageHeightOn = on; }
  static bool IsMaxImageHeightLimitOn() { return g_maxImageHeightOn; }
  // A caption fit for a comment line: no line ends, at most 200 bytes.
  static std::string CommentText(const char* text);
  // "/SMask n 0 R\r\n" naming the next object when masked.
  std::string GetSMaskEntry() const;
  // An image XObject at 8 bits a component: its comment line (the label
  // and caption), the dictionary with the entries given (each ending in
  // CR LF) before the filter, and the encoded data as its stream.
  static std::string ImageStream(const char* label, const std::string& caption,
                                 const std::string& name, const std::string& entries,
                                 const std::string& filter, int width, int height,
                                 const char* colorSpace, const std::vector<std::uint8_t>& data);

 private:
  static bool g_maxImageHeightOn;
  std::unique_ptr<CLeadBitmap> bitmap_;
  const CLeadBitmap* source_;
  std::string caption_;
  std::string colorSpace_;
  int intent_;
  bool masked_ = false;
};
