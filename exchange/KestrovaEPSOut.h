// The program's own EPS writer: the PostScript of CPSOut with the custom
// (spot) colours of the layout announced in the header comments. The export
// routine makes one when its caller gives no driver; the EPS export filter
// uses it too.
#pragma once

#include "exchange/PSOut.h"

class CKestrovaEPSOut : public CPSOut {
 public:
  // "%%DocumentCustomColors:" and "%%CMYKCustomColor:" comment lines of
  // every spot fill, spot stroke and contour-cut colour of the editor's
  // graphics in list order, one entry per occurrence; empty without any.
  int GetCustomColorsHeader(std::string& result, CEditorLink* editor) override;
  int IsEPSWriter() override { return 1; }
};
