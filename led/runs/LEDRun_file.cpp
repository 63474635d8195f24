// A run's stored forms: the binary run records of layout files (first and
// second form), the archive form, the text dump and the "run" element of
// XML layouts.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleSubstitutions.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRunDataError.h"
#include "platform/files/Archive.h"

namespace {

constexpr BYTE kSecondFormMark = 2;
constexpr BYTE kArchiveVersion = 3;
// The fewest bytes of a point, of a module record (its version alone, which
// ends the run's modules when it is below 2) and of a module's full
// archive form (without its power supply's texts).
constexpr long long kPointBytes = 8;
constexpr long long kModuleRecordMinBytes = 4;
// This comes to 318 bytes, so 1000 bytes left in an archive admit a count of at most 3 modules.
constexpr long long kModuleArchiveMinBytes = 225 + 4 * 5 + 16 + 57;

// The binary run reader's failures all count as corrupt run data.
template <class Read>
auto AsRunData(Read read) {
  try {
    return read();
  } catch (const CLEDRunDataError&) {
    // CLEDRunDataError is itself a CFileFormatError, so this handler has to stand first. Otherwise
    // the next one would wrap it again, lose its detail and trace it twice.
    throw;
  } catch (const CFileFormatError& error) {
    throw CLEDRunDataError(error.what());
  }
}

std::string FormatRunMarker(DWORD magic) {
  char text[64];
  std::snprintf(text, sizeof text, "run marker 0x%08X", static_cast<unsigned>(magic));
  return text;
}

}  // namespace

// Field order is the format and must match Read(). A failed write does not stop the rest; it only
// makes the result false.
bool CLEDRun::Write(CBinFile& out) const {
  bool ok = out.WriteI32(static_cast<LONG>(RunPts.size()));
  for (const FPOINT& p : RunPts) ok &= out.WriteF32(p.x) & out.WriteF32(p.y);
  ok &= out.WriteU32(Flags);
  ok &= out.WriteU32(LEDRUN_MAGIC);
  // Letter and loop number are stored only when their flag is set, so the reader must have Flags
  // before it can tell where the module count begins.
  if (Flags & LR_HASLETTER) ok &= out.Write(Letter, sizeof Letter) == sizeof Letter;
  if (Flags & LR_NUMBERED) ok &= out.WriteI32(SourceLoopNum);
  ok &= out.WriteI32(GetModuleCount());
  for (const auto& module : Modules) ok &= module->WriteBinary(out, LEDMODULE_BINARY_VERSION);
  return ok;
}

// The second form is the mark byte, the whole first form, then the power supply.
bool CLEDRun::WriteV2(CBinFile& out) const {
  bool ok = out.WriteU8(kSecondFormMark);
  ok &= Write(out);
  ok &= PowerSupply.WriteBinary(out);
  return ok;
}

// Expects a run without modules: those read are appended, and the result compares the run's total
// with the stored count. False means the module list ended early; corrupt data throws instead.
bool CLEDRun::Read(CBinFile& in) {
  return AsRunData([&] {
    const LONG n = in.ReadI32();
    TraceMsg("(single) CLEDRun::Read(%d)", static_cast<int>(n));
    // Must come before the resize: a negative count cast to size_t would ask for an enormous
    // vector.
    CheckRunDataCount(n, in.Remaining(), kPointBytes, "run points");
    RunPts.resize(static_cast<std::size_t>(n));
    for (FPOINT& p : RunPts) {
      p.x = in.ReadF32();
      p.y = in.ReadF32();
    }
    Flags = in.ReadU32();
    const DWORD magic = in.ReadU32();
    // Checked before the optional fields and the module count, so that a reader out of step with
    // the record stops before interpreting them.
    if (magic != LEDRUN_MAGIC) throw CLEDRunDataError(FormatRunMarker(magic));
    if (Flags & LR_HASLETTER) in.ReadExact(Letter, sizeof Letter);
    if (Flags & LR_NUMBERED) SourceLoopNum = in.ReadI32();
    const LONG m = in.ReadI32();
    CheckRunDataCount(m, in.Remaining(), kModuleRecordMinBytes, "modules");
    Modules.reserve(static_cast<std::size_t>(m));
    for (LONG i = 0; i < m; ++i) {
      auto module = std::make_unique<CLEDModule>();
      // A record that ends the list is no error. With a stored count of 5 and an end at the third
      // record, the run keeps 2 modules and false is returned.
      if (!module->ReadBinary(in)) break;
      AddModule(std::move(module));
    }
    return GetModuleCount() == m;
  });
}

