/*
 * Lists USB interfaces and carries bytes to and from one of them by either of two routes. The path
 * ties the two halves together: ListUsbInterfaces gives a usblp device file where there is one,
 * else a "usb:" text with bus, address and interface, and UsbChannel::Open picks the route from
 * its first character. An open channel holds either a file descriptor or a claimed libusb handle,
 * and Write and Read branch on which it is. Both halves share one libusb context. A channel does
 * no locking of its own.
 */
#include "platform/system/UsbDevices.h"

#include <libusb-1.0/libusb.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

namespace {

constexpr const char* kAccessHint = " (USB devices need the user in the \"lp\" group)";
// Bounds a single libusb bulk transfer in Write; the device file route does not use it.
constexpr int kWriteTimeoutMs = 10000;

// An empty function means that the real devices are listed.
std::function<std::vector<UsbInterfaceInfo>()>& TestList() {
  static std::function<std::vector<UsbInterfaceInfo>()> list;
  return list;
}

// One libusb context for the run, made on first use.
libusb_context* Context() {
  static libusb_context* context = nullptr;
  static std::once_flag once;
  // call_once makes simultaneous first calls wait for one initialization. A failure is final for
  // the run: the context stays null and later calls do not try again.
  std::call_once(once, [] {
    if (libusb_init(&context) != 0) context = nullptr;
  });
  return context;
}

// The kernel's name of an interface in sysfs: "BUS-PORT.PORT:CONFIG.INTERFACE".
std::string SysfsName(libusb_device* device, int config, int interfaceNumber) {
  // For bus 1, ports 2 and 4, configuration 1 and interface 0 the result is "1-2.4:1.0". Without
  // port numbers the name is empty, and the caller then falls back to the "usb:" form.
  std::uint8_t ports[8];
  const int count = libusb_get_port_numbers(device, ports, sizeof ports);
  if (count <= 0) return {};
  std::string name = std::to_string(libusb_get_bus_number(device)) + "-";
  for (int i = 0; i < count; ++i) name += (i ? "." : "") + std::to_string(ports[i]);
  return name + ":" + std::to_string(config) + "." + std::to_string(interfaceNumber);
}

// The usblp device file of an interface, empty when usblp does not hold it.
std::string UsblpPath(const std::string& sysfsName) {
  if (sysfsName.empty()) return {};
  std::error_code ec;
  const std::filesystem::path dir = "/sys/bus/usb/devices/" + sysfsName + "/usbmisc";
  // With the error code a missing folder gives an empty range instead of an exception, which is
  // the usual case for an interface without such a driver. An entry "lp0" gives "/dev/usb/lp0".
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("lp", 0) == 0) return "/dev/usb/" + name;
  }
  return {};
}

std::string UsbErrorText(int code) {
  std::string text = libusb_strerror(static_cast<libusb_error>(code));
  if (code == LIBUSB_ERROR_ACCESS) text += kAccessHint;
  return text;
}

}  // namespace

void SetUsbInterfaceListForTest(std::function<std::vector<UsbInterfaceInfo>()> list) {
  TestList() = std::move(list);
}

