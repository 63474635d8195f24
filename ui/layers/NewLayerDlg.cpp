#include "ui/layers/NewLayerDlg.h"

CNewLayerDlg::CNewLayerDlg(HWND parent) : CGetStringDlg(parent, nullptr, nullptr, kNewLayerTemplateId) {
  editId = kNewLayerNameEdit;
}
