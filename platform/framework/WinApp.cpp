#include "platform/framework/WinApp.h"

#include <cstdlib>

#include "platform/files/RegistryFile.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SingleDocTemplate.h"
#include "platform/windows/ControlKeys.h"
#include "platform/framework/WinAppInternals.h"

namespace win_app_internals {

CWinApp* g_app = nullptr;

}  // namespace win_app_internals

using win_app_internals::g_app;

namespace {


constexpr UINT kSystemTimer = 0x0118;
constexpr UINT kNcMouseMove = 0x00A0;
constexpr std::uint32_t kRegSz = 1;
constexpr const char* kCurrentUser = "HKEY_CURRENT_USER";

}  // namespace

CWinApp::CWinApp(const char* appName) {
  if (appName) m_pszAppName = appName;
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

bool CWinApp::InitApplication() { return true; }

bool CWinApp::InitInstance() { return true; }

bool CWinApp::PumpMessage() {
  BOOL got = GetMessage(&msgCur_, nullptr, 0, 0);
  if (got == 0 || got == -1) return false;
  if (!PreTranslateMessage(&msgCur_)) {
    TranslateMessage(&msgCur_);
    DispatchMessage(&msgCur_);
  }
  return true;
}

bool CWinApp::TranslateControlKey(MSG*) { return false; }

namespace {

bool OfferControlKey(MSG* msg) { return g_app && g_app->TranslateControlKey(msg); }

}  // namespace

int CWinApp::Run() {
  SetControlKeyTranslator(&OfferControlKey);
  bool idle = true;
  long idleCount = 0;
  MSG peek{};
  for (;;) {
    while (idle && !PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&msgCur_)) {
        idle = true;
        idleCount = 0;
      }
    } while (PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));
  }
}

bool CWinApp::PreTranslateMessage(MSG* msg) {
  return m_pMainWnd && m_pMainWnd->PreTranslateMessage(msg);
}

bool CWinApp::OnIdle(long count) {
  // The first idle pass after a message brings the main frame's buttons up
  // to date, as the class library does.
  if (count == 0 && m_pMainWnd && m_pMainWnd->GetSafeHwnd())
    ::SendMessage(m_pMainWnd->GetSafeHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
  return count < 1;
}

bool CWinApp::IsIdleMessage(const MSG* msg) {
  if (!msg) return false;
  if (msg->message == WM_MOUSEMOVE || msg->message == kNcMouseMove) {
    bool same = msg->message == lastMouseMessage_ && msg->pt.x == lastMousePoint_.x &&
                msg->pt.y == lastMousePoint_.y;
    lastMousePoint_ = msg->pt;
    lastMouseMessage_ = msg->message;
    return !same;
  }
  return msg->message != WM_PAINT && msg->message != kSystemTimer;
}

int CWinApp::ExitInstance() {
  return msgCur_.message == WM_QUIT ? static_cast<int>(msgCur_.wParam) : 0;
}

namespace {

std::string SectionKey(const CWinApp& app, const char* section) {
  return "Software\\" + app.m_pszRegistryKey + "\\" + app.m_pszProfileName + "\\" + section;
}

}  // namespace

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
  std::string text = GetProfileString(section, entry, nullptr);
  return text.empty() ? defaultValue : std::atoi(text.c_str());
}

bool CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
  return WriteProfileString(section, entry, std::to_string(value).c_str());
}

std::string CWinApp::GetProfileString(const char* section, const char* entry,
                                      const char* defaultText) {
  std::string fallback = defaultText ? defaultText : "";
  if (!section || !entry) return fallback;
  RegistryFileValue value;
  if (!RegistryFileRead(kCurrentUser, SectionKey(*this, section), entry, value)) return fallback;
  std::string text(value.data.begin(), value.data.end());
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

bool CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
  if (!section || !entry) return false;
  RegistryFileValue stored;
  stored.type = kRegSz;
  std::string text = value ? value : "";
  stored.data.assign(text.begin(), text.end());
  stored.data.push_back(0);
  return RegistryFileWrite(kCurrentUser, SectionKey(*this, section), entry, stored);
}

void CWinApp::LoadStdProfileSettings(unsigned) {
  m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
  if (docTemplate) templates_.push_back(std::move(docTemplate));
}

CSingleDocTemplate* CWinApp::GetDocTemplate(std::size_t index) const {
  return index < templates_.size() ? templates_[index].get() : nullptr;
}

int AfxWinMain(CWinApp& app) {
  if (!app.InitApplication()) return 1;
  if (!app.InitInstance()) {
    app.ExitInstance();
    return 1;
  }
  return app.Run();
}
