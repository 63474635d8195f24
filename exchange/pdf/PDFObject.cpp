/*
 * Writes a numbered object to the file and spells PDF names. Header, body and end line go through
 * one checked write, so a short write ends in an exception. The offset is taken before the header
 * line, where a cross-reference entry has to point.
 */
#include "exchange/pdf/PDFObject.h"

#include <cerrno>
#include <cstring>

#include "core/SystemError.h"
#include "core/files/BinFile.h"
#include "exchange/PSOut.h"

void CPDFObject::WriteText(CBinFile& file, const std::string& text) {
  if (text.empty()) return;
  // Cleared so that an old error code is not reported when the write sets none.
  errno = 0;
  if (file.Write(text.data(), text.size()) < text.size()) {
    const int code = errno;
    throw CPSOutError("Export PDF: cannot write the file" +
                      (code ? std::string(": ") + GetSystemErrorText(code) : std::string()));
  }
}

void CPDFObject::WriteBody(CBinFile& file) { WriteText(file, GetBody()); }

void CPDFObject::Write(CBinFile& file, PaintProgress* progress) {
  offset_ = file.Tell();
  progress_ = progress;
  WriteText(file, std::to_string(number_) + " 0 obj\r\n");
  WriteBody(file);
  WriteText(file, "endobj\r\n\r\n");
  progress_ = nullptr;
}

std::string PDFNameText(const std::string& name) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    // Unsigned, so that bytes above 127 compare and shift as 128 to 255: 0xE9 becomes "#E9".
    const auto b = static_cast<unsigned char>(c);
    if (b < '!' || b > '~' || std::strchr("()<>[]{}/%#", c)) {
      out += '#';
      out += kDigits[b >> 4];
      out += kDigits[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}
