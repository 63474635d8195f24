#include "platform/system/ScannerSession.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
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

// The open failure names the groups a user needs to reach a device.
std::string OpenFailureText(SANE_Status status) {
  return "The scanner could not be opened (" + StatusText(status) +
         "). Using a scanner needs the user in the \"scanner\" group.";
}

// The index of the option of that name, or -1.
int FindOption(SANE_Handle handle, const char* name) {
  for (int i = 1;; ++i) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
    if (!d) return -1;
    if (d->name && std::strcmp(d->name, name) == 0) return SANE_OPTION_IS_ACTIVE(d->cap) ? i : -1;
  }
}

std::string GetStringOption(SANE_Handle handle, const char* name) {
  const int i = FindOption(handle, name);
  if (i < 0) return {};
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
  if (d->type != SANE_TYPE_STRING || d->size <= 0) return {};
  std::vector<char> value(static_cast<std::size_t>(d->size) + 1, '\0');
  if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
      SANE_STATUS_GOOD)
    return {};
  return value.data();
}

std::vector<std::string> StringChoices(SANE_Handle handle, const char* name) {
  std::vector<std::string> out;
  const int i = FindOption(handle, name);
  if (i < 0) return out;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
  if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return out;
  for (const SANE_String_Const* c = d->constraint.string_list; c && *c; ++c) out.emplace_back(*c);
  return out;
}

// A number option (integer or fixed point) read as a double; false when
// the device has none.
bool GetNumberOption(SANE_Handle handle, const char* name, double& out) {
  const int i = FindOption(handle, name);
  if (i < 0) return false;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
  if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word))
    return false;
  SANE_Word word = 0;
  if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, &word, nullptr) != SANE_STATUS_GOOD)
    return false;
  out = d->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
  return true;
}

double NumberOf(const SANE_Option_Descriptor* d, SANE_Word word) {
  return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
}

// The range's upper end of a number option, 0 without one.
double NumberMaximum(SANE_Handle handle, const char* name) {
  const int i = FindOption(handle, name);
  if (i < 0) return 0;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
  if (d->constraint_type == SANE_CONSTRAINT_RANGE) return NumberOf(d, d->constraint.range->max);
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
    double best = 0;
    for (int k = 1; k <= d->constraint.word_list[0]; ++k)
      best = std::max(best, NumberOf(d, d->constraint.word_list[k]));
    return best;
  }
  return 0;
}

// The resolutions offered: a device's list as it stands, the usual steps
// within a range.
std::vector<int> ResolutionChoices(SANE_Handle handle) {
  std::vector<int> out;
  const int i = FindOption(handle, SANE_NAME_SCAN_RESOLUTION);
  if (i < 0) return out;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
  if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
    for (int k = 1; k <= d->constraint.word_list[0]; ++k)
      out.push_back(static_cast<int>(NumberOf(d, d->constraint.word_list[k]) + 0.5));
  } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
    const double low = NumberOf(d, d->constraint.range->min);
    const double high = NumberOf(d, d->constraint.range->max);
    for (int dpi : {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400})
      if (dpi >= low && dpi <= high) out.push_back(dpi);
  }
  return out;
}

void SetStringOption(SANE_Handle handle, const char* name, const std::string& value) {
  const int i = FindOption(handle, name);
  if (i < 0 || value.empty()) return;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
  if (d->type != SANE_TYPE_STRING || d->size <= 0) return;
  std::vector<char> buffer(static_cast<std::size_t>(d->size), '\0');
  std::memcpy(buffer.data(), value.c_str(), std::min(value.size(), buffer.size() - 1));
  sane_control_option(handle, i, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
}

void SetNumberOption(SANE_Handle handle, const char* name, double value) {
  const int i = FindOption(handle, name);
  if (i < 0) return;
  const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
  if ((d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word))
    return;
  SANE_Word word = d->type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(value);
  sane_control_option(handle, i, SANE_ACTION_SET_VALUE, &word, nullptr);
}

// The source first: it can change which modes and areas the device has.
void ApplySettings(SANE_Handle handle, const ScanSettings& s) {
  SetStringOption(handle, SANE_NAME_SCAN_SOURCE, s.source);
  SetStringOption(handle, SANE_NAME_SCAN_MODE, s.mode);
  if (s.resolution > 0) SetNumberOption(handle, SANE_NAME_SCAN_RESOLUTION, s.resolution);
  if (s.right > s.left && s.bottom > s.top) {
    SetNumberOption(handle, SANE_NAME_SCAN_TL_X, s.left);
    SetNumberOption(handle, SANE_NAME_SCAN_TL_Y, s.top);
    SetNumberOption(handle, SANE_NAME_SCAN_BR_X, s.right);
    SetNumberOption(handle, SANE_NAME_SCAN_BR_Y, s.bottom);
  }
}

// The ids of the process's threads now, in order.
std::vector<long> ThreadIds() {
  std::vector<long> ids;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec))
    ids.push_back(std::strtol(entry.path().filename().c_str(), nullptr, 10));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Waits, two seconds at most, until the threads started since those ids