bool CLEDRun::ReadV2(CBinFile& in) {
  return AsRunData([&] {
    in.ReadU8();
    // The result is held back because the power supply is still read after an incomplete module
    // list.
    const bool complete = Read(in);
    PowerSupply.ReadBinary(in);
    return complete;
  });
}

// Both directions live here, so a field added to one branch needs the same place in the other, and
// a version test when older archives lack it.
void CLEDRun::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kArchiveVersion << Flags << SourceLoopNum;
    WritePowerSupply(ar, PowerSupply);
    ar << RunNumber << static_cast<LONG>(RunExtra);
    ar.Write(Letter, sizeof Letter);
    TraceMsg("[%s] Serialize write: %d count", "Run Pts", GetPointCount());
    ar.WriteCount(RunPts.size());
    for (const FPOINT& p : RunPts) ar << p.x << p.y;
    TraceMsg("[%s] Serialize write: %d count", "Modules", GetModuleCount());
    ar.WriteCount(Modules.size());
    for (const auto& module : Modules) ar << *module;
    return;
  }
  BYTE version = 0;
  ar >> version >> Flags >> SourceLoopNum;
  // Later fields depend on the version: an archive of version 2 has the power supply but no run
  // number or extra value, and its letter follows directly. Members an old archive lacks keep
  // their present values.
  if (version >= 2) ReadPowerSupply(ar, PowerSupply);
  if (version >= 3) {
    LONG extra = 0;
    ar >> RunNumber >> extra;
    RunExtra = static_cast<DWORD>(extra);
  }
  ar.Read(Letter, sizeof Letter);
  const std::uint64_t points = ar.ReadCount();
  TraceMsg("[%s] Serialize read: %d count", "Run Pts", static_cast<int>(points));
  CheckRunArchiveCount(points, ar.BytesLeft(), kPointBytes, "run points");
  RunPts.resize(static_cast<std::size_t>(points));
  for (FPOINT& p : RunPts) ar >> p.x >> p.y;
  const std::uint64_t modules = ar.ReadCount();
  TraceMsg("[%s] Serialize read: %d count", "Modules", static_cast<int>(modules));
  CheckRunArchiveCount(modules, ar.BytesLeft(), kModuleArchiveMinBytes, "modules");
  // Modules already in the run are discarded, so loading replaces them instead of adding to them.
  Modules.clear();
  Modules.reserve(static_cast<std::size_t>(modules));
  for (std::uint64_t i = 0; i < modules; ++i) {
    auto module = std::make_unique<CLEDModule>();
    ar >> *module;
    AddModule(std::move(module));
  }
  for (const auto& module : Modules) module->CorrectBrand();
}

// The caller must have opened the run's element, since the first attributes are written before any
// start tag here.
void CLEDRun::WriteXML(CXmlStream& xml) const {
  xml.Attribute("flags", static_cast<unsigned long>(Flags));
  xml.Attribute("source-loop-num", static_cast<long>(SourceLoopNum));
  // strnlen stops at the field's size, so a letter that fills the array without a closing null is
  // not read past its end.
  xml.Attribute("letter", std::string(Letter, strnlen(Letter, sizeof Letter)));
  xml.Put(XmlStartTag("power-supply"));
  PowerSupply.WriteXML(xml);
  xml.Put(XmlEndTag());
  CLEDModule type;
  // A run without modules gets no "modules" element at all; ReadXML() then finds no entries.
  if (GetModuleCount() == 0 || !GetFirstModuleRecord(type)) return;
  xml.Put(XmlStartTag("modules"));
  auto text = [](const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
  };
  xml.Attribute("brand", text(type.Brand, sizeof type.Brand));
  xml.Attribute("part-number", text(type.Part_Number, sizeof type.Part_Number));
  xml.Attribute("name", text(type.Module_Name, sizeof type.Module_Name));
  // The type whole, so that a file opened where the database lacks it
  // keeps its modules.
  type.WriteXMLAttributes(xml);
  // The type stands once on the enclosing element, and each entry carries only what differs by
  // module. ReadXML() rebuilds a module by copying the type and laying these values over it.
  for (const auto& module : Modules) {
    xml.Put(XmlStartTag("module"));
    WriteModuleXML(xml, *module);
    xml.Put(XmlEndTag());
  }
  xml.Put(XmlEndTag("modules"));
}

