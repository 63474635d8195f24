// The record the PDF and PostScript import shares with the Import dialog's
// preview: the page counts and sizes the counting pass found, the counts of
// the pass running, and the preview's crop box on the page. One record for
// the program (g_PDFIImportInfo); user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "geometry/frect.h"

struct PDFIImportInfo {
  int pageCount = 0;
  int page = 1;  // from 1
  int bitmaps = 0;
  int paths = 0;
  int clipPaths = 0;
  std::string fileName;  // the file the Import dialog previews
  float pageWidth = 1;   // inches
  float pageHeight = 1;
  std::vector<FRECT> objectBounds;
  // The preview's selection on the page, inches; all zero for none.
  FRECT crop;
  // The preview's selection as fractions of the page (left, top, right,
  // bottom from the top left corner); zero width for none.
  FRECT cropFractions;
  int clipPathTotal = 0;
  int bitmapTotal = 0;

  // The objects of the last counting pass that lie strictly inside the
  // selection box on the page; 1 when there is no box or no object, so
  // that an import without a box always goes ahead.
  int CountInSelection() const;
};

extern PDFIImportInfo g_PDFIImportInfo;