// were taken have ended.
void AwaitNewThreadsEnded(const std::vector<long>& before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    const std::vector<long> now = ThreadIds();
    if (std::includes(before.begin(), before.end(), now.begin(), now.end()) ||
        std::chrono::steady_clock::now() >= deadline)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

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

bool ScannerSession::IsFeederSource(const std::string& source) {
  std::string lower(source);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("adf") != std::string::npos || lower.find("feeder") != std::string::npos;
}

bool ScannerSession::ReadChoices(ScanChoices& out) {
  out = ScanChoices{};
  if (!open_) return false;
  if (selected_.empty() && !SelectSource("")) return false;
  DeviceHandle device;
  const SANE_Status status = sane_open(selected_.c_str(), &device.handle);
  if (status != SANE_STATUS_GOOD) {
    device.handle = nullptr;
    error_ = OpenFailureText(status);
    return false;
  }
  ApplySettings(device.handle, settings_);
  out.sources = StringChoices(device.handle, SANE_NAME_SCAN_SOURCE);
  out.modes = StringChoices(device.handle, SANE_NAME_SCAN_MODE);
  out.resolutions = ResolutionChoices(device.handle);
  out.maxWidth = NumberMaximum(device.handle, SANE_NAME_SCAN_BR_X);
  out.maxHeight = NumberMaximum(device.handle, SANE_NAME_SCAN_BR_Y);
  ScanSettings& now = out.current;
  now.source = GetStringOption(device.handle, SANE_NAME_SCAN_SOURCE);
  now.mode = GetStringOption(device.handle, SANE_NAME_SCAN_MODE);
  double value = 0;
  if (GetNumberOption(device.handle, SANE_NAME_SCAN_RESOLUTION, value))
    now.resolution = static_cast<int>(value + 0.5);
  GetNumberOption(device.handle, SANE_NAME_SCAN_TL_X, now.left);
  GetNumberOption(device.handle, SANE_NAME_SCAN_TL_Y, now.top);
  GetNumberOption(device.handle, SANE_NAME_SCAN_BR_X, now.right);
  GetNumberOption(device.handle, SANE_NAME_SCAN_BR_Y, now.bottom);
  error_.clear();
  return true;
}

int ScannerSession::AcquirePages(bool singlePage,
                                 const std::function<void(const ImageBitmap&)>& onPage,
                                 const std::function<bool(int percent)>& progress) {
  cancelled_ = false;
  if (!open_) return 0;
  if (selected_.empty() && !SelectSource("")) return 0;
  DeviceHandle device;
  SANE_Status status = sane_open(selected_.c_str(), &device.handle);
  if (status != SANE_STATUS_GOOD) {
    device.handle = nullptr;
    error_ = OpenFailureText(status);
    return 0;
  }
  ApplySettings(device.handle, settings_);
  const bool feeder =
      !singlePage && IsFeederSource(GetStringOption(device.handle, SANE_NAME_SCAN_SOURCE));
  int pages = 0;
  std::vector<unsigned char> buffer(64 * 1024);
  for (;;) {
    const std::vector<long> threadsBefore = ThreadIds();
    status = sane_start(device.handle);
    // A feeder that runs out of paper after a page has finished its work.
    if (status == SANE_STATUS_NO_DOCS && pages > 0) break;
    SANE_Parameters p{};
    if (status == SANE_STATUS_GOOD) status = sane_get_parameters(device.handle, &p);
    if (status != SANE_STATUS_GOOD) {
      error_ = StatusText(status);
      return pages;
    }
    const bool colour = p.format == SANE_FRAME_RGB;
    if ((p.format != SANE_FRAME_RGB && p.format != SANE_FRAME_GRAY) ||
        (p.depth != 1 && p.depth != 8) || (colour && p.depth != 8) || p.pixels_per_line <= 0 ||
        p.bytes_per_line <= 0) {
      error_ = "The scanner delivers an image format that cannot be read.";
      return pages;
    }
    // The page as rows of bytes; a hand scanner may not know its height.
    const double expected = p.lines > 0 ? static_cast<double>(p.lines) * p.bytes_per_line : 0;
    std::vector<unsigned char> data;
    // SANE's backends that read a page through a thread of their own (the
    // test backend among them) end that thread by asynchronous cancellation,
    // both when a scan is cancelled and once the page's last byte is read.
    // Stopped so, the thread can be inside the C library holding one of its
    // locks (the locale's, the allocator's), and the process then hangs, in
    // a later scan or at its exit. So a cancel lets the device end the page
    // it is on, whose rest is read and dropped (cancelled mid-page, the
    // thread is woken in its write by the closed pipe and words the error
    // under the locale's lock), and the page's last byte is read only once
    // the threads the scan started have ended by themselves.
    const std::size_t pageBytes = static_cast<std::size_t>(expected);
    std::size_t readBytes = 0;
    bool stopping = false;
    for (;;) {
      std::size_t ask = buffer.size();
      if (readBytes < pageBytes) {
        const std::size_t left = pageBytes - readBytes;
        if (left == 1) AwaitNewThreadsEnded(threadsBefore);
        ask = std::min(ask, left > 1 ? left - 1 : left);
      }
      SANE_Int length = 0;
      status = sane_read(device.handle, buffer.data(), static_cast<SANE_Int>(ask), &length);
      if (status == SANE_STATUS_EOF) break;
      if (status != SANE_STATUS_GOOD) {
        if (stopping) break;
        error_ = StatusText(status);
        return pages;
      }
      readBytes += static_cast<std::size_t>(length);
      if (stopping) continue;
      data.insert(data.end(), buffer.begin(), buffer.begin() + length);
      const int percent =
          expected > 0 ? static_cast<int>(std::min(100.0, 100.0 * data.size() / expected)) : 0;
      if (progress && !progress(percent)) stopping = true;
    }
    if (stopping) {
      cancelled_ = true;
      error_.clear();
      return pages;
    }
    const int width = p.pixels_per_line;
    const int height = static_cast<int>(data.size() / static_cast<std::size_t>(p.bytes_per_line));
    ImageBitmap page;
    if (height <= 0 || !page.Allocate(width, height, colour ? 24 : 8)) {
      error_ = "The scanner delivered no image.";
      return pages;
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
        page.SetPixel(x, y, 0xFF000000u | (r << 16) | (g << 8) | b);
      }
    }
    ++pages;
    if (onPage) onPage(page);
    if (!feeder) break;
  }
  error_.clear();
  return pages;
}
