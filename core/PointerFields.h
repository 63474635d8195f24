// A check of the pointers kept in records before they are followed.
#pragma once

// Whether the pointer kept in a record's field may be followed: whether it
// is set. The memory behind it is never read here (a probe of memory that
// is not the program's own is undefined).
inline bool IsPointerFieldReadable(const void* pointer) { return pointer != nullptr; }
