// Fuzzes the version-4 layout reader: the version and snapshot probes, the
// header with its page settings, the load along the part chain with the
// graphic and group records, and the recovery search over the whole file.
#include <cstdint>
#include <cstring>

#include "document/LayoutFile.h"
#include "editor/PartEditor.h"
#include "exchange/FileFormatError.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The layout editor's side of a load, over a part editor of its own.
class FuzzLayoutEditor : public CLayoutFileEditor {
 public:
  FuzzLayoutEditor() {
    parts.CreateLists();
    CPartEditor::SetCurrent(&parts);
  }
  ~FuzzLayoutEditor() override {
    parts.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  const char* GetRecordTitle() const override { return title; }
  void SetRecordTitle(const char* text) override {
    std::memset(title, 0, sizeof title);
    std::strncpy(title, text, sizeof title - 1);
  }
  void GetLayoutSizeAndGrid(float& w, float& h, float& gx, float& gy) const override {
    w = size[0], h = size[1], gx = size[2], gy = size[3];
  }
  void SetLayoutSizeAndGrid(float w, float h, float gx, float gy) override {
    size[0] = w, size[1] = h, size[2] = gx, size[3] = gy;
  }
  LAYOUTPAGE& GetLayoutPage() override { return page; }
  CPartEditor& GetPartEditor() override { return parts; }

  char title[CRecordFileEditor::kTitleSize] = {};
  float size[4] = {};
  LAYOUTPAGE page;
  CPartEditor parts;
};

void LoadOnce(const std::string& path, bool recover) {
  FuzzLayoutEditor editor;
  CLayoutFile file;
  file.Open(path, DBFILE::readExisting, &editor);
  if (!file.IsOpen()) return;
  try {
    file.GetVersion(1, 1);
    file.FindDataStart(1);
    if (recover)
      file.RecoverLoad(&editor, path);
    else if (file.DBF_ReadHeader())
      file.Load(&editor, path);
  } catch (const CFileFormatError&) {
  }
  file.CloseNoWrite();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  LoadOnce(path, false);
  // The recovery search tests every position; long inputs add nothing new.
  if (size <= 16384) LoadOnce(path, true);
  MessageBoxScript::Clear();
  return 0;
}
