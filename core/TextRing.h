// Rings of text buffers behind the formatters that answer pointers into
// static storage: each call takes the next entry, so a text stays valid
// until the ring has come round (Count further calls). Each ring has its
// own lock, so that a worker thread formatting a text never meets another
// one in the same entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>

// Copies at most size - 1 bytes of the text and terminates.
inline void CopyText(char* destination, std::size_t size, const char* text) {
  if (size == 0) return;
  std::size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(destination, text, n);
  destination[n] = 0;
}

template <std::size_t EntrySize, int Count = 10>
class TextRing {
 public:
  // Copies the text, cut to EntrySize - 1 characters, into the next entry
  // and answers that entry.
  const char* Put(const char* text) {
    std::lock_guard guard(lock_);
    char* entry = entries_[index_];
    if (++index_ >= Count) index_ = 0;
    CopyText(entry, EntrySize, text);
    return entry;
  }

 private:
  std::mutex lock_;
  int index_ = 0;
  char entries_[Count][EntrySize] = {};
};
