// CNewLayerDlg: asks for the name of a new layer (template 432 "New Layer":
// the "Name:" edit 1734, OK, Cancel). The name starts empty; after OK the
// caller reads value, which holds the typed name. User-interface thread
// only.
#pragma once

#include "ui/dialogs/GetStringDlg.h"

constexpr unsigned kNewLayerTemplateId = 432;
constexpr int kNewLayerNameEdit = 1734;

class CNewLayerDlg : public CGetStringDlg {
 public:
  explicit CNewLayerDlg(HWND parent);
};
