/*
 * Reads the description and the data colour space of ICC profiles through LittleCMS, from a file
 * or from bytes in memory. The functions that open a profile install the error handler first and
 * have the handle closed before they return, so callers hold plain text and numbers. A profile
 * that does not open ends as an empty description or as colour space 0.
 */
#include "bitmaps/colormanagement/ICCProfileEntry.h"

#include <lcms2.h>

#include <vector>

#include "core/logs/Trace.h"

namespace {

constexpr std::size_t kMaxDescription = 254;

// Parse errors of LittleCMS are expected for files that are no profiles:
// they are traced, not shown.
void TraceLcmsError(cmsContext, cmsUInt32Number code, const char* text) {
  TraceMsg("ICC profile error %u: %s", static_cast<unsigned>(code), text ? text : "");
}

// Takes over the handle and closes it on the one path past the null test, so callers pass the
// result of an open call straight in, null included.
std::string DescriptionOf(cmsHPROFILE profile) {
  if (!profile) return {};
  std::string text;
  if (cmsIsTag(profile, cmsSigProfileDescriptionTag)) {
    const cmsUInt32Number size =
        cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (size > 0 && size < (1u << 20)) {
      // The size comes from a first call without a buffer; the extra zeroed char keeps the text
      // terminated whatever the second call fills in.
      std::vector<char> buffer(size + 1, 0);
      cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", buffer.data(), size);
      text = buffer.data();
    }
  }
  cmsCloseProfile(profile);
  text = TrimProfileDescription(text);
  if (text.size() > kMaxDescription) text.resize(kMaxDescription);
  return text;
}

void InstallErrorHandler() {
  static const bool installed = [] {
    cmsSetLogErrorHandler(TraceLcmsError);
    return true;
  }();
  (void)installed;
}

}  // namespace

std::string TrimProfileDescription(const std::string& text) {
  const char* kTrim = "\r\n \"";
  const std::size_t first = text.find_first_not_of(kTrim);
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(kTrim);
  // For "sRGB" in double quotes followed by CR LF, first is 1 and last is 4, which gives the 4
  // characters between the quotes.
  return text.substr(first, last - first + 1);
}

const std::string& ICCProfileEntry::LoadFromFile(const char* path) {
  InstallErrorHandler();
  Path = path ? path : "";
  Description = path ? DescriptionOf(cmsOpenProfileFromFile(path, "r")) : std::string();
  if (Description.empty()) TraceMsg("No ICC profile description in '%s'", Path.c_str());
  return Description;
}

const std::string& ICCProfileEntry::LoadFromMemory(const void* bytes, std::size_t size) {
  InstallErrorHandler();
  Description =
      bytes && size
          ? DescriptionOf(cmsOpenProfileFromMem(bytes, static_cast<cmsUInt32Number>(size)))
          : std::string();
  return Description;
}

std::uint32_t ProfileDataColorSpace(const void* bytes, std::size_t size) {
  InstallErrorHandler();
  if (!bytes || size == 0) return 0;
  cmsHPROFILE profile = cmsOpenProfileFromMem(bytes, static_cast<cmsUInt32Number>(size));
  if (!profile) return 0;
  const std::uint32_t space = static_cast<std::uint32_t>(cmsGetColorSpace(profile));
  cmsCloseProfile(profile);
  return space;
}
