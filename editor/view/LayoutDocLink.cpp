/*
 * Answers the document's questions by asking the view's editor afresh on each call, so no layout
 * state is kept here that could go stale. Saving goes back through the view's own command. Export
 * turns a mail request into an output driver plus settings and hands both to the editor.
 */
#include "editor/view/LayoutDocLink.h"

#include <cmath>

#include "core/files/PathHelpers.h"
#include "editor/LayoutEditor.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "exchange/AIOut.h"
#include "exchange/KestrovaEPSOut.h"
#include "exchange/pdf/PDFOut.h"
#include "graphics/base/BaseGraphic.h"
#include "render/RenderSurface.h"

bool CLayoutDocLink::HasGraphics() const { return view_.GetEditor().HasGraphics(); }

// True from the query means the history is at its saved position, hence the negation.
bool CLayoutDocLink::IsModified() const { return !view_.GetEditor().QueryHistoryState(); }

std::string CLayoutDocLink::GetTitle() const {
  const std::string path = view_.GetEditor().GetWindowPath();
  return path.empty() ? "Untitled" : GetFileNameFromPath(path.c_str());
}

void CLayoutDocLink::Save() { view_.OnFileSave(); }

// Without a current object the result is false and both outputs keep their old values.
bool CLayoutDocLink::GetCurrentObjectSize(float& width, float& height) const {
  const CBaseGraphic* current = view_.GetEditor().GetCurrentObject();
  if (!current) return false;
  const FRECT bounds = current->GetRotatedBounds();
  // The absolute value makes the size independent of axis direction: edges 2 and 5 give 3 either
  // way round.
  width = std::fabs(bounds.right - bounds.left);
  height = std::fabs(bounds.top - bounds.bottom);
  return true;
}

void CLayoutDocLink::GetPageSize(float& width, float& height) const {
  width = view_.GetEditor().GetPageWidth();
  height = view_.GetEditor().GetPageHeight();
}

HWND CLayoutDocLink::GetViewWindow() const { return view_.m_hWnd; }

void CLayoutDocLink::DeleteAutoSaveFile() {
  ::DeleteAutoSaveFile(view_.GetEditor().GetWindowPath());
}

bool CLayoutDocLink::CanSend(unsigned command) const {
  return command == ID_SEND_EPS || command == ID_SEND_PDF || command == ID_SEND_PDF_SIZED ||
         command == ID_SEND_AI;
}

bool CLayoutDocLink::ExportWithDriver(const std::string& path, const MailExportRequest& request) {
  CPartEditor::ExportRequest exportRequest;
  // Declared outside the switch because the request keeps only a pointer to it, which must stay
  // valid until the export call.
  FPOINT pageSize;
  switch (request.driver) {
    case MailExportDriver::EPS:
      exportRequest.driver = new CKestrovaEPSOut;
      break;
    case MailExportDriver::PDF: {
      // The version arrives in tenths: 14 becomes 1.4.
      auto* pdf = new CPDFOut(request.version / 10.0f);
      pdf->SetReduceImages(request.emailImages);
      exportRequest.driver = pdf;
      if (request.hasPageSize) {
        pageSize = FPOINT(request.pageWidth, request.pageHeight);
        exportRequest.pageSize = &pageSize;
      }
      break;
    }
    case MailExportDriver::AI:
      // A version of 0 or less falls back to 6.
      exportRequest.driver = new CAIOut(request.version > 0 ? request.version : 6);
      break;
  }
  exportRequest.drawFlags = request.flags;
  // Only an answer of 1 counts as written.
  const bool written = view_.GetEditor().ExportWithDriver(path.c_str(), exportRequest) == 1;
  // Runs after failed exports too, so no render surface stays current.
  SetCurrentRenderSurface(nullptr);
  return written;
}
