#include "bitmaps/LeadBitmap.h"

#include <vector>

#include "bitmaps/OVBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/gdi/images/TiffFile.h"

CLeadBitmap::CLeadBitmap() {
  pixels_.SetStatusCallback([this](int percent) { return StatusCallBack(percent); });
}

CLeadBitmap::~CLeadBitmap() {
  delete m_pSurface;
  delete m_pBackupSurface;
  delete m_pPreviewSurface;
}

namespace {
void (*g_statusHook)(int percent) = nullptr;
}  // namespace

void SetBitmapStatusHook(void (*hook)(int percent)) { g_statusHook = hook; }

int CLeadBitmap::StatusCallBack(int percent) {
  if (g_statusHook) g_statusHook(percent);
  return 1;
}

int CLeadBitmap::Create(int width, int height, int bitsPerPixel, bool cleared) {
  Modified = true;
  return pixels_.Allocate(width, height, bitsPerPixel, cleared) ? LEAD_SUCCESS
                                                                : LEAD_ERROR_NO_MEMORY;
}

// Only virtual operations of the surfaces are called here, so that every
// user of a bitmap links without the surfaces' code.
namespace {

void Replace(COVBitmap*& slot, COVBitmap* surface) {
  if (slot == surface) return;
  delete slot;
  slot = surface;
}

}  // namespace

void CLeadBitmap::SetSurface(COVBitmap* surface) { Replace(m_pSurface, surface); }
void CLeadBitmap::SetBackupSurface(COVBitmap* surface) { Replace(m_pBackupSurface, surface); }
void CLeadBitmap::SetPreviewSurface(COVBitmap* surface) { Replace(m_pPreviewSurface, surface); }

COVBitmap* CLeadBitmap::GetActiveSurface() const {
  if (m_pPreviewSurface) return m_pPreviewSurface;
  return m_pBackupSurface ? m_pBackupSurface : m_pSurface;
}

COVBitmap* CLeadBitmap::GetEditSurface() const {
  return m_pBackupSurface ? m_pBackupSurface : m_pSurface;
}

bool CLeadBitmap::IsAllocated() const {
  return m_pSurface ? m_pSurface->IsAllocated() : pixels_.IsAllocated();
}

int CLeadBitmap::GetWidth() const { return m_pSurface ? m_pSurface->GetWidth() : pixels_.Width(); }

int CLeadBitmap::GetHeight() const {
  return m_pSurface ? m_pSurface->GetHeight() : pixels_.Height();
}

int CLeadBitmap::GetBitsPerPixel() const {
  return m_pSurface ? m_pSurface->GetImageBitsPerPixel() : pixels_.BitsPerPixel();
}

int CLeadBitmap::GetBytesPerLine() const {
  return m_pSurface ? m_pSurface->GetWidth() * 4 : pixels_.GetBytesPerLine();
}

int CLeadBitmap::GetStorageBitsPerPixel() const { return m_pSurface ? 32 : pixels_.BitsPerPixel(); }

bool CLeadBitmap::HasContent() const {
  const int width = GetWidth();
  const int height = GetHeight();
  return width > 0 && height > 0 && !(width == 1 && height == 1);
}

void CLeadBitmap::MakeSurfaceOpaque() {
  if (m_pSurface) m_pSurface->SetOpaque(nullptr);
}

int CLeadBitmap::CopyFrom(const CLeadBitmap& source) {
  if (&source == this) return LEAD_SUCCESS;
  const int result = CopyLibraryData(source);
  // Every role follows the source, also an empty one: a surface left over
  // here would make the copy report its own size.
  SetSurface(source.m_pSurface ? source.m_pSurface->Clone() : nullptr);
  SetBackupSurface(source.m_pBackupSurface ? source.m_pBackupSurface->Clone() : nullptr);
  SetPreviewSurface(source.m_pPreviewSurface ? source.m_pPreviewSurface->Clone() : nullptr);
  return result;
}

int CLeadBitmap::CopyLibraryData(const CLeadBitmap& source) {
  if (&source == this) return LEAD_SUCCESS;
  Modified = true;
  return pixels_.Copy(source.pixels_);
}

int CLeadBitmap::Free() {
  DeleteSurface();
  DeleteBackupSurface();
  DeletePreviewSurface();
  return FreeImageData();
}

int CLeadBitmap::FreeImageData() {
  pixels_.Free();
  Modified = true;
  return LEAD_SUCCESS;
}

int CLeadBitmap::Create(int width, int height, int bitsPerPixel, int colorOrder,
                        int viewPerspective, int memoryType, unsigned char* data,
                        std::size_t size) {
  Modified = true;
  return pixels_.Create(width, height, bitsPerPixel, colorOrder, viewPerspective, memoryType, data,
                        size);
}

int CLeadBitmap::PutRow(int row, const unsigned char* buffer, std::size_t bytes) {
  Modified = true;
  return pixels_.PutRow(row, buffer, bytes);
}

int CLeadBitmap::SetViewPerspective(int viewPerspective) {
  pixels_.SetViewPerspective(viewPerspective);
  return LEAD_SUCCESS;
}

int CLeadBitmap::ColorRes(int bitsPerPixel) {
  Modified = true;
  return pixels_.ColorRes(bitsPerPixel);
}

int CLeadBitmap::ResetAlpha() {
  if (!pixels_.IsAllocated()) return LEAD_ERROR_NO_BITMAP;
  ImageBitmap opaque;
  if (!opaque.Allocate(pixels_.Width(), pixels_.Height(), 8)) return LEAD_ERROR_NO_MEMORY;
  // Every alpha 255, a row at a time.
  const std::vector<unsigned char> row(static_cast<std::size_t>(opaque.GetBytesPerLine()), 255);
  for (int y = 0; y < opaque.Height(); ++y) opaque.PutRow(y, row.data(), row.size());
  return Changed(pixels_.SetAlpha(opaque));
}

int CLeadBitmap::Rotate(int hundredths, int flags, int fillColor) {
  Modified = true;
  return pixels_.Rotate(hundredths, flags, fillColor) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::Shear(int hundredths, bool horizontal, int fillColor) {
  Modified = true;
  return pixels_.Shear(hundredths, horizontal, fillColor) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::ChangeBitsPerPixel(int bitsPerPixel) {
  Modified = true;
  return pixels_.ConvertDepth(bitsPerPixel) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

int CLeadBitmap::SaveFile(const std::string& path, int format, int quality, std::string* error) {
  return SaveImageBitmapFile(pixels_, path, format, quality, error) ? LEAD_SUCCESS
                                                                    : LEAD_ERROR_FILE_FORMAT;
}

int CLeadBitmap::LoadMemory(const std::string& bytes, std::string* error) {
  if (!LoadImageBitmapBytes(bytes, pixels_, error)) return LEAD_ERROR_FILE_FORMAT;
  Modified = true;
  return LEAD_SUCCESS;
}
