/*
 * Reads the vendor id as a hexadecimal number and opens the first listed interface that carries
 * it, keeping the channel only if the open succeeds.
 */
#include "devices/USBRawDevice.h"

#include <cstdlib>

namespace {
// Enough for every interface of a fully used bus.
constexpr std::size_t kMostInterfaces = 1024;
}  // namespace

bool CUSBRawDevice::Open(const char* vendorId, std::string& error) {
  channel_.reset();
  path_.clear();
  char* end = nullptr;
  const unsigned long vendor = std::strtoul(vendorId, &end, 16);
  // Empty text or a leftover character is refused, with error untouched: "0a5x" stops at the x.
  if (!*vendorId || *end != '\0') return false;
  for (const auto& info : ListUsbInterfaces(false, kMostInterfaces)) {
    if (info.vendorId != vendor) continue;
    path_ = info.path;
    break;
  }
  if (path_.empty()) return false;
  auto channel = std::make_unique<UsbChannel>();
  if (!channel->Open(path_, true, error)) return false;
  channel_ = std::move(channel);
  return true;
}
