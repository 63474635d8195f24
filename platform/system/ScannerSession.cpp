#include "platform/system/ScannerSession.h"

#include <sane/sane.h>

#include <cstdio>
#include <vector>

#include "platform/gdi/images/ImageBitmap.h"

namespace {

// Closes the device on every way out of an acquisition.
struct DeviceHandle {
  SANE_Handle handle = nullptr;
  ~DeviceHandle() {
    if (!handle) return;
    sane_cancel(handle);
    sane_close(handle);
  }
};

std::string StatusText(SANE_Status status) { return sane_strstatus(status); }

}  // namespace

ScannerSession::ScannerSession(const ScannerIdentity& identity) : identity_(identity) {
  SANE_Int version = 0;
  const SANE_Status status = sane_init(&version, nullptr);
  open_ = status == SANE_STATUS_GOOD;
  if (!open_) error_ = StatusText(status);
}

ScannerSession::~ScannerSession() {
  if (open_) sane_exit();
}

std::vector<std::string> ScannerSession::ListSources() {
  std::vector<std::string> out;
  if (!open_) return out;
  const SANE_Device** devices = nullptr;
  const SANE_Status status = sane_get_devices(&devices, SANE_TRUE);
  if (status != SANE_STATUS_GOOD) {
    error_ = StatusText(status);
    return out;
  }
  for (int i = 0; devices && devices[i]; ++i) out.emplace_back(devices[i]->name);
  return out;
}

bool ScannerSession::SelectSource(const std::string& name) {
  const std::vector<std::string> sources = ListSources();
  for (const std::string& source : sources) {
    if (!name.empty() && source != name) continue;
    selected_ = source;
    error_.clear();
    return true;
  }
  error_ =
      sources.empty() ? "No scanner was found." : "The scanner \"" + name + "\" was not found.";
  return false;
}

bool ScannerSession::AcquirePage(ImageBitmap& out) {
  out.Free();
  if (!open_) return false;
  if (selected_.empty() && !SelectSource("")) return false;
  DeviceHandle device;
  SANE_Status status = sane_open(selected_.c_str(), &device.handle);
  if (status != SANE_STATUS_GOOD) {
    device.handle = nullptr;
    error_ = StatusText(status);
    return false;
  }
  status = sane_start(device.handle);
  SANE_Parameters p{};
  if (status == SANE_STATUS_GOOD) status = sane_get_parameters(device.handle, &p);
  if (status != SANE_STATUS_GOOD) {
    error_ = StatusText(status);
    return false;
  }
  const bool colour = p.format == SANE_FRAME_RGB;
  if ((p.format != SANE_FRAME_RGB && p.format != SANE_FRAME_GRAY) ||
      (p.depth != 1 && p.depth != 8) || (colour && p.depth != 8) || p.pixels_per_line <= 0 ||
      p.bytes_per_line <= 0) {
    error_ = "The scanner delivers an image format that cannot be read.";
    return false;
  }
  // The page as rows of bytes; a hand scanner may not know its height.
  std::vector<unsigned char> data;
  std::vector<unsigned char> buffer(64 * 1024);
  for (;;) {
    SANE_Int length = 0;
    status = sane_read(device.handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
    if (status == SANE_STATUS_EOF) break;
    if (status != SANE_STATUS_GOOD) {
      error_ = StatusText(status);
      return false;
    }
    data.insert(data.end(), buffer.begin(), buffer.begin() + length);
  }
  const int width = p.pixels_per_line;
  const int height = static_cast<int>(data.size() / static_cast<std::size_t>(p.bytes_per_line));
  if (height <= 0 || !out.Allocate(width, height, colour ? 24 : 8)) {
    error_ = "The scanner delivered no image.";
    return false;
  }
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data.data() + static_cast<std::size_t>(y) * p.bytes_per_line;
    for (int x = 0; x < width; ++x) {
      unsigned r, g, b;
      if (colour) {
        r = row[3 * x], g = row[3 * x + 1], b = row[3 * x + 2];
      } else if (p.depth == 8) {
        r = g = b = row[x];
      } else {
        // Line art: a set bit is black.
        r = g = b = (row[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
      }
      out.SetPixel(x, y, 0xFF000000u | (r << 16) | (g << 8) | b);
    }
  }
  error_.clear();
  return true;
}
