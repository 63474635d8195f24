// Fuzzes the stored forms of the effects: every input is read as the
// effect-list record of a layout file, as each kind's archive form, and as
// the archive form of a standard list, as the layout and archive readers do.
// A text-on-path effect read either way is then laid over a small text line,
// as a text's rebuild plays it, so that a damaged path is placed too.
#include <cstdint>
#include <memory>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "effects/EffectList.h"
#include "effects/kinds/TextOnPathEffect.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/PointList.h"
#include "platform/files/Archive.h"

namespace {

// A line of three letters two units wide, as the text engine builds one: a
// letter record, then the letter's square outline.
void ApplyToLine(CEffect& effect) {
  if (!effect.IsType(EFFECT_TEXTONPATH)) return;
  CGraphic line;
  line.Create(nullptr, nullptr, false);
  line.Type |= EO_TEXTLINE;
  line.SetNameInline("A B");
  for (int i = 0; i < 3; ++i) {
    const float left = 2.0f * i;
    VEC marker(VT_NEWPART, left, 0);
    marker.SetWidth(2.0);
    marker.aux = FPOINT(0, 2);
    line.Vecs->AddVec(marker);
    line.AddRectLoop(left + 0.2f, 2, left + 1.8f, 0);
    line.PointList->Points.push_back(FPOINT(left, 0));
  }
  line.CalcBoundsFromVectors();
  effect.SetEnabled(true);
  effect.Apply(&line, 1);
  line.Delete();
}

void ReadList(const std::string& path) {
  auto file = CBinFile::Open(path, 0);
  if (!file) return;
  CEffectList list;
  try {
    list.Read(*file);
    for (int i = 0; i < list.GetCount(); ++i) ApplyToLine(*list.GetAt(i));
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
    ApplyToLine(*effect);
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
