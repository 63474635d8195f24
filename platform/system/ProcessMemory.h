// Memory figures of the running process.
#pragma once

// The virtual address space still available to the process, in bytes: the
// address-space limit (the resource limit when one is set, else the size of
// the user address space) less what the process has mapped.
double AvailableVirtualMemoryBytes();
// The process's working set (resident pages) in bytes; 0 when unknown.
double WorkingSetBytes();
