#include "ui/controls/FontComboBox.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "text/TextEngine.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr DWORD kCbsNoIntegralHeight = 0x0400;
constexpr const char* kLastPreview = "--last--";
// Posted to the control after its list closed: by then a pick made by
// closing the list has been reported.
constexpr UINT kMsgCloseUpDone = WM_APP + 0x356;

int g_instances = 0;
bool g_previewing = false;

UINT PreviewMessage() {
  static const UINT id = RegisterWindowMessage("KV6_PREVIEWFONT_RB");
  return id;
}

UINT PreviewUpMessage() {
  static const UINT id = RegisterWindowMessage("KV6_PREVIEWFONT_RB_UP");
  return id;
}

void RepaintEditor() {
  if (CPartEditor* editor = CPartEditor::GetCurrent()) editor->UpdateNow();
}

}  // namespace

std::string ParseFontListLine(const char* text) {
  if (!text) return {};
  int number = 0;
  char rest[191] = {};
  std::string name;
  if (std::sscanf(text, "%d %190[^\n]", &number, rest) == 2)
    name = rest;
  else
    name = std::string(text).substr(0, 190);
  if (!name.empty() && name[0] == '@') name.erase(0, 1);
  return name;
}

bool CFontComboBox::IsPreviewing() { return g_previewing; }

CFontComboBox::CFontComboBox() : instance_(g_instances++) {}

bool CFontComboBox::CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return Create(style | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | kCbsNoIntegralHeight |
                    CBS_DROPDOWNLIST,
                rect, parent, id);
}

void CFontComboBox::OnCreated() {
  if (Globals.RebuildFontIndexOnStartup) {
    CFontManager::Instance().Reload(CFontManager::kReadCaches);
    Setup(true, false, true, 0, false);
  } else {
    Setup(false, false, true, 0, false);
  }
}

void CFontComboBox::Setup(bool fill, bool a, bool b, int height, bool allFonts) {
  (void)height;  // the list's length follows the platform's combo
  std::string category;
  bool hasCategory = false;
  int flags = 0;
  if (a && b) {
    flags = kFontListNoExclude;
  } else if (a) {
    flags = kFontListTrueTypeOnly;
    category = allFonts ? kAllFontsCategory : GetCurrentFontCategory();
    hasCategory = true;
  }
  itemHeight_ = 60 / (Globals.PBFontPreviewDivisor + 2) + 3;
  if (fill)
    FillFontList(::GetParent(m_hWnd), ::GetDlgCtrlID(m_hWnd), flags, Globals.CurFont,
                 hasCategory ? category.c_str() : nullptr);
}

int CFontComboBox::Fill(const char* fontToSelect, int flags, bool allFonts) {
  const std::string category = GetCurrentFontCategory();
  return FillFontList(::GetParent(m_hWnd), ::GetDlgCtrlID(m_hWnd), flags, fontToSelect,
                      allFonts ? nullptr : category.c_str());
}

std::string CFontComboBox::GetPickedFontFile() const {
  std::string file;
  if (GetPickedFont(::GetParent(m_hWnd), file, false, ::GetDlgCtrlID(m_hWnd)) < 0) return {};
  return file;
}

void CFontComboBox::ShowStatus() const {
  char text[512];
  if (!typeAhead_.empty()) {
    std::snprintf(text, sizeof text, ">: %s", typeAhead_.c_str());
  } else {
    const int index = GetCurSel();
    const std::string name = index >= 0 ? GetLBText(index) : std::string();
    std::snprintf(text, sizeof text,
                  "FONTS: Press Space, Shift or Right Mouse Button to preview font '%s' (%s)",
                  name.c_str(), GetPickedFontFile().c_str());
  }
  SetInfoBarText(text, 0, 0);
}

void CFontComboBox::FindTypeAhead() {
  if (!typeAhead_.empty())
    SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                reinterpret_cast<LPARAM>(typeAhead_.c_str()));
  ShowStatus();
}