std::vector<UsbInterfaceInfo> ListUsbInterfaces(bool printerClassOnly, std::size_t maxCount) {
  std::vector<UsbInterfaceInfo> found;
  // The installed list replaces the devices but passes through the same class filter and limit.
  if (TestList()) {
    for (auto& info : TestList()())
      if ((!printerClassOnly || info.printerClass) && found.size() < maxCount) found.push_back(info);
    return found;
  }
  libusb_context* context = Context();
  if (!context) return found;
  libusb_device** devices = nullptr;
  const ssize_t count = libusb_get_device_list(context, &devices);
  // A negative count is an error: the loop does not run, and the list is not freed below.
  for (ssize_t d = 0; d < count && found.size() < maxCount; ++d) {
    libusb_device* device = devices[d];
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) != 0) continue;
    libusb_config_descriptor* config = nullptr;
    // A device without an active configuration has no interfaces to offer and is skipped.
    if (libusb_get_active_config_descriptor(device, &config) != 0 || !config) continue;
    for (int i = 0; i < config->bNumInterfaces && found.size() < maxCount; ++i) {
      if (config->interface[i].num_altsetting < 1) continue;
      // Only the first alternate setting is looked at, here and in Open, so both judge an
      // interface by the same descriptor.
      const libusb_interface_descriptor& alt = config->interface[i].altsetting[0];
      const bool printer = alt.bInterfaceClass == LIBUSB_CLASS_PRINTER;
      if (printerClassOnly && !printer) continue;
      UsbInterfaceInfo info;
      info.vendorId = descriptor.idVendor;
      info.productId = descriptor.idProduct;
      info.bus = libusb_get_bus_number(device);
      info.address = libusb_get_device_address(device);
      info.interfaceNumber = alt.bInterfaceNumber;
      info.portNumber = libusb_get_port_number(device);
      info.printerClass = printer;
      info.path = UsblpPath(SysfsName(device, config->bConfigurationValue, alt.bInterfaceNumber));
      if (info.path.empty()) {
        char text[32];
        // Open parses this form back. Bus 1, address 5, interface 0 give "usb:001:005:0". The
        // address may change when the device is plugged in again, so the path should not be kept
        // for later sessions.
        std::snprintf(text, sizeof text, "usb:%03u:%03u:%u", info.bus, info.address,
                      info.interfaceNumber);
        info.path = text;
      }
      found.push_back(info);
    }
    libusb_free_config_descriptor(config);
  }
  if (count >= 0) libusb_free_device_list(devices, 1);
  return found;
}

UsbChannel::~UsbChannel() { Close(); }

// At most one of the two is set, because Open closes the channel first and then follows a single
// route.
bool UsbChannel::IsOpen() const { return fd_ >= 0 || handle_ != nullptr; }

bool UsbChannel::Open(const std::string& path, bool writeOnly, std::string& error) {
  // Also zeroes both endpoints, which the search below relies on to take the first match. A failed
  // Open therefore leaves the channel closed, not on its former device.
  Close();
  if (!path.empty() && path[0] == '/') {
    fd_ = ::open(path.c_str(), (writeOnly ? O_WRONLY : O_RDWR) | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      // Saved at once, since the calls that build the message may change errno.
      const int code = errno;
      error = std::strerror(code);
      if (code == EACCES || code == EPERM) error += kAccessHint;
      return false;
    }
    return true;
  }
  unsigned bus = 0, address = 0, number = 0;
  if (std::sscanf(path.c_str(), "usb:%u:%u:%u", &bus, &address, &number) != 3) {
    error = "not a USB device path: " + path;
    return false;
  }
  libusb_context* context = Context();
  if (!context) {
    error = "USB is not available";
    return false;
  }
  libusb_device** devices = nullptr;
  const ssize_t count = libusb_get_device_list(context, &devices);
  libusb_device* device = nullptr;
  for (ssize_t d = 0; d < count; ++d)
    if (libusb_get_bus_number(devices[d]) == bus && libusb_get_device_address(devices[d]) == address)
      device = devices[d];
  // Stays as it is when no listed device matches, so that case ends in the common error branch.
  int rc = LIBUSB_ERROR_NO_DEVICE;
  libusb_device_handle* handle = nullptr;
  if (device) {
    rc = libusb_open(device, &handle);
    if (rc == 0) {
      libusb_config_descriptor* config = nullptr;
      if (libusb_get_active_config_descriptor(device, &config) == 0 && config) {
        for (int i = 0; i < config->bNumInterfaces; ++i) {
          if (config->interface[i].num_altsetting < 1) continue;
          const libusb_interface_descriptor& alt = config->interface[i].altsetting[0];
          if (alt.bInterfaceNumber != number) continue;
          for (int e = 0; e < alt.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& ep = alt.endpoint[e];
            // Only bulk endpoints count, and the first of each direction is kept. Zero can stand
            // for "none" because endpoint 0 is the control endpoint.
            if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) continue;
            if (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) {
              if (!inEndpoint_) inEndpoint_ = ep.bEndpointAddress;
            } else if (!outEndpoint_) {
              outEndpoint_ = ep.bEndpointAddress;
            }
          }
        }
        libusb_free_config_descriptor(config);
      }
      // Must come before the claim: libusb then detaches a kernel driver when claiming and
      // attaches it again on release.
      libusb_set_auto_detach_kernel_driver(handle, 1);
      // An interface without a bulk OUT endpoint is refused even if it could be read. After a
      // failure the handle is closed here, as Close knows only handle_, which is not set yet.
      rc = outEndpoint_ ? libusb_claim_interface(handle, static_cast<int>(number)) : LIBUSB_ERROR_NOT_FOUND;
      if (rc != 0) libusb_close(handle);
    }
  }
  // Drops the list's device references; an opened handle keeps its own.
  if (count >= 0) libusb_free_device_list(devices, 1);
  if (rc != 0) {
    // The search stored the endpoints before the claim was known to work.
    outEndpoint_ = inEndpoint_ = 0;
    error = UsbErrorText(rc);
    return false;
  }
  handle_ = handle;
  interface_ = static_cast<int>(number);
  // Makes Read refuse the channel, as a write-only device file would.
  if (writeOnly) inEndpoint_ = 0;
  return true;
}

