#include "led/moduleeditor/ExportModuleDrawingDlg.h"

#include <algorithm>
#include <cstring>

#include "core/dialogs/DialogHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/actions/AddExportedModuleLinks.h"
#include "led/database/LEDModules.h"
#include "led/database/SupplierExclusions.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/ModuleDrawingLinks.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"

namespace {

// The brand of the graphic's first link; empty without links.
std::string FirstLinkBrand(const CGraphic* graphic) {
  const MODULEDRAWINGLINKS* links = graphic ? graphic->ModuleDrawingLinks : nullptr;
  if (!links || links->Count <= 0) return std::string();
  return std::string(links->Links[0].Brand, strnlen(links->Links[0].Brand, 50));
}

}  // namespace

INT_PTR CExportModuleDrawingDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kExportDrawingDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CExportModuleDrawingDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kExportDrawingDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CExportModuleDrawingDlg::OnInitDialog() {
  HideHelpButton(dialog_);
  CLEDModules& database = GetLEDModules();
  if (database.empty()) database.Load();
  // The brands in the order of their first module, as the supplier lists
  // offer them.
  LoadSupplierExclusions();
  std::vector<std::string> brands;
  for (const CLEDModule& m : database) {
    const std::string brand(m.Brand, strnlen(m.Brand, sizeof m.Brand));
    if (brand.empty() || !IsSupplierShown(brand)) continue;
    if (std::find(brands.begin(), brands.end(), brand) == brands.end()) brands.push_back(brand);
  }
  HWND combo = GetDlgItem(dialog_, kExportBrandCombo);
  for (const std::string& brand : brands)
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(brand.c_str()));
  // The brand shown: that of the first linked graphic of the layout, then
  // of each linked graphic of the selection (the last one wins).
  std::string shown;
  for (const CGraphic* graphic : layout_) {
    shown = FirstLinkBrand(graphic);
    if (!shown.empty()) break;
  }
  for (const CGraphic* graphic : graphics_) {
    const std::string brand = FirstLinkBrand(graphic);
    if (!brand.empty()) shown = brand;
  }
  SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
              reinterpret_cast<LPARAM>(shown.c_str()));
  OnBrandChange();
}

void CExportModuleDrawingDlg::OnBrandChange() {
  const std::string brand = GetComboSelectedText(GetDlgItem(dialog_, kExportBrandCombo));
  GetLEDModules().GetModulesOfBrand(modules_, brand);
  links_.clear();
  HWND list = GetDlgItem(dialog_, kExportModuleList);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const CLEDModule& module : modules_) {
    links_.push_back(MakeExportedModuleLink(module));
    const LRESULT row = SendMessage(list, LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(module.GetDrawingLabel().c_str()));
    const bool linked = std::any_of(graphics_.begin(), graphics_.end(), [&](const CGraphic* g) {
      return g && HasExportedModuleLink(*g, links_.back());
    });
    if (row >= 0 && linked) SendMessage(list, LB_SETSEL, TRUE, row);
  }
}

void CExportModuleDrawingDlg::ExportSelection(std::vector<std::string>* names) {
  HWND list = GetDlgItem(dialog_, kExportModuleList);
  for (std::size_t row = 0; row < modules_.size(); ++row) {
    if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(row), 0) <= 0) continue;
    CLEDModuleDrawing drawing;
    drawing.Module.Assign(modules_[row]);
    std::string path;
    // A file that could not be written has said so; its links are added
    // all the same, as for the others.
    if (ExportModuleDrawing(drawing, graphics_, path, nullptr)) {
      written_.push_back(path);
      if (names) names->push_back(GetFileBaseName(path.c_str()));
    }
    for (CGraphic* graphic : graphics_) {
      if (!graphic) continue;
      AddAction(new CAddExportedModuleLinks(), __LINE__, __FILE__);
      AddExportedModuleLink(*graphic, links_[row]);
    }
  }
}

void CExportModuleDrawingDlg::OnExportAndUpload() {
  std::vector<std::string> names;
  ExportSelection(&names);
  const std::string brand = GetComboSelectedText(GetDlgItem(dialog_, kExportBrandCombo));
  // Without a brand nothing could be exported or uploaded: the dialog stays.
  if (brand.empty()) return;
  if (GetModuleEditorDialogs().uploadExportedDrawings)
    GetModuleEditorDialogs().uploadExportedDrawings(dialog_, brand, names);
  ReloadModuleDrawings();
  EndDialog(dialog_, IDOK);
}

INT_PTR CExportModuleDrawingDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CExportModuleDrawingDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CExportModuleDrawingDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kExportBrandCombo:
          if (HIWORD(wParam) == CBN_SELCHANGE) self->OnBrandChange();
          return TRUE;
        case kExportHelp:
          ShowHelpTopic("ExportasModuleDrawing");
          return TRUE;
        case kExportAndUpload:
          self->OnExportAndUpload();
          return TRUE;
        case IDOK:
          self->ExportSelection();
          ReloadModuleDrawings();
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
