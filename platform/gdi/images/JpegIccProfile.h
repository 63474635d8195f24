// JpegIccProfile: an ICC profile placed into a JPEG file that is already
// written. The file is transcoded by libjpeg without decoding its pixels
// (the compressed coefficients are copied, so no quality is lost), its
// other markers kept, any profile it had replaced; the new file goes to a
// temporary name beside it and is renamed over it once whole.
#pragma once

#include <string>

// Whether the file starts as a JPEG file does.
bool IsJpegFile(const std::string& path);
// Writes the profile bytes into the JPEG file at path; false, with the
// reason in error when given, when the file is no JPEG file or cannot be
// rewritten (the file is then as it was).
bool EmbedJpegIccProfile(const std::string& path, const std::string& profile,
                         std::string* error = nullptr);
// The ICC profile of the JPEG file; empty for none or a file that cannot
// be read.
std::string ReadJpegIccProfile(const std::string& path);
