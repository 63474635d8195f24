// Pixels of a surface given up to a scratch file and brought back.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "bitmaps/OVBitmap.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "render/DIBRenderSurface.h"

namespace {

constexpr unsigned kCannotSave = 7981;
constexpr unsigned kCannotOpen = 7982;
constexpr unsigned kCannotRead = 7983;

// Falls back to the temporary folder when no scratch path is set or no file could be made there.
std::string MakePixFile() {
  std::string path;
  if (!Globals.ScratchPath.empty()) path = PlatformCreateUniqueFile(Globals.ScratchPath, "pix");
  if (path.empty()) path = MakeTempFileName("pix");
  return path;
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove(path, ignored);
}

}  // namespace

// The lock is held through encryption and disk write, so a read-back on the surface's thread waits
// and never meets half-encrypted pixels.
bool WriteFlushTicket(CSurfaceFlushTicket& ticket, std::string* error) {
  std::lock_guard<std::mutex> hold(ticket.lock);
  if (ticket.state == CSurfaceFlushTicket::Cancelled) {
    RemoveFile(ticket.file);
    return false;
  }
  // A repeated call does no work: true after an earlier success, false after an earlier failure,
  // which is not retried.
  if (ticket.state != CSurfaceFlushTicket::Queued)
    return ticket.state == CSurfaceFlushTicket::Written;
  TraceMsg("FlushToDisk");
  std::FILE* file = ticket.file.empty() ? nullptr : std::fopen(ticket.file.c_str(), "wb");
  if (!file) {
    if (error) *error = FormatTemp(GetResString(kCannotOpen), std::strerror(errno));
    ticket.state = CSurfaceFlushTicket::Failed;
    return false;
  }
  TraceMsg("Encrypt begin");
  // Encrypts in place, without a second buffer; hence the failure path below has to decrypt again
  // before the pixels can be used.
  CryptPixelBuffer(ticket.pixels.data(), ticket.pixels.size(), kFlushScrambleLevel, true);
  TraceMsg("Encrypt end");
  TraceMsg("Starting flush writing...");
  const std::size_t written = std::fwrite(ticket.pixels.data(), 1, ticket.pixels.size(), file);
  // Taken before fclose, which may change errno.
  const int writeError = errno;
  // Closing writes out what is still buffered, so a full disk may show only here. The pixels are
  // dropped only when both the count and the close succeed.
  const bool closed = std::fclose(file) == 0;
  TraceMsg("Stop.");
  if (written != ticket.pixels.size() || !closed) {
    // The pixels stay in memory exactly as they were.
    CryptPixelBuffer(ticket.pixels.data(), ticket.pixels.size(), kFlushScrambleLevel, false);
    if (error) *error = FormatTemp(GetResString(kCannotSave), std::strerror(writeError));
    ticket.state = CSurfaceFlushTicket::Failed;
    return false;
  }
  ticket.pixels.clear();
  ticket.pixels.shrink_to_fit();
  ticket.state = CSurfaceFlushTicket::Written;
  return true;
}

std::shared_ptr<CSurfaceFlushTicket> CDIBRenderSurface::HandOverPixels() {
  if (!Globals.FlushBitmapsToDisk || !m_pBits || m_pMapping || m_CallerRows || m_pFlush)
    return nullptr;
  auto ticket = std::make_shared<CSurfaceFlushTicket>();
  // The copy has to come before ReleasePixels, which frees its source. m_pFlush is set after that,
  // and from then on EnsurePixels brings the pixels back.
  ticket->pixels.assign(m_pBits, m_pBits + m_BufferSize);
  ticket->file = MakePixFile();
  ReleasePixels();
  m_pFlush = ticket;
  return ticket;
}

int CDIBRenderSurface::ReadBackFlushedPixels() {
  if (!m_pFlush) return 0;
  // Emptying m_pFlush first keeps a pixel accessor used during Create from coming back here and
  // locking the same non-recursive mutex twice. The local pointer is declared before the lock
  // guard, so the mutex is released before the ticket can be destroyed.
  std::shared_ptr<CSurfaceFlushTicket> ticket = std::move(m_pFlush);
  std::lock_guard<std::mutex> hold(ticket->lock);
  // Create is given what the surface had; it resets the rectangles, which
  // are put back.
  const DWORD flags = m_Flags;
  const RECT surfaceRect = m_SurfaceRect;
  const RECT usedRect = m_UsedRect;
  const POINT band = m_BandOffset;
  const std::string name = m_Name;
  // The buffer is about to be overwritten, so filling it would be wasted work. The two added flags
  // must not stay on the surface, which is why m_Flags is restored next.
  const bool made = Create(m_Width, m_Height, flags | RS_NODEFAULTS | RS_NOCLEAR, name.c_str());
  m_Flags = flags;
  m_SurfaceRect = surfaceRect;
  m_UsedRect = usedRect;
  m_BandOffset = band;
  if (ticket->state == CSurfaceFlushTicket::Written) {
    CBusyScope busy;
    std::FILE* file = std::fopen(ticket->file.c_str(), "rb");
    std::size_t read = 0;
    if (made && file) {
      TraceMsg("Reading flushed pixels... %.2f MB", static_cast<double>(m_BufferSize) / 1048576.0);
      read = std::fread(m_pBits, 1, m_BufferSize, file);
      TraceMsg("Reading done");
    }
    // Saved for the message below, since closing and removing the file may change errno.
    const int readError = errno;
    if (file) std::fclose(file);
    RemoveFile(ticket->file);
    // Only a completely read buffer is decrypted; after a short read the surface keeps its new
    // buffer and the user gets a warning.
    if (made && read == m_BufferSize) {
      TraceMsg("Decrypt begin");
      CryptPixelBuffer(m_pBits, m_BufferSize, kFlushScrambleLevel, false);
      TraceMsg("Decrypt end");
    } else if (made) {
      TraceMsg("Failed to read all pixels!");
      AppMessageBox(FormatTemp(GetResString(kCannotRead), std::strerror(readError)), nullptr,
                    MB_ICONWARNING);
    }
  } else {
    // Still in memory (queued, or the write failed): the worker will find
    // the ticket cancelled.
    if (made)
      std::memcpy(m_pBits, ticket->pixels.data(), std::min(m_BufferSize, ticket->pixels.size()));
    RemoveFile(ticket->file);
  }
  // Set in both cases while the lock is still held: a worker that reaches the ticket later finds
  // it cancelled and writes nothing.
  ticket->state = CSurfaceFlushTicket::Cancelled;
  ticket->pixels.clear();
  ticket->pixels.shrink_to_fit();
  return 1;
}
