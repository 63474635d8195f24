#include "exchange/pdf/PDFStream.h"

// /Length leaves out the line break before "endstream", which is not data.
std::string CPDFStream::GetBody() const {
  return "<<\r\n/Length " + std::to_string(text_.size()) + "\r\n>>\r\nstream\r\n" + text_ +
         "\r\nendstream\r\n";
}
