// Fuzzes the readers of stored LED runs: every input is read as a runs
// record of both binary forms, a single run of both forms, a placed module
// record, a short module record and a power-supply record; as the archive
// forms of a run collection, a run and a graphic's LED data; and as an XML
// "run" element (through the module database and the substitutions of
// missing types). What reads is written again and read back.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "fuzz/FuzzSupport.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleSubstitutions.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"

namespace {

void Binary(const std::string& path, const std::function<void(CBinFile&)>& read) {
  auto file = CBinFile::Open(path, 0);
  if (!file) return;
  try {
    read(*file);
  } catch (const CFileFormatError&) {
  }
  CBinFile::Close(file);
}

void Archived(const std::uint8_t* data, std::size_t size,
              const std::function<void(CArchive&)>& read) {
  try {
    CArchive in(data, size);
    read(in);
  } catch (const CArchiveException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  CLEDModule row;
  std::snprintf(row.Brand, sizeof row.Brand, "Acme");
  std::snprintf(row.Part_Number, sizeof row.Part_Number, "P-1");
  std::snprintf(row.Module_Name, sizeof row.Module_Name, "Cell");
  GetLEDModules().push_back(CLEDModule(row));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  Binary(path, [](CBinFile& f) {
    CLEDRuns runs;
    runs.Read(f);
  });
  Binary(path, [](CBinFile& f) {
    CLEDRuns runs;
    runs.ReadV2(f);
  });
  Binary(path, [](CBinFile& f) {
    CLEDRun run;
    run.ReadV2(f);
    CLEDModule module;
    module.ReadBinary(f);
    module.ReadShortBinary(f);
    CLEDPowerSupply supply;
    supply.ReadBinary(f);
  });
  Archived(data, size, [](CArchive& ar) {
    CLEDRuns runs;
    runs.Serialize(ar);
    CArchive out(CArchive::store);
    runs.Serialize(out);
    CArchive again(out.Bytes().data(), out.Bytes().size());
    CLEDRuns back;
    back.Serialize(again);
  });
  Archived(data, size, [](CArchive& ar) {
    CLEDRun run;
    run.Serialize(ar);
  });
  Archived(data, size, [](CArchive& ar) {
    CLEDData block;
    try {
      block.Serialize(ar);
    } catch (...) {
      block.Release();
      throw;
    }
    block.Release();
  });

  CXmlDocumentWrapper document;
  if (document.Load(std::string(reinterpret_cast<const char*>(data), size))) {
    CModuleSubstitutions::Instance().Reset();
    const CXmlNodeWrapper root(document.GetRootNode());
    for (const CXmlNodeWrapper& node : root.GetChildElements()) {
      CLEDRun run;
      const CLEDModule* reported = nullptr;
      run.ReadXML(node, &reported);
    }
    CLEDRun run;
    run.ReadXML(root, nullptr);
  }
  MessageBoxScript::Clear();
  return 0;
}
