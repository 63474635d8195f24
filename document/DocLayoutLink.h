// What the document and its mail commands ask of the layout editor and its
// view. The layout editor puts its link in place when it is made and takes
// it away when it goes; without a link the document sees an empty, untitled
// layout and every send command is disabled.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// Commands of the document and their update handler, which the link's
// CanSend is asked about.
constexpr unsigned ID_FILE_SEND_MAIL = 57612;
constexpr unsigned ID_SEND_JPEG = 43682;
constexpr unsigned ID_SEND_EPS = 23808;
constexpr unsigned ID_SEND_PDF = 24317;
constexpr unsigned ID_SEND_PDF_SIZED = 24855;
constexpr unsigned ID_SEND_AI = 23829;
constexpr unsigned ID_SEND_HISTORY_LOG = 24439;
constexpr unsigned ID_SEND_CRASH_DUMP = 24465;
// The question before a layout mail when the layout has no name yet.
constexpr unsigned kSaveBeforeMailMessage = 7534;

// The output drivers a layout can be mailed through.
enum class MailExportDriver { EPS, PDF, AI };

// Drawing flag of a PDF mail when the layout editor has a current object.
constexpr unsigned kExportCurrentObjectFlag = 0x4000000;

struct MailExportRequest {
  MailExportDriver driver = MailExportDriver::EPS;
  int version = 0;          // PDF 14 (1.4) or Illustrator 6; 0 for EPS
  bool emailImages = false;  // PDF: images limited by "Globals.PDFMaxImageHeightEmail"
  unsigned flags = 0;        // drawing flags
  bool hasPageSize = false;  // PDF: the page size below is given
  float pageWidth = 0;       // inches
  float pageHeight = 0;
};

class CDocLayoutLink {
 public:
  virtual ~CDocLayoutLink() = default;

  // The layout holds graphics.
  virtual bool HasGraphics() const = 0;
  // The layout editor's window title (the layout's name; empty or
  // "Untitled" when it has none).
  virtual std::string GetTitle() const = 0;
  // The layout differs from its file (changed since it was opened or
  // saved).
  virtual bool IsModified() const { return false; }
  // Runs the view's save command (which may ask for a name).
  virtual void Save() = 0;
  // The bounds, after slant and rotation, of the current object; false when
  // there is none.
  virtual bool GetCurrentObjectSize(float& width, float& height) const = 0;
  // The layout's page size in inches.
  virtual void GetPageSize(float& width, float& height) const = 0;
  // The layout view's window (its text shows the layout's path).
  virtual HWND GetViewWindow() const = 0;
  // Deletes the layout's autosave file.
  virtual void DeleteAutoSaveFile() = 0;

  // True once the output drivers and the JPEG snapshot exist: until then
  // the EPS, PDF, Illustrator and JPEG sends stay disabled.
  virtual bool CanExport() const { return false; }
  // Whether the send command's format can be written (by default, as
  // CanExport says).
  virtual bool CanSend(unsigned command) const {
    (void)command;
    return CanExport();
  }
  // Writes the layout (or the current object, as the flags say) to the file
  // through the driver; true when the file was written. Reports its own
  // errors. The link clears the current render surface afterwards.
  virtual bool ExportWithDriver(const std::string& path, const MailExportRequest& request) = 0;
  // Writes a JPEG snapshot of the given width in pixels with the
  // compression (0 best .. 255); true when written. The link clears the
  // current render surface afterwards.
  virtual bool ExportJPEGSnapshot(const std::string& path, int width, int compression) = 0;
};

void SetDocLayoutLink(CDocLayoutLink* link);
// Null while there is no layout editor.
CDocLayoutLink* GetDocLayoutLink();
