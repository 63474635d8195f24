// Fuzzes the reader of the saved bar arrangement: bytes given to the dock
// state's archive form. A state that loads holds only records with ids a
// bar can have; one that does not throws and holds nothing.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/files/Archive.h"
#include "ui/frame/DockState2.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CDockState2 state;
  state.SetDeviceRect(RECT{0, 0, 1280, 1024});
  CArchive in(data, size);
  try {
    state.Serialize(in);
  } catch (const CArchiveException&) {
    if (!state.m_arrBarInfo.empty()) __builtin_trap();
    return 0;
  }
  for (const CControlBarInfo& info : state.m_arrBarInfo) {
    if (info.m_nBarID == 0 || info.m_nBarID > kMaxControlBarId) __builtin_trap();
    for (UINT id : info.m_arrBarID)
      if (id > kMaxControlBarId) __builtin_trap();
  }
  // What loaded stores again.
  CArchive out(CArchive::store);
  state.Serialize(out);
  return 0;
}
