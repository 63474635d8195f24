#include "platform/system/ProcessMemory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace {
// The user address space of a 64-bit Linux process (47 bits).
constexpr double kUserAddressSpace = 140737488355328.0;

double MappedBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0.0;
  unsigned long long pages = 0;
  int n = std::fscanf(f, "%llu", &pages);
  std::fclose(f);
  if (n != 1) return 0.0;
  return static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}
}  // namespace

double AvailableVirtualMemoryBytes() {
  double limit = kUserAddressSpace;
  struct rlimit rl {};
  if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY &&
      static_cast<double>(rl.rlim_cur) < limit)
    limit = static_cast<double>(rl.rlim_cur);
  double available = limit - MappedBytes();
  return available > 0.0 ? available : 0.0;
}

double WorkingSetBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0.0;
  unsigned long long size = 0, resident = 0;
  const int n = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  if (n != 2) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  *status = MEMORYSTATUS();
  struct sysinfo info {};
  if (::sysinfo(&info) == 0) {
    const double unit = info.mem_unit ? info.mem_unit : 1;
    status->dwTotalPhys = static_cast<std::size_t>(info.totalram * unit);
    status->dwAvailPhys = static_cast<std::size_t>(info.freeram * unit);
    status->dwTotalPageFile = static_cast<std::size_t>(info.totalswap * unit);
    status->dwAvailPageFile = static_cast<std::size_t>(info.freeswap * unit);
    if (info.totalram > 0)
      status->dwMemoryLoad = static_cast<std::uint32_t>(100 - 100.0 * info.freeram / info.totalram);
  }
  const double available = AvailableVirtualMemoryBytes();
  status->dwAvailVirtual = static_cast<std::size_t>(available);
  status->dwTotalVirtual = static_cast<std::size_t>(available + MappedBytes());
}

namespace {
// Up to this much free memory at the top of the heap stays with the program
// between two idle passes. Below it, the C library hands the top back after
// a free and the next allocations fault the same pages in again: a large
// layout's take-down and the next load would do that for every page of its
// graphics, and a load itself wherever its passing allocations fall at the
// top.
constexpr int kKeptTopBytes = 256 * 1024 * 1024;
// Setting the trim threshold ends the C library's own rule, which raises
// the size from which a block is mapped on its own as such blocks are freed,
// up to 32 MB. Without it every block from 128 KB (a font's file, a
// picture's rows) would be mapped and faulted in anew at each allocation;
// blocks up to that rule's limit come from the heap, as the rule would have
// them after the first of each size.
constexpr int kOwnMappingFromBytes = 32 * 1024 * 1024;
std::atomic<bool> g_freedSinceIdle{false};
}  // namespace

void KeepFreedHeapMemory() {
  mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
}

void NoteFreedHeapMemory() { g_freedSinceIdle.store(true, std::memory_order_relaxed); }

bool ReturnFreedHeapMemory() {
  if (!g_freedSinceIdle.exchange(false, std::memory_order_relaxed)) return false;
  malloc_trim(0);
  return true;
}
