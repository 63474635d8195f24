// One installed ICC profile: its description (at most 254 characters) and
// the full path of its file.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The data colour space of profile bytes (the ICC signature, 'RGB ' is
// 0x52474220); 0 when LittleCMS cannot parse them as a profile.
std::uint32_t ProfileDataColorSpace(const void* bytes, std::size_t size);

// The description text of a profile trimmed as the profile list keeps it
// (also the description given to a graphic from an embedded profile).
std::string TrimProfileDescription(const std::string& text);
