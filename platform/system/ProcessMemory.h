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

// The heap keeps the memory a closed layout freed for the next load, so that
// a load neither hands pages back to the system nor faults them in again
// while it runs; the kept memory goes back when the program is next idle.
// KeepFreedHeapMemory is called once at the start (PlatformStart does).
void KeepFreedHeapMemory();
// Notes that a large amount was freed (a layout taken down): the next
// ReturnFreedHeapMemory gives the heap's free memory back to the system.
void NoteFreedHeapMemory();
// Gives the free memory back when NoteFreedHeapMemory was called since the
// last time; true when it did. The application's idle pass calls it.
bool ReturnFreedHeapMemory();
