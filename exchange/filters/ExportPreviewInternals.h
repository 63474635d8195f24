#pragma once
// The state of ExportPreview.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <memory>

#include "platform/gdi/EnhMetafile.h"
#include "platform/system/PdfPageSource.h"
#include "platform/windows/WinTypes.h"

namespace export_preview_internals {

// The one preview of the export dialog: a metafile or a PDF page.
struct PreviewState {
  HENHMETAFILE metafile = nullptr;
  std::unique_ptr<CPdfPageSource> pdf;
  float zoom = 1.0f;
  RECT last{0, 0, 0, 0};
};

PreviewState& State();

}  // namespace export_preview_internals
