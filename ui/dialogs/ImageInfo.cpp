#include "ui/dialogs/ImageInfo.h"

#include <string>

#include "bitmaps/ImageProcessor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"

CImageInfo::CImageInfo(HWND parent, CGraphic* part) : parent_(parent) {
  CImageProcessor* processor = GetImageProcessor();
  if (!part || !processor) return;
  width_ = processor->GetImageWidth(part);
  height_ = processor->GetImageHeight(part);
  bitsPerPixel_ = processor->GetBitsPerPixel(part);
  colors_ = ColorsOfDepth(bitsPerPixel_);
}

int CImageInfo::ColorsOfDepth(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 4:
      return 8;
    case 8:
      return 256;
    case 16:
      return 65536;
    case 24:
    case 32:
      return 16777216;
    default:
      return 0;
  }
}

INT_PTR CImageInfo::DoModal() {
  return DoDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kImageInfoTemplateId)), parent_,
                       &DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CImageInfo::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      CurrentDialogWindow = dialog;
      const auto* self = reinterpret_cast<const CImageInfo*>(lParam);
      for (auto [id, value] : {std::pair{kImageInfoWidth, self->width_},
                               std::pair{kImageInfoHeight, self->height_},
                               std::pair{kImageInfoBitsPerPixel, self->bitsPerPixel_},
                               std::pair{kImageInfoColors, self->colors_}})
        SetDlgItemText(dialog, id, std::to_string(value).c_str());
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
