// Functions of the platform code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "platform/dialogs/HotKeyControl.h"
#include "platform/files/Archive.h"
#include "platform/files/Workbook.h"
#include "platform/framework/ListBox.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gl/GLOffscreen.h"
#include "platform/net/InternetSession.h"

void CHotKeyCtrl::GetHotKey(WORD* vk, WORD* modifiers) const {
  const LRESULT value = m_hWnd ? SendMessage(HKM_GETHOTKEY, 0, 0) : 0;
  if (vk) *vk = static_cast<WORD>(value & 0xFF);
  if (modifiers) *modifiers = static_cast<WORD>((value >> 8) & 0xFF);
}

void CHotKeyCtrl::SetHotKey(WORD vk, WORD modifiers) const {
  SendMessage(HKM_SETHOTKEY, static_cast<WPARAM>((vk & 0xFF) | ((modifiers & 0xFF) << 8)), 0);
}

std::size_t CArchive::GetPosition() const {
  return mode_ == load ? pos_ : written_ + buffer_.size();
}

int CListBox::GetItemHeight() const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT)); }

const WorkbookSheet* CWorkbook::FindSheet(const std::string& name) const {
  return const_cast<CWorkbook*>(this)->FindSheet(name);
}

std::string GdiLiveObjectReport() {
  const GdiObjectCounts c = GdiLiveObjectCounts();
  return "DC " + std::to_string(c.dcs) + ", Pen " + std::to_string(c.pens) + ", Brush " +
         std::to_string(c.brushes) + ", Font " + std::to_string(c.fonts) + ", Bitmap " +
         std::to_string(c.bitmaps) + ", Region " + std::to_string(c.regions) + ", Palette " +
         std::to_string(c.palettes);
}

void CGLOffscreen::SetDisabled(bool disabled) { disabled_ = disabled; }

void CInternetSession::SetTimeouts(long connectSeconds, long stallSeconds) {
  connectSeconds_ = connectSeconds > 0 ? connectSeconds : 30;
  stallSeconds_ = stallSeconds > 0 ? stallSeconds : 60;
}

void CInternetSession::SetCertificateAuthorityFile(const std::string& path) {
  std::lock_guard<std::mutex> hold(authorityLock_);
  authorityFile_ = path;
}
