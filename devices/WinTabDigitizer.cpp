/*
 * Turns tablet packets into the digitizer's position, button and event flags. OnPacket compares
 * each packet with the state left by the one before, which Open sets to zero, and answers true
 * only when a new button is pressed; moves and releases just update the state.
 */
#include "devices/WinTabDigitizer.h"

#include "core/logs/Trace.h"
#include "devices/DigitizerSetupDialog.h"

bool WinTabDigitizer::Open() {
  LoadSettings();
  x = y = 0;
  button = 0;
  recordLength = GetRecordLength();
  open_ = true;
  return true;
}

void WinTabDigitizer::Close() { open_ = false; }

void WinTabDigitizer::SetMode(int newMode) {
  mode = newMode;
  TraceMsg("Setting Dig Mode: %s", DigitizerModeName(newMode));
}

bool WinTabDigitizer::Setup(HWND parent) {
  return RunDigitizerSetupDialog(*this, parent, "DIGSETUP_WINTAB");
}

bool WinTabDigitizer::OnPacket(const DigitizerPacket& packet) {
  TraceMsg("OnWTPacket: x %d  y %d", static_cast<int>(packet.x * 1000),
           static_cast<int>(packet.y * 1000));
  // Such a packet leaves position, button and flags as they were.
  if (packet.x == 0 && packet.y == 0) return false;
  TraceMsg("Packet x %d  y %d", static_cast<int>(packet.x * 1000), static_cast<int>(packet.y * 1000));
  int newButton;
  // One button is reported though several bits may be set: bits 0x3 give button 2, since 0x2 is
  // tested first.
  if (packet.buttons & 0x2) newButton = 2;
  else if (packet.buttons & 0x4) newButton = 3;
  else if (packet.buttons & 0x1) newButton = 1;
  else newButton = static_cast<int>(packet.buttons);
  // Press and release hold for one packet only, so a held button reports no second press.
  eventFlags &= ~(kDigPressed | kDigReleased);
  if (newButton != button) {
    if (newButton != 0) {
      eventFlags |= kDigPressed;
      TraceMsg("Wintab button %d pressed", newButton);
    } else {
      eventFlags |= kDigReleased;
      TraceMsg("Wintab button %d released", button);
    }
  }
  const float nx = static_cast<float>(packet.x), ny = static_cast<float>(packet.y);
  if (nx != x || ny != y) eventFlags |= kDigMoved;
  else eventFlags &= ~kDigMoved;
  x = nx;
  y = ny;
  button = static_cast<std::uint16_t>(newButton);
  if (!(eventFlags & kDigPressed)) return false;
  TraceMsg("Wintab cursor: %.3f %.3f", x, y);
  return true;
}
