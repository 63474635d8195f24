/*
 * Prefers the small picture embedded in the file, whatever the file's size, and decodes the whole
 * file only when that fails and the size is within the limit.
 */
#include "ui/browsers/JPGData.h"

#include <cstdint>

#include "bitmaps/ImageStamp.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"

bool CJPGData::Load() {
  loaded_ = ReadImageStamp(path_, picture_);
  const std::int64_t size = FileSize();
  if (!loaded_ && size > 0 && size < MaxPreviewFileSize()) {
    std::string error;
    loaded_ = picture_.LoadMemory(ReadFileToString(ResolvePathCase(path_).c_str()), &error) ==
              LEAD_SUCCESS;
  }
  if (!loaded_) picture_.Create(1, 1, 1);
  return loaded_;
}
