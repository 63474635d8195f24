/*
 * Turns the command line into start-up flags, a file name and the first document, and registers
 * the document types with the system. CheckRawCommandLine works on the raw text and must come
 * before ProcessCommandLine, which parses the text it leaves behind. ProcessCommandLine also
 * registers the types, takes the splash down and triggers the view's initial update.
 * RunThumbnailMode stands apart: it writes one picture and reports an exit code.
 */
#include "app/startup/CommandLine.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/KV_MFC_App.h"
#include "app/document/KVDoc.h"
#include "app/splash/Splash.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "core/startup/StartupStatus.h"
#include "document/LayoutSnapshot.h"
#include "editor/view/LayoutView.h"
#include "platform/files/ProgramFile.h"
#include "platform/framework/SingleDocTemplate.h"
#include "platform/system/GlobalMemory.h"
#include "platform/system/ShellRegistration.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/resources/ResourceStrings.h"
#include "ui/frame/MainFrame.h"

namespace {

// Owns the parsed command line; GetCommandLineInfo lends it out and gives null until
// ProcessCommandLine has made it.
std::unique_ptr<CKVCommandLineInfo> g_commandLineInfo;

// Empty parts are kept, because callers pick fields by position: "a\n\nb" gives "a", "" and "b".
// Null or empty text gives a single empty part.
std::vector<std::string> SplitDocString(const char* text) {
  std::vector<std::string> parts;
  std::string s = text ? text : "";
  std::size_t pos = 0;
  while (true) {
    std::size_t end = s.find('\n', pos);
    parts.push_back(s.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return parts;
}

// "Lumaform.Layout" -> "application/x-lumaform-layout".
std::string MimeTypeOf(const std::string& typeId) {
  std::string name = "application/x-";
  // The cast to unsigned char is needed because tolower is undefined for negative character
  // values.
  for (char c : typeId) name += c == '.' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void TraceFocus(const char* label) {
  HWND focus = GetFocus();
  char text[256] = "";
  if (focus) GetWindowText(focus, text, sizeof text);
  TraceMsg("%s: %p (%s)", label, static_cast<void*>(focus), text);
}

}  // namespace

void CheckRawCommandLine() {
  std::string text = GetAppCommandLine();
  if (text.compare(0, 3, "-qd") == 0) {
    QDMode = true;
    TraceMsg("before comannd line = %s", text.c_str());
    // "-qd a.txt" leaves "a.txt". Only one space is dropped, and "-qda.txt" leaves "a.txt" as
    // well.
    std::string shortened = text.size() >= 4 && text[3] == ' ' ? text.substr(4) : text.substr(3);
    SetAppCommandLine(shortened);
    TraceMsg("command line = %s", shortened.c_str());
  }
  // Compares the text as it was before any shortening, so the flag is set only when this is the
  // entire command line.
  if (text == "--lastfile") OpenLastFile = true;
}

void CKVCommandLineInfo::ParseParam(const char* param, bool isFlag, bool isLast) {
  std::string text = param ? param : "";
  std::string line = "ParseParam(" + text + "," + std::to_string(isFlag ? 1 : 0) + "," +
                     std::to_string(isLast ? 1 : 0) + ")";
  WriteStartupLog(line.c_str(), 0);
  if (isFlag) {
    // Any flag that begins with "d" turns debugging on, not just "d" itself.
    if (!text.empty() && text[0] == 'd') {
      SetDebugLevel(1);
    } else if (text == "qd") {
      TraceMsg("lpszParam = %s", text.c_str());
      QDMode = true;
    } else if (text == "lastfile") {
      m_strFileName = g_RecentFiles.GetAt(0);
    }
  }
  // The base class sees every parameter, including the flags handled above.
  CCommandLineInfo::ParseParam(param, isFlag, isLast);
}

CKVCommandLineInfo* GetCommandLineInfo() { return g_commandLineInfo.get(); }

bool RegisterDocString(const char* docString) {
  std::vector<std::string> parts = SplitDocString(docString);
  // Counting from 0, part 4 is the extension, 5 the type's name in the registration and 6 the name
  // shown to the user. A string with fewer than six parts registers nothing.
  std::string typeId = parts.size() > 5 ? parts[5] : "";
  if (typeId.empty()) return false;
  ShellFileType type;
  type.typeId = typeId;
  type.mimeType = MimeTypeOf(typeId);
  type.displayName = parts.size() > 6 && !parts[6].empty() ? parts[6] : typeId;
  type.extension = parts.size() > 4 ? parts[4] : "";
  type.programPath = GetProgramFilePath();
  if (type.extension.empty()) {
    // Without an extension the type is registered for what it is and
    // claims no file names.
    type.extension = ".none";
    type.claimExtension = false;
  } else {
    // An extension that belongs to another type keeps it.
    std::string owner = PlatformMimeTypeForExtension(type.extension);
    // Accepting its own MIME type as owner lets a later run renew the claim made by an earlier
    // one.
    type.claimExtension = owner.empty() || owner == type.mimeType;
  }
  return PlatformRegisterFileType(type);
}

bool RegisterExtraDocType(unsigned id) { return RegisterDocString(GetResString(id)); }

bool SetLayoutThumbnailer(bool on) {
  // Read from the same string that ProcessCommandLine registers, so that the thumbnailer is
  // entered under the registered type and MIME type.
  std::vector<std::string> parts = SplitDocString(GetResString(kLayoutDocStringId));
  const std::string typeId = parts.size() > 5 ? parts[5] : "";
  if (typeId.empty()) return false;
  if (!on) return PlatformUnregisterThumbnailer(typeId);
  return PlatformRegisterThumbnailer(typeId, MimeTypeOf(typeId), GetProgramFilePath());
}

// Expects "--thumbnail", the layout file, the PNG to write and the size. Returns -1 when the
// arguments are not of this form, 0 when the picture was written and 1 when it was not.
int RunThumbnailMode(const std::vector<std::string>& arguments) {
  if (arguments.size() != 4 || arguments[0] != "--thumbnail") return -1;
  char* end = nullptr;
  // The number counts only when it fills the whole argument: "256" gives 256, while "256px" is
  // passed on as 0.
  const long size = std::strtol(arguments[3].c_str(), &end, 10);
  HGLOBAL picture = ReadLayoutPreview(arguments[1], true);
  const bool written =
      picture && PlatformWriteThumbnailPng(picture, arguments[2],
                                           end && *end == '\0' ? static_cast<int>(size) : 0);
  // The preview's memory belongs to this function and is freed whether or not the writing
  // succeeded.
  if (picture) GlobalFree(picture);
  return written ? 0 : 1;
}

bool ProcessCommandLine() {
  WriteStartupLog("Processing command line", 0);
  ShowStartupStatus("Processing command line.");
  RegisterDocString(GetResString(kLayoutDocStringId));
  RegisterExtraDocType(8);
  // The layout type's thumbnails come through the thumbnailer entry, which
  // the Save page of the options writes or removes.
  TraceMsg("App window handle: %p %p", static_cast<void*>(MainAppWindow),
           static_cast<void*>(GetActiveWindow()));
  TraceFocus("Focus before splash goes away");
  DestroySplash(0);
  TraceFocus("Focus before splash goes away 1");
  g_commandLineInfo = std::make_unique<CKVCommandLineInfo>();
  // In QD mode the object exists but keeps its initial values, so callers of GetCommandLineInfo
  // still get one.
  if (!QDMode) ParseCommandLine(*g_commandLineInfo, GetAppCommandLine());
  TraceFocus("Focus before splash goes away 2");
  if (CKVDoc* doc = GetKVDoc()) {
    doc->OnNewDocument();
    // As a new document does: the frame's view has its initial update, which
    // opens the file the command line names.
    CKV_MFC_App* app = TheApp();
    CSingleDocTemplate* docTemplate = app ? app->GetDocTemplate() : nullptr;
    CFrameWnd* frame = app ? app->GetMainFrame() : nullptr;
    auto* view = frame ? dynamic_cast<CLayoutView*>(frame->GetActiveView()) : nullptr;
    // Skipped when the view has already had its initial update, which would otherwise run twice.
    if (docTemplate && view && !view->IsInitialUpdateDone())
      docTemplate->InitialUpdateFrame(frame, doc);
  }
  if (MainAppWindow && IsWindow(MainAppWindow)) SetActiveWindow(MainAppWindow);
  TraceFocus("Focus before splash goes away 3");
  return true;
}
