/*
 * Turns a colour profile file into a PDF stream. The static helpers work before the object exists:
 * one reads and checks the file, the other asks lcms2 for its colour space, and the results go to
 * the constructor. The body is built from these kept values, so the file is not opened again when
 * the export closes.
 */
#include "exchange/pdf/PDFICCColorSpaceStream.h"

#include <lcms2.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "exchange/pdf/PDFHexEncoder.h"
#include "exchange/pdf/PDFImageObject.h"

namespace {

// An ICC profile starts with a 128-byte header whose first field is the
// profile's size in bytes, big-endian.
constexpr std::size_t kHeaderSize = 128;

}  // namespace

CPDFICCColorSpaceStream::CPDFICCColorSpaceStream(const std::string& fileName,
                                                 const std::string& profileName,
                                                 std::vector<std::uint8_t> bytes, bool cmyk)
    : CPDFObject(kPDFKindICCStream, 0), fileName_(fileName), bytes_(std::move(bytes)), cmyk_(cmyk) {
  name_ = profileName;
}

std::string CPDFICCColorSpaceStream::GetBody() const {
  std::vector<std::uint8_t> hex;
  // Encoded before the dictionary is built, as /Length must count the hexadecimal text and not the
  // profile's bytes.
  CPDFHexEncoder(std::vector<std::uint8_t>{}).Encode(hex, bytes_);
  std::string body = "% ICC profile: " + CPDFImageObject::CommentText(name_.c_str()) + "\r\n<</N " +
                     (cmyk_ ? "4" : "3") + "\r\n/Alternate /" +
                     (cmyk_ ? "DeviceCMYK" : "DeviceRGB") + "\r\n/Length " +
                     std::to_string(hex.size()) + "\r\n/Filter /ASCIIHexDecode\r\n>>\r\n";
  body += "stream\r\n";
  body.append(hex.begin(), hex.end());
  body += "\r\nendstream\r\n";
  return body;
}

bool CPDFICCColorSpaceStream::ReadProfileFile(const std::string& path,
                                              std::vector<std::uint8_t>& bytes) {
  // Cleared first and filled only at the end, so the caller has an empty vector after any failure.
  bytes.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  if (in.bad() || data.size() < kHeaderSize) return false;
  // Bytes 00 00 02 30 give 560. A file of 600 bytes then passes with its extra bytes kept, and one
  // of 500 is refused as cut short.
  const std::size_t declared = (std::size_t{data[0]} << 24) | (std::size_t{data[1]} << 16) |
                               (std::size_t{data[2]} << 8) | std::size_t{data[3]};
  if (declared < kHeaderSize || declared > data.size()) return false;
  bytes = std::move(data);
  return true;
}

bool CPDFICCColorSpaceStream::IsCMYKProfile(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return false;
  cmsHPROFILE profile =
      cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
  // A profile that lcms2 cannot open counts as not CMYK.
  if (!profile) return false;
  const bool cmyk = cmsGetColorSpace(profile) == cmsSigCmykData;
  cmsCloseProfile(profile);
  return cmyk;
}
