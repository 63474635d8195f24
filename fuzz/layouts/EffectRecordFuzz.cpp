// Fuzzes the stored forms of the effects: every input is read as the
// effect-list record of a layout file, as each kind's archive form, and as
// the archive form of a standard list, as the layout and archive readers do.
#include <cstdint>
#include <memory>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "effects/EffectList.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/Archive.h"

namespace {

void ReadList(const std::string& path) {
  auto file = CBinFile::Open(path, 0);
  if (!file) return;
  CEffectList list;
  try {
    list.Read(*file);
    // What was read writes again.
    CArchive ar(CArchive::store);
    list.Serialize(ar);
  } catch (const CFileFormatError&) {
  }
  CBinFile::Close(file);
}

void LoadArchive(const std::uint8_t* data, std::size_t size, CEffect& effect) {
  CArchive ar(data, size);
  try {
    effect.Serialize(ar);
  } catch (const CArchiveException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadList(WriteFuzzInput(data, size));
  for (SHORT type : {EFFECT_WARP, EFFECT_CYLINDER, EFFECT_SPHERE, EFFECT_PERSPECTIVE,
                     EFFECT_OUTLINE, EFFECT_ARC, EFFECT_TEXTONPATH}) {
    std::unique_ptr<CEffect> effect = MakeEffect(type);
    LoadArchive(data, size, *effect);
  }
  CEffectList standard;
  standard.AddStandardEffects();
  CArchive ar(data, size);
  try {
    standard.Serialize(ar);
  } catch (const CArchiveException&) {
  }
  MessageBoxScript::Clear();
  return 0;
}
