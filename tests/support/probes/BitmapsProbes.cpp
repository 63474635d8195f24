// Functions of the bitmaps code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/OVBitmapInternals.h"
#include "bitmaps/SurfaceFlusher.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/TransCompositor.h"
#include "bitmaps/blends/TransCompositorInternals.h"
#include "bitmaps/colormanagement/BitmapCM.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/colormanagement/ColorManagementInternals.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "bitmaps/palettes/LoadedPalettes.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "bitmaps/palettes/PaletteFilesInternals.h"
#include "graphics/Graphic.h"
#include "platform/gdi/images/TiffFile.h"

// The count is read under lock_, the mutex that WaitUntilIdle also waits with, and returned as a
// copy that may be out of date once the lock is gone.
int CSurfaceFlusher::GetDroppedCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return dropped_;
}

int CSurfaceFlusher::GetWrittenCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return written_;
}

// Blocks until the queue is empty and no item is in work. An empty queue alone is not enough,
// since the last item may still be busy. Without a joinable worker the wait ends at once, because
// nobody would be left to empty the queue.
void CSurfaceFlusher::WaitUntilIdle() {
  std::unique_lock<std::mutex> hold(lock_);
  idle_.wait(hold, [this] { return (queue_.empty() && !busy_) || !worker_.joinable(); });
}

std::size_t CTiledImage::GetModImageCount(bool fullsize) const {
  return (fullsize ? fullsizeMods_ : workingMods_).size();
}

CLeadBitmap* CTiledImage::GetWorkingImage() const { return working_.get(); }

long long CBitmapCM::BuildProgressCount() { return progressSteps_.load(); }

void CImageFillLibrary::SetRescanHook(std::function<void(const std::string&)> hook) {
  RescanHook() = std::move(hook);
}

void SetColorTableTranslator(ColorTableTranslator translator) {
  color_management_internals::g_tableTranslator = translator;
}

bool WasSaveInterrupted() { return ov_bitmap_internals::g_saveInterrupted; }

void ClearSaveInterrupted() { ov_bitmap_internals::g_saveInterrupted = false; }

// The table has to be filled before it is read, and both operands pass through ClampByte before
// they serve as indexes.
int ProductOf(int j, int k) {
  trans_compositor_internals::FillProductTable();
  return trans_compositor_internals::g_product[trans_compositor_internals::ClampByte(j)]
                                              [trans_compositor_internals::ClampByte(k)];
}

// Returns the new count, or 0 when the pool has no lease for the bitmap. A lease with count 1
// gives 2. Share relies on 0 to tell that nothing was taken.
int CBitmapPool::AddRef(const CLeadBitmap* bitmap) {
  const int i = IndexOf(bitmap);
  if (i < 0) return 0;
  Lease& lease = leases_[static_cast<std::size_t>(i)];
  ++lease.adds;
  return ++lease.count;
}

// A bitmap without a lease gives -1, which keeps it apart from a lease whose count is 0.
int CBitmapPool::GetRefCount(const CLeadBitmap* bitmap) const {
  const int i = IndexOf(bitmap);
  return i < 0 ? -1 : leases_[static_cast<std::size_t>(i)].count;
}

int CBitmapPool::TotalRefCount() const {
  int sum = 0;
  for (const Lease& lease : leases_) sum += lease.count;
  return sum;
}

// A null file name becomes an empty one and a null folder the current folder. The blend turns into
// an image fill even when IsTile32Bit says no; just Found records that answer.
void CBlender::SetTileImage(const char* fileName, const char* folder) {
  const std::string name = fileName ? fileName : "";
  const std::string where = folder ? folder : ".";
  SetTilePath(name, where);
  m_Tiling.Found = IsTile32Bit(name, where) ? 1 : 0;
  Kind = BLEND_KIND_IMAGE_FILL;
  if (Owner) Owner->Flags5 |= PF5_IMAGE_FILL;
  // The owner's rendering of the fill is the record's cache.
  DeleteCache(nullptr);
}

