#include "exchange/pdf/PDFObject.h"

#include <cerrno>

#include "core/SystemError.h"
#include "core/files/BinFile.h"
#include "exchange/PSOut.h"

void CPDFObject::WriteText(CBinFile& file, const std::string& text) {
  if (text.empty()) return;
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
