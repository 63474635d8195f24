/*
 * Keeps track of the current document and routes its mail commands. A menu update passes through
 * OnCmdMsg to IsCommandEnabled, while a chosen command goes on to OnCommand, which runs
 * CheckLayoutNamed before the matching send. Questions about the layout itself, such as whether it
 * is modified or holds graphics, go to the layout link, which may be absent.
 */
#include "app/document/KVDoc.h"

#include "app/ProgramAppLink.h"
#include "core/files/PathHelpers.h"
#include "document/DocumentPath.h"
#include "platform/framework/CmdUI.h"
#include "services/RecentFileList.h"
#include "services/resources/ResourceStrings.h"

namespace {

CKVDoc* g_document = nullptr;

// The document template's default extension.
constexpr const char* kDefaultExtension = ".lyt";

}  // namespace

CKVDoc::CKVDoc() {
  g_document = this;
  SetPathDocument(this);
  InstallProgramAppLink();
}

CKVDoc::~CKVDoc() {
  // A document made later has already taken over both pointers, so an older one being destroyed
  // must leave them alone.
  if (g_document == this) {
    g_document = nullptr;
    SetPathDocument(nullptr);
  }
}

CKVDoc* GetKVDoc() { return g_document; }

bool CKVDoc::OnNewDocument() { return CDocument::OnNewDocument() ? 1 : 0; }

bool CKVDoc::IsModified() const {
  const CDocLayoutLink* link = GetDocLayoutLink();
  return link ? link->IsModified() : CDocument::IsModified();
}

bool CKVDoc::IsCommandEnabled(unsigned id) const {
  CDocLayoutLink* link = GetDocLayoutLink();
  bool hasGraphics = link && link->HasGraphics();
  switch (id) {
    case ID_FILE_SEND_MAIL:
      return hasGraphics;
    case ID_SEND_JPEG:
    case ID_SEND_EPS:
    case ID_SEND_PDF:
    case ID_SEND_AI:
      // hasGraphics is true only when there is a link, so testing it first keeps a null link from
      // being used.
      return hasGraphics && link->CanExport() && link->CanSend(id);
    default:
      return false;
  }
}

bool CKVDoc::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  (void)handlerInfo;
  switch (id) {
    case ID_FILE_SEND_MAIL:
    case ID_SEND_JPEG:
    case ID_SEND_EPS:
    case ID_SEND_PDF:
      break;
    default:
      return false;
  }
  if (code == CN_UPDATE_COMMAND_UI) {
    if (extra) static_cast<CCmdUI*>(extra)->Enable(IsCommandEnabled(id));
    return true;
  }
  return code == CN_COMMAND && OnCommand(id);
}

bool CKVDoc::OnCommand(unsigned id) {
  switch (id) {
    case ID_FILE_SEND_MAIL:
      // The command counts as handled even when the check turns the mail down.
      if (CheckLayoutNamed()) SendLayoutFile();
      return true;
    case ID_SEND_JPEG:
      if (CheckLayoutNamed()) SendJPEGSnapshot();
      return true;
    case ID_SEND_EPS:
      if (CheckLayoutNamed()) SendEPS();
      return true;
    case ID_SEND_PDF:
      if (CheckLayoutNamed()) SendPDF();
      return true;
    default:
      return false;
  }
}

std::string CKVDoc::AttachmentName(const char* extension) const {
  std::string name;
  if (!GetPathName().empty()) {
    name = GetFileNameFromPath(GetPathName().c_str());
  } else {
    name = GetTitle();
    // A layout without a path and titled "Plan" becomes "Plan.lyt" here, and the extension ".jpg"
    // then gives "Plan.jpg".
    if (name.find('.') == std::string::npos) name += kDefaultExtension;
  }
  return ChangeFileExtension(name.c_str(), extension);
}
