// Memory figures of the running process.
#pragma once

#include <cstddef>
#include <cstdint>

// The virtual address space still available to the process, in bytes: the
// address-space limit (the resource limit when one is set, else the size of
// the user address space) less what the process has mapped.
double AvailableVirtualMemoryBytes();
// The process's working set (resident pages) in bytes; 0 when unknown.
double WorkingSetBytes();

// The machine's memory figures in bytes, as the system memory status gives
// them: physical memory, the swap area (the page file) and the process's
// virtual address space, each in total and available.
struct MEMORYSTATUS {
  std::uint32_t dwLength = sizeof(MEMORYSTATUS);
  std::uint32_t dwMemoryLoad = 0;  // percent of physical memory in use
  std::size_t dwTotalPhys = 0;
  std::size_t dwAvailPhys = 0;
  std::size_t dwTotalPageFile = 0;
  std::size_t dwAvailPageFile = 0;
  std::size_t dwTotalVirtual = 0;
  std::size_t dwAvailVirtual = 0;
};

// Fills the record from the running system; figures it cannot read stay 0.
void GlobalMemoryStatus(MEMORYSTATUS* status);
