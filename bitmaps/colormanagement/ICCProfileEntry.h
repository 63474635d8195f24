// One installed ICC profile: its description (at most 254 characters) and
// the full path of its file.
#pragma once

#include <string>

class ICCProfileEntry {
 public:
  // Sets the path and reads the description of the profile file: the text
  // of its description tag ('desc'), trimmed of carriage returns, line
  // feeds, blanks and double quotes at both ends. A file LittleCMS cannot
  // parse, or one without a description, gives an empty description
  // (traced). The description is answered.
  const std::string& LoadFromFile(const char* path);
  // The same from profile bytes held in memory (the path is left alone).
  const std::string& LoadFromMemory(const void* bytes, std::size_t size);

  std::string Description;
  std::string Path;
};

// The description text of a profile trimmed as the profile list keeps it
// (also the description given to a graphic from an embedded profile).
std::string TrimProfileDescription(const std::string& text);
