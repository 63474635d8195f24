/*
 * Converts an item's notes between real line breaks and a stored form that spells each break out
 * as four visible characters.
 */
#include "led/stats/StatItem.h"

std::string StatItem::GetStoredNotes() const {
  std::string stored;
  for (std::size_t i = 0; i < notes_.size(); ++i) {
    const char c = notes_[i];
    if (c == '\r' || c == '\n') {
      stored += "\\r\\n";
      // Steps over the \n of a \r\n pair, which would otherwise be stored as a second break.
      if (c == '\r' && i + 1 < notes_.size() && notes_[i + 1] == '\n') ++i;
    } else {
      stored += c;
    }
  }
  return stored;
}

void StatItem::SetStoredNotes(const std::string& stored) {
  notes_.clear();
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored.compare(i, 4, "\\r\\n") == 0) {
      notes_ += "\r\n";
      // With the loop's ++i this passes all four characters.
      i += 3;
    } else {
      notes_ += stored[i];
    }
  }
}
