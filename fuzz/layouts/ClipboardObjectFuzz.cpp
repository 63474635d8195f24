// Fuzzes the readers of clipboard data: the version-7 part block, the
// group blocks of versions 7, 6, 5 and the oldest form, the kind bytes of every block form,
// the design style block, and the layout exchange file of the AIX paste. A block either reads whole
// or throws; a part or group that was read must write again.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/files/FileFormatError.h"
#include "exchange/ClipboardObject.h"
#include "exchange/ClipboardPaste.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/PastedGroup.h"
#include "graphics/records/DesignStyle.h"
#include "platform/files/Archive.h"
#include "platform/files/ArchiveException.h"
#include "tests/support/MemoryLayoutEditor.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ObjectBlockKind(data, size, 7);
  ObjectBlockKind(data, size, 6);
  Version5BlockKind(data, size);
  InternalBlockKind(data, size);
  {
    // A style read whole writes again; its texts end inside their fields.
    CDesignStyle style(nullptr, true);
    if (style.ReadClipboardBytes(data, size)) {
      if (HGLOBAL block = style.ToClipboardData()) GlobalFree(block);
    }
  }
  {
    CGraphic graphic;
    try {
      std::unique_ptr<CGraphic> linked = ReadClipboardObject(graphic, data, size);
      WriteClipboardObject7(graphic);
      if (linked) linked->Delete();
    } catch (const CArchiveException&) {
    } catch (const CFileFormatError&) {
    }
    graphic.Delete();
  }
  for (int generation : {7, 6, 5, 0}) {
    try {
      std::unique_ptr<PastedGroup> tree = generation == 7   ? CGroup::ReadFromGlobal7(data, size)
                                          : generation == 6 ? CGroup::ReadFromGlobal6(data, size)
                                          : generation == 5 ? CGroup::ReadFromGlobal5(data, size)
                                                            : CGroup::ReadFromGlobalOld(data, size);
      std::vector<CGraphic*> parts;
      tree->CollectParts(parts);
      for (CGraphic* part : parts) {
        CArchive out(CArchive::store);
        part->Serialize7(out, true);
      }
    } catch (const CArchiveException&) {
    } catch (const CFileFormatError&) {
    }
  }
  {
    CMemoryLayoutEditor editor;
    std::vector<CGraphic*> list;
    ReadAIXLayout(list, WriteFuzzInput(data, size).c_str(), editor.parts);
  }
  return 0;
}
