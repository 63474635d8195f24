// CLayoutFile7XML: the "thumbnail" element, the save's picture file (JPEG
// or BMP) written in hexadecimal inside a CDATA section and read back
// alone for previews.
#include <string>

#include "core/files/FileHelpers.h"
#include "core/logs/Trace.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/xml/XmlStream.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"

namespace {

constexpr std::size_t kThumbnailBytesPerLine = 50;

// A hexadecimal digit's value, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes of the text's digit pairs, line ends and blanks passed over;
// false for any other character or an odd digit left over.
bool HexDecode(const std::string& text, std::string& bytes) {
  bytes.clear();
  bytes.reserve(text.size() / 2);
  int high = -1;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
    const int value = HexValue(c);
    if (value < 0) return false;
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<char>(high << 4 | value));
      high = -1;
    }
  }
  return high < 0;
}

}  // namespace

std::string HexEncodeThumbnail(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2 + bytes.size() / kThumbnailBytesPerLine + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
    if ((i + 1) % kThumbnailBytesPerLine == 0) text += '\n';
  }
  return text;
}

void CLayoutFile7XML::WriteThumbnail(CXmlStream& xml) {
  if (thumbnailPath_.empty()) return;
  const std::string bytes = ReadFileToString(thumbnailPath_.c_str());
  if (bytes.empty()) return;
  // The picture file says what it is: a JPEG starts FF D8.
  const bool jpeg = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                    static_cast<unsigned char>(bytes[1]) == 0xD8;
  xml.Put(XmlStartTag("thumbnail"));
  xml.Attribute("format", jpeg ? "jpeg" : "bmp").Attribute("encoding", "hex");
  xml.Put(XmlCharData()).PutRaw("\n<![CDATA[\n" + HexEncodeThumbnail(bytes) + "]]>\n");
  xml.Put(XmlEndTag("thumbnail")).PutRaw("\n");
}

bool CLayoutFile7XML::ReadThumbnail(const std::string& fileName, ImageBitmap& picture) {
  fileName_ = fileName;
  const std::string text = ReadFileToString(fileName.c_str());
  if (text.empty() || !ParseText(text)) return false;
  if (!root_.IsValid()) return false;
  const CXmlNodeWrapper thumbnail(root_.FindNode("thumbnail"));
  if (!thumbnail.IsValid()) return false;
  std::string bytes;
  if (!HexDecode(thumbnail.GetText(), bytes) || bytes.empty()) {
    TraceMsg("%s: the thumbnail is no hexadecimal text", fileName.c_str());
    return false;
  }
  ImageBitmap decoded;
  std::string error;
  if (!LoadImageBitmapBytes(bytes, decoded, &error)) {
    TraceMsg("%s: the thumbnail is no picture: %s", fileName.c_str(), error.c_str());
    return false;
  }
  picture = decoded;
  return true;
}
