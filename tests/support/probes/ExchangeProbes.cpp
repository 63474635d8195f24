// Functions of the exchange code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <algorithm>
#include <string>

#include "exchange/ImportProgress.h"
#include "exchange/ImportProgressInternals.h"
#include "exchange/eps/ImportEPS.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/filters/ArtPreviewInternals.h"
#include "exchange/filters/ExportPreview.h"
#include "exchange/filters/ExportPreviewInternals.h"
#include "exchange/filters/VectorExportFilters.h"
#include "exchange/filters/VectorExportFiltersInternals.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/ImportPDFIInternals.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIDriverInternals.h"

ImportEntry SetPDFIFallback(ImportEntry entry) {
  ImportEntry old = import_pdfi_internals::g_fallback;
  import_pdfi_internals::g_fallback = entry ? entry : &ImportEPS;
  return old;
}

std::string SetGhostscriptProgram(const std::string& program) {
  std::string old = import_pdfi_internals::g_ghostscript;
  import_pdfi_internals::g_ghostscript = program;
  return old;
}

void ForgetPDFPassword() { import_pdfi_internals::g_password.clear(); }

CGraphic* GetArtPreviewGraphic() { return art_preview_internals::State().graphic; }

ArtPreviewImage GetArtPreviewImage() { return art_preview_internals::State().image; }

RECT GetArtPreviewSelection() { return art_preview_internals::State().selection; }

float GetExportPreviewZoom() { return export_preview_internals::State().zoom; }

bool ExportPreviewHasPdf() { return export_preview_internals::State().pdf != nullptr; }

PDFIDriverCallObserver SetPDFIDriverCallObserver(PDFIDriverCallObserver observer) {
  PDFIDriverCallObserver old = pdfi_driver_internals::g_callObserver;
  pdfi_driver_internals::g_callObserver = observer;
  return old;
}

bool IsImportProgressOpen() { return import_progress_internals::g_meter != nullptr; }

const PDFPageFlavour& GetPDFPageFlavour(int index) {
  return vector_export_filters_internals::kFlavours[std::clamp(index, 0, kPDFFlavourCount - 1)];
}