// May be called repeatedly, as each part is reset to its closed value. The interface has to be
// released while the handle is still open.
void UsbChannel::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (handle_) {
    auto* handle = static_cast<libusb_device_handle*>(handle_);
    libusb_release_interface(handle, interface_);
    libusb_close(handle);
  }
  handle_ = nullptr;
  interface_ = -1;
  outEndpoint_ = inEndpoint_ = 0;
}

// Returns the number of bytes taken, or -1 when none were. If the device file takes 1000 of 4096
// bytes and then fails, the result is 1000, so callers must compare it with size.
int UsbChannel::Write(const void* data, std::size_t size, std::string& error) {
  if (fd_ >= 0) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t sent = 0;
    while (sent < size) {
      const ssize_t n = ::write(fd_, bytes + sent, size - sent);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = std::strerror(errno);
        return sent ? static_cast<int>(sent) : -1;
      }
      sent += static_cast<std::size_t>(n);
    }
    return static_cast<int>(sent);
  }
  if (!handle_ || !outEndpoint_) {
    error = "the device is not open";
    return -1;
  }
  int done = 0;
  // The cast is needed because libusb uses one non-const buffer parameter for both directions; an
  // OUT transfer only reads from it.
  const int rc = libusb_bulk_transfer(static_cast<libusb_device_handle*>(handle_), outEndpoint_,
                                      static_cast<unsigned char*>(const_cast<void*>(data)),
                                      static_cast<int>(size), &done, kWriteTimeoutMs);
  if (rc != 0 && done == 0) {
    error = UsbErrorText(rc);
    return -1;
  }
  return done;
}

// Returns the bytes received, 0 when nothing came in time, or -1 with the error text. Zero is thus
// no sign that the device has finished.
int UsbChannel::Read(void* buffer, std::size_t size, int timeoutMs, std::string& error) {
  if (fd_ >= 0) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0) {
      // An interrupted wait counts as no data, so the call can return before the timeout is over.
      if (errno == EINTR) return 0;
      error = std::strerror(errno);
      return -1;
    }
    if (ready == 0 || !(p.revents & POLLIN)) return 0;
    const ssize_t got = ::read(fd_, buffer, size);
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) return 0;
      error = std::strerror(errno);
      return -1;
    }
    return static_cast<int>(got);
  }
  if (!handle_ || !inEndpoint_) {
    error = "the device is not open for reading";
    return -1;
  }
  int done = 0;
  const int rc = libusb_bulk_transfer(static_cast<libusb_device_handle*>(handle_), inEndpoint_,
                                      static_cast<unsigned char*>(buffer), static_cast<int>(size),
                                      &done, timeoutMs);
  // Bytes that arrived before a timeout or an error are still handed to the caller; a timeout
  // without data gives 0.
  if (rc != 0 && rc != LIBUSB_ERROR_TIMEOUT && done == 0) {
    error = UsbErrorText(rc);
    return -1;
  }
  return done;
}
