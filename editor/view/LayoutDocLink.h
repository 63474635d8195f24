// The layout view's answers to the document: whether the layout holds
// graphics and has a name, its sizes, saving it, and writing it through an
// output driver for the mail commands (EPS, and PDF at the layout's own
// page or a given page size). The view puts its link in place when it is
// made and takes it away when it goes.
#pragma once

#include "document/DocLayoutLink.h"

class CLayoutView;

class CLayoutDocLink : public CDocLayoutLink {
 public:
  explicit CLayoutDocLink(CLayoutView& view) : view_(view) {}

  bool HasGraphics() const override;
  // The layout file's name, or "Untitled" for a layout without a file.
  std::string GetTitle() const override;
  // The undo history is away from its saved position.
  bool IsModified() const override;
  void Save() override;
  bool GetCurrentObjectSize(float& width, float& height) const override;
  void GetPageSize(float& width, float& height) const override;
  HWND GetViewWindow() const override;
  void DeleteAutoSaveFile() override;
  bool CanExport() const override { return true; }
  // EPS and PDF: the program has no Illustrator writer and no JPEG
  // snapshot writer yet.
  bool CanSend(unsigned command) const override;
  bool ExportWithDriver(const std::string& path, const MailExportRequest& request) override;
  bool ExportJPEGSnapshot(const std::string&, int, int) override { return false; }

 private:
  CLayoutView& view_;
};
