/*
 * Lists the printer-class interfaces and fills the slots whose interface belongs to the chosen
 * vendor. A slot number is the position in that list, so OpenDevice is valid for the result of the
 * latest Enumerate.
 */
#include "devices/UsbIF.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CUsbIF::CUsbIF() { BuildVendorText(); }

CUsbIF::~CUsbIF() = default;

void CUsbIF::SetVendor(const char* vendorId) {
  std::snprintf(vendorId_, sizeof vendorId_, "%.4s", vendorId ? vendorId : "");
  BuildVendorText();
}

void CUsbIF::BuildVendorText() { vendorText_ = std::string("vid_") + vendorId_; }

int CUsbIF::Enumerate() {
  // libusb gives the vendor as a number: the stored digits are read as one.
  char* end = nullptr;
  const unsigned long vendor = std::strtoul(vendorId_, &end, 16);
  // An empty or non-hexadecimal id matches nothing, though the interfaces are still counted.
  const bool valid = *vendorId_ && *end == '\0';
  const auto found = ListUsbInterfaces(true, kSlots);
  // Every slot is cleared first, so that a device since unplugged leaves no path behind.
  for (int i = 0; i < kSlots; ++i) {
    paths_[i].clear();
    vendorIds_[i][0] = '\0';
    portNumbers_[i] = 0;
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Skipped interfaces leave gaps: if only the third is the vendor's, slot 2 is filled and the
    // count is still 3.
    if (!valid || found[i].vendorId != vendor) continue;
    paths_[i] = found[i].path;
    std::snprintf(vendorIds_[i], sizeof vendorIds_[i], "%04x", found[i].vendorId);
    portNumbers_[i] = found[i].portNumber;
  }
  interfaceCount_ = static_cast<int>(found.size());
  return interfaceCount_;
}

std::unique_ptr<UsbChannel> CUsbIF::OpenDevice(int index, std::string& error) const {
  // A slot holds a path only when its interface is the vendor's.
  if (index < 0 || index >= kSlots || paths_[index].empty() || vendorIds_[index][0] == '\0')
    return nullptr;
  auto channel = std::make_unique<UsbChannel>();
  if (!channel->Open(paths_[index], false, error)) return nullptr;
  return channel;
}