void CLEDRun::WriteModuleXML(CXmlStream& xml, const CLEDModule& module) {
  xml.ExactAttribute("x", module.GetStoredPosition(module.x));
  xml.ExactAttribute("y", module.GetStoredPosition(module.y));
  xml.ExactAttribute("forward-angle", module.forward_angle);
  xml.ExactAttribute("rotation-angle", module.rotation_angle);
  xml.ExactAttribute("pos-on-run", module.pos_on_run);
  // Selection is a state of the editing session, so its bit is masked out of the stored flags.
  xml.Attribute("flags", static_cast<unsigned long>(module.flags & ~LED_MOD_SELECTED));
  xml.ExactAttribute("space", module.space);
  xml.ExactAttribute("spacing-adjust", module.spacing_adjust);
  xml.ExactAttribute("user-cc-spacing", module.user_cc_spacing);
  xml.Attribute("inline-ordinal", static_cast<long>(module.inline_ordinal));
  xml.Attribute("mult", static_cast<long>(module.Mult));
}

// Everything is reset first, so nothing of an earlier load remains. False means that no module
// type was found: the run then has its flags, letter and power supply but no modules.
bool CLEDRun::ReadXML(const CXmlNodeWrapper& node, const CLEDModule** reported) {
  Modules.clear();
  RunPts.clear();
  PTFlags.clear();
  std::memset(Letter, 0, sizeof Letter);
  PowerSupply = CLEDPowerSupply();
  Init();
  Flags = static_cast<DWORD>(node.GetAttributeLong("flags", 0));
  SourceLoopNum = node.GetAttributeLong("source-loop-num", 0);
  const std::string letter = node.GetAttribute("letter");
  // Letter was zeroed above and at most its size less one is copied, so the text stays
  // null-terminated and a longer one is cut.
  std::memcpy(Letter, letter.data(), std::min(letter.size(), sizeof Letter - 1));
  PowerSupply.ReadXML(node);

  const CXmlNodeWrapper modules(node.GetChildElement("modules"));
  const std::vector<CXmlNodeWrapper> entries = modules.GetChildElements();
  CLEDModule probe;
  auto copy = [](char* field, std::size_t size, const std::string& text) {
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
  };
  copy(probe.Brand, sizeof probe.Brand, NormalizeBrandName(modules.GetAttribute("brand")));
  copy(probe.Part_Number, sizeof probe.Part_Number, modules.GetAttribute("part-number"));
  copy(probe.Module_Name, sizeof probe.Module_Name, modules.GetAttribute("name"));
  // The probe carries just brand, part number and name, as the key for the database lookup.
  const CLEDModule* type = GetLEDModules().FindModule(probe);
  // A substitute is sought only when there are modules to build. The caller's pointer is written
  // only in this case, and receives null when no substitute was found.
  if (!type && !entries.empty()) {
    type = CModuleSubstitutions::Instance().Resolve(probe, modules);
    if (reported) *reported = type;
  }
  if (!type) return false;
  for (const CXmlNodeWrapper& entry : entries) {
    // Starts from a full copy of the type, so whatever the entry does not override comes from the
    // database or the substitute.
    auto module = std::make_unique<CLEDModule>(*type);
    module->x = entry.GetAttributeInches("x", 0);
    module->y = entry.GetAttributeInches("y", 0);
    module->forward_angle = entry.GetAttributeDouble("forward-angle", 0);
    module->rotation_angle = entry.GetAttributeDouble("rotation-angle", 0);
    module->pos_on_run = entry.GetAttributeInches("pos-on-run", 0);
    module->flags = static_cast<DWORD>(entry.GetAttributeLong("flags", 0));
    module->space = entry.GetAttributeInches("space", 0);
    module->spacing_adjust = entry.GetAttributeInches("spacing-adjust", 0);
    module->user_cc_spacing = entry.GetAttributeInches("user-cc-spacing", 0);
    // Read as a double and then cast, which drops a fraction: 2.9 becomes 2.
    module->inline_ordinal = static_cast<LONG>(entry.GetAttributeDouble("inline-ordinal", 0));
    module->Mult = static_cast<LONG>(entry.GetAttributeDouble("mult", 0));
    AddModule(std::move(module));
  }
  return true;
}
