/*
 * Writes a Type 1 font dictionary; the index serves only for the resource name, so 3 gives "F3".
 */
#include "exchange/pdf/PDFFont.h"

CPDFFont::CPDFFont(int creationNumber, int index, std::string fontName)
    : CPDFObject(kPDFKindFont, creationNumber), fontName_(std::move(fontName)) {
  name_ = "F" + std::to_string(index);
}

std::string CPDFFont::GetBody() const {
  return "<<\r\n  /Type /Font\r\n  /Subtype /Type1\r\n  /BaseFont /" + PDFNameText(fontName_) +
         "\r\n>>\r\n";
}
