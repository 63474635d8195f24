// CDrawButtonInfo: one entry of an auto-hide bar: a button for a pinned
// pane (which owns the pane's slide-out popup) or a gap between groups of
// buttons. User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/windows/WinTypes.h"
#include "ui/frame/DrawFrame.h"

class CPinDockBar;
class CWnd;

// Entry flags.
constexpr DWORD kDrawButtonLabel = 1;     // a button with its label
constexpr DWORD kDrawButtonIcon = 2;      // an icon button
constexpr DWORD kDrawButtonExpanded = 4;  // an icon button showing its label
constexpr DWORD kDrawButtonGap = 8;       // no button, only space

struct CDrawButtonInfo {
  std::string text;
  DWORD flags = 0;
  CWnd* bar = nullptr;            // the pinned pane, not owned
  std::unique_ptr<CDrawFrame> popup;
  RECT rect{0, 0, 0, 0};          // on the auto-hide bar
  HWND formerParent = nullptr;    // the pane's parent before pinning
  RECT stored{0, 0, 0, 0};        // the pane's rectangle when pinned
  CPinDockBar* owner = nullptr;   // takes the pane back (Unpin)
  int image = -1;                 // in the bar's image list; -1 none

  bool IsGap() const { return (flags & kDrawButtonGap) != 0; }
  bool ShowsLabel() const { return (flags & (kDrawButtonLabel | kDrawButtonExpanded)) != 0; }
};
