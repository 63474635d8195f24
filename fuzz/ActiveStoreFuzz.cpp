// Fuzzes the reader of the active store's layout file "layout.as" into a
// layout editor held in memory; the graphic files it names are looked for
// in an empty folder.
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "editor/PartEditor.h"
#include "exchange/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/ActiveStore.h"
#include "graphics/ActiveStoreEditor.h"
#include "graphics/groups/Group.h"
#include "platform/files/Archive.h"

namespace {

// Hands each input as an archive to the active store's reader, which works on an editor built for
// that input alone. While it lives, that editor makes its own part editor the current one. Archive
// and file-format exceptions count as ordinary rejections of bad input; any other exception
// escapes and ends the run.
class FuzzEditor : public CActiveStoreEditor {
 public:
  FuzzEditor() {
    parts.CreateLists();
    CPartEditor::SetCurrent(&parts);
  }
  ~FuzzEditor() override {
    parts.Close();
    // Runs before the member parts is destroyed, so the current pointer does not outlive the
    // editor it names.
    CPartEditor::SetCurrent(nullptr);
  }
  const char* GetRecordTitle() const override { return ""; }
  void SetRecordTitle(const char*) override {}
  void GetLayoutSizeAndGrid(float& w, float& h, float& gx, float& gy) const override {
    w = h = gx = gy = 0;
  }
  void SetLayoutSizeAndGrid(float, float, float, float) override {}
  LAYOUTPAGE& GetLayoutPage() override { return page; }
  CPartEditor& GetPartEditor() override { return parts; }
  LAYOUTSETTINGS& GetLayoutSettings() override { return settings; }
  bool DiscardLayoutForRestore() override {
    parts.DeleteAllData();
    return true;
  }

  LAYOUTPAGE page;
  LAYOUTSETTINGS settings;
  CPartEditor parts;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder =
      (std::filesystem::temp_directory_path() / "lumaform-fuzz-store-empty").string();
  // Declared before the store that refers to it, so it is destroyed after the store. A new one per
  // input keeps parts from carrying over.
  FuzzEditor editor;
  CActiveStore store(editor);
  try {
    CArchive ar(data, size);
    store.SerializeActiveStore(ar, folder, nullptr);
  } catch (const CArchiveException&) {
  } catch (const CFileFormatError&) {
  }
  return 0;
}