// Gives a second record its own hold on a bitmap: the same pointer with one more reference when
// the pool leases it, otherwise a pooled copy. Null comes back for a null bitmap, for one the pool
// made but no longer leases, and when the copy fails.
CLeadBitmap* CBlender::Share(CLeadBitmap* bitmap) {
  if (!bitmap) return nullptr;
  CBitmapPool& pool = CBitmapPool::Get();
  if (pool.AddRef(bitmap) > 0) return bitmap;
  if (pool.Made(bitmap)) return nullptr;  // already given back by its holders
  // A plain bitmap has one owner: the other record gets a pool copy.
  CLeadBitmap* copy = pool.NewBitmap();
  // A copy that reports success but has no pixels counts as failed too, and its lease goes back to
  // the pool.
  if (copy->CopyFrom(*bitmap) != LEAD_SUCCESS || !copy->IsAllocated()) {
    pool.Release(copy);
    return nullptr;
  }
  return copy;
}

// Assignment takes shares of the other record's three bitmaps, gives back its own three, then
// copies the settings and pointers. A share that fails leaves a null pointer here, and the
// assignment still completes.
CBlender& CBlender::operator=(const CBlender& other) {
  if (&other == this) return *this;
  // Kept just for the comparison at the end and not dereferenced, as the bitmap may be gone after
  // GiveBack. If both records held the same bitmap and this one was clean, it stays clean; another
  // bitmap marks it dirty.
  const CLeadBitmap* before = Bitmap;
  const LONG dirty = m_bStateBitmapDirty;
  // Take the shares first, so that a bitmap both records hold is never
  // released to 0 in between.
  CLeadBitmap* bitmap = Share(other.Bitmap);
  CLeadBitmap* feather = Share(other.m_pFeatherBitmap);
  CLeadBitmap* mask = Share(other.m_InvAlpha.Mask);
  GiveBack(Bitmap);
  GiveBack(m_pFeatherBitmap);
  GiveBack(m_InvAlpha.Mask);
  CopySettings(other);
  Owner = other.Owner;
  m_pEditor = other.m_pEditor;
  Bitmap = bitmap;
  m_pFeatherBitmap = feather;
  // This copies the other record's mask pointer as well, so the share taken above must replace it
  // at once, or two records would give back one reference. Without a mask the inverse alpha cannot
  // stay valid.
  m_InvAlpha = other.m_InvAlpha;
  m_InvAlpha.Mask = mask;
  if (!mask) m_InvAlpha.Valid = 0;
  m_pImageList = other.m_pImageList;
  // With another bitmap the active store's companion file holds other
  // pixels; the same bitmap tracks its own changes.
  m_bStateBitmapDirty = Bitmap != before || dirty ? 1 : 0;
  return *this;
}

int CLeadBitmap::SaveTiff(const std::string& path, std::string* error) {
  return SaveTiffFile(pixels_, path, error) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
}

// The bitmap is marked modified just after a successful load.
int CLeadBitmap::LoadTiff(const std::string& path, std::string* error) {
  // A missing, damaged or oversized file is a file-format failure; the
  // error text says which.
  if (!LoadTiffFile(path, pixels_, error)) return LEAD_ERROR_FILE_FORMAT;
  Modified = true;
  return LEAD_SUCCESS;
}

void CLoadedPalettes::Clear() { palettes_.clear(); }

void CPaletteCollection::Clear() {
  palettes_.clear();
  missing_.clear();
  loader_ = nullptr;
}

// Writes one line of fixed width per colour, kVinylTextEnd characters and a line end. The name is
// cut or padded to kVinylSeparatorChars so that the numbers start in the same column.
std::string FormatVinylColors(const std::vector<CColor6>& colors) {
  std::string bytes;
  for (const CColor6& c : colors) {
    std::string name = palette_files_internals::FieldText(c.name, sizeof c.name);
    name.resize(palette_files_internals::kVinylSeparatorChars, ' ');
    // COLORREF holds red in the low byte, so the numbers come out in the order red, green, blue.
    // The value 0x00FF8000 gives "  0 128 255".
    const COLORREF rgb = c.ToCOLORREF();
    std::string numbers = palette_files_internals::Printf(
        "%3u %3u %3u", static_cast<unsigned>(rgb & 0xFF), static_cast<unsigned>(rgb >> 8 & 0xFF),
        static_cast<unsigned>(rgb >> 16 & 0xFF));
    numbers.resize(
        palette_files_internals::kVinylTextEnd - palette_files_internals::kVinylSeparatorChars,
        ' ');
    bytes += name + numbers + "\r\n";
  }
  return bytes;
}
