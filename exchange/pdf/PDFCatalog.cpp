/*
 * Writes the catalog dictionary, with the page tree as an indirect reference.
 */
#include "exchange/pdf/PDFCatalog.h"

std::string CPDFCatalog::GetBody() const {
  return "<<\r\n/Type /Catalog\r\n/Pages " + std::to_string(pages_) + " 0 R\r\n>>\r\n";
}
