// The profile stream of an ICC-based colour space: the profile file's bytes
// as they are, in ASCII hexadecimal, with the number of components and the
// device space a reader falls back to (CMYK or RGB, from the profile's
// header).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/pdf/PDFObject.h"

class CPDFICCColorSpaceStream : public CPDFObject {
 public:
  // The profile's file name (no folder) and the image's profile name; the
  // bytes may be empty when the file could not be read.
  CPDFICCColorSpaceStream(const std::string& fileName, const std::string& profileName,
                          std::vector<std::uint8_t> bytes, bool cmyk);
  std::string GetBody() const override;

  const std::vector<std::uint8_t>& GetBytes() const { return bytes_; }
  bool IsCMYK() const { return cmyk_; }

  // Reads a profile file whole. False (and nothing read) when it cannot be
  // opened, is shorter than an ICC header, or is shorter than the size its
  // header gives.
  static bool ReadProfileFile(const std::string& path, std::vector<std::uint8_t>& bytes);
  // Whether the profile's header gives CMYK as its data colour space.
  static bool IsCMYKProfile(const std::vector<std::uint8_t>& bytes);

 private:
  std::string fileName_;
  std::vector<std::uint8_t> bytes_;
  bool cmyk_;
};
