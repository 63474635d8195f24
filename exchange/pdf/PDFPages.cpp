/*
 * Formats the page tree node, with /Count fixed to match the single kid.
 */
#include "exchange/pdf/PDFPages.h"

std::string CPDFPages::GetBody() const {
  return "<<\r\n/Type /Pages\r\n/Kids [" + std::to_string(page_) + " 0 R]\r\n/Count 1\r\n>>\r\n";
}