void CFontComboBox::ApplyPreviewFont(const char* fontName, bool commit) {
  ++previewCount_;
  std::string font;
  if (fontName && std::strcmp(fontName, kLastPreview) == 0)
    font = lastPreview_;
  else if (fontName && *fontName)
    font = std::string(fontName).substr(0, 259);
  else
    font = GetPickedFontFile();
  CPartEditor* editor = CPartEditor::GetCurrent();
  CGraphic* part = editor ? editor->GetCurPart() : nullptr;
  if (!part || font.empty()) return;
  CTextEngine& engine = CTextEngine::Instance();
  if (previewCount_ == 1 || startFont_.empty()) startFont_ = part->FontFileName;
  g_previewing = true;
  lastPreview_ = font;
  // The undo step of a commit goes from the font the line had before the
  // previews to the font kept.
  if (commit) engine.SetFontName(part, startFont_.c_str(), 0, 0);
  engine.SetFontName(part, font.c_str(), commit ? 1 : 0, 0);
  g_previewing = false;
  RepaintEditor();
  if (commit) startFont_.clear();
}

void CFontComboBox::RestorePreview() {
  CPartEditor* editor = CPartEditor::GetCurrent();
  CGraphic* part = editor ? editor->GetCurPart() : nullptr;
  if (part && !startFont_.empty() && startFont_ != part->FontFileName) {
    g_previewing = true;
    CTextEngine::Instance().SetFontName(part, startFont_.c_str(), 0, 0);
    g_previewing = false;
    RepaintEditor();
  }
  startFont_.clear();
}

void CFontComboBox::FinishCloseUp() {
  if (previewCount_ > 0) {
    if (picked_)
      ApplyPreviewFont("", true);
    else
      RestorePreview();
  }
  previewCount_ = 0;
  picked_ = false;
  TraceMsg("FCB: close up");
}

bool CFontComboBox::OnReflectedCommand(WORD code) {
  switch (code) {
    case CBN_SELCHANGE:
      TraceMsg("FCB: sel change");
      picked_ = true;
      return false;  // the parent acts on the pick too
    case CBN_DROPDOWN:
      if (CFontManager::Instance().EnsureListLoaded()) Fill(Globals.CurFont, 0, false);
      typeAhead_.clear();
      previewCount_ = 0;
      picked_ = false;
      startFont_.clear();
      TraceMsg("FCB: drop down (FTP should be visible)");
      return true;
    case CBN_CLOSEUP:
      typeAhead_.clear();
      ::PostMessage(m_hWnd, kMsgCloseUpDone, 0, 0);
      return true;
    default:
      return false;
  }
}

LRESULT CFontComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMsgCloseUpDone) {
    FinishCloseUp();
    return 0;
  }
  if (msg == PreviewMessage() || msg == WM_RBUTTONDOWN) {
    ApplyPreviewFont(GetPickedFontFile().c_str(), false);
    return 1;
  }
  if (msg == PreviewUpMessage()) {
    RepaintEditor();
    return 1;
  }
  switch (msg) {
    case WM_KEYDOWN:
      if (wParam == VK_SPACE || wParam == VK_SHIFT) {
        ApplyPreviewFont("", false);
        return 0;
      }
      if (wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_END || wParam == VK_HOME ||
          wParam == VK_UP || wParam == VK_DOWN) {
        typeAhead_.clear();
        ShowStatus();
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE || wParam == VK_SHIFT) {
        RepaintEditor();
        return 0;
      }
      break;
    case WM_CHAR: {
      const int c = static_cast<int>(wParam);
      if (c == ' ') return 0;
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        typeAhead_.push_back(static_cast<char>(c));
        FindTypeAhead();
        return 0;
      }
      if (c == VK_BACK && !typeAhead_.empty()) {
        typeAhead_.pop_back();
        FindTypeAhead();
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      TraceMsg("CM WM_RBUTTONDOWN");
      return 0;
    default:
      break;
  }
  return CComboBox::WindowProc(msg, wParam, lParam);
}
