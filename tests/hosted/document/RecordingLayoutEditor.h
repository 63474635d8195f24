// A layout editor for the front-end tests: the memory editor of the file
// tests, with scripted answers to the version questions and a record of
// the calls the front end makes (snapshots, document path, blanking,
// repairs), and a file factory whose file objects record the class and the
// version the front end gave them.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "document/LayoutFile.h"
#include "document/LayoutFileFactory.h"
#include "document/LayoutSnapshot.h"
#include "tests/support/MemoryLayoutEditor.h"

class CRecordingLayoutEditor : public CMemoryLayoutEditor {
 public:
  using CMemoryLayoutEditor::CMemoryLayoutEditor;
  bool UsesVersion6Features() override { return version6; }
  bool UsesVersion65Features() override { return version65; }
  void BlankLayout(int mode) override {
    calls.push_back("BlankLayout " + std::to_string(mode));
    CLayoutFileEditor::BlankLayout(mode);
  }
  std::string GetWindowPath() const override { return windowPath; }
  void SetDocumentPath(const std::string& path) override {
    calls.push_back("SetDocumentPath " + path);
    windowPath = path;
  }
  void MarkSaved() override { calls.push_back("MarkSaved"); }
  void AttachGroups() override { calls.push_back("AttachGroups"); }
  void VerifyLayers() override { calls.push_back("VerifyLayers"); }
  void RefreshAfterLoad() override { calls.push_back("RefreshAfterLoad"); }
  void PostDefaultToolCommand() override { calls.push_back("PostDefaultToolCommand"); }
  // Writes a small picture file so the front end has a snapshot to place.
  std::int64_t WriteSnapshot(const std::string& path, int maxSize, int bitsPerPixel, bool jpeg,
                             bool includeNotes) override {
    calls.push_back("WriteSnapshot " + path + " " + std::to_string(bitsPerPixel) +
                    (jpeg ? " jpeg" : " bmp"));
    (void)maxSize, (void)includeNotes;
    std::ofstream(path, std::ios::binary) << "PICTURE";
    return 7;
  }

  int WriteSnapshotSideFile(const std::string& path, int maxSize, int bitsPerPixel,
                            const char* extension) override {
    calls.push_back("WriteSnapshotSideFile " + path + " " + std::to_string(bitsPerPixel) + " " +
                    (extension ? extension : ""));
    (void)maxSize;
    std::ofstream(GetSnapshotSideFilePath(path), std::ios::binary) << "PICTURE";
    return 1;
  }

  bool version6 = false;
  bool version65 = false;
  std::string windowPath;
  std::vector<std::string> calls;
};

// What the recording factory made: the class asked for and, once the file
// was closed after writing, the version the front end gave it.
struct MadeFile {
  LayoutFileKind kind;
  float version = 0;
  LONG intVersion = 0;
};

// A file object for any kind: binary kinds write the version-4 record file
// (the format of the parts does not matter to the front end); XML and
// database kinds write their own text through AltSaveLayoutData, calling
// the hook halfway so a test can stop or break the save there.
class CRecordingLayoutFile : public CLayoutFile {
 public:
  CRecordingLayoutFile(LayoutFileKind kind, std::vector<MadeFile>& made, std::function<void()> hook)
      : kind_(kind), made_(made), hook_(std::move(hook)) {}

  int AltSaveLayoutData(const std::string& fileName, const std::string& thumbnail,
                        std::string& errorText) override {
    (void)fileName, (void)thumbnail, (void)errorText;
    if (kind_ != LayoutFileKind::XML && kind_ != LayoutFileKind::SQL) return 0;
    const std::string half = "<layout>first half";
    File->Write(half.data(), half.size());
    if (hook_) hook_();
    const std::string rest = " second half</layout>";
    File->Write(rest.data(), rest.size());
    return 1;
  }
  int Close() override {
    made_.push_back({kind_, Version, IntVersion});
    return CLayoutFile::Close();
  }

 private:
  LayoutFileKind kind_;
  std::vector<MadeFile>& made_;
  std::function<void()> hook_;
};

class CRecordingFactory : public CLayoutFileFactory {
 public:
  CRecordingFactory() { SetCurrent(this); }
  ~CRecordingFactory() override { SetCurrent(nullptr); }
  std::unique_ptr<CLayoutFile> Make(LayoutFileKind kind) override {
    asked.push_back(kind);
    return std::make_unique<CRecordingLayoutFile>(kind, made, hook);
  }

  std::vector<LayoutFileKind> asked;
  std::vector<MadeFile> made;
  std::function<void()> hook;
};
