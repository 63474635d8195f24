#include "document/LayoutFileFactory.h"

#include "document/LayoutFile.h"
#include "document/LayoutFile5.h"
#include "document/LayoutFile6.h"
#include "document/LayoutFile7.h"
#include "document/LayoutFile7XML.h"
#include "document/LayoutFileSQL.h"

namespace {

CLayoutFileFactory* g_current = nullptr;

}  // namespace

std::unique_ptr<CLayoutFile> CLayoutFileFactory::Make(LayoutFileKind kind) {
  switch (kind) {
    case LayoutFileKind::V4:
      return std::make_unique<CLayoutFile>();
    case LayoutFileKind::V5:
      return std::make_unique<CLayoutFile5>();
    case LayoutFileKind::V6:
      return std::make_unique<CLayoutFile6>();
    case LayoutFileKind::V7:
      return std::make_unique<CLayoutFile7>();
    case LayoutFileKind::XML:
      return std::make_unique<CLayoutFile7XML>();
    case LayoutFileKind::SQL:
      return std::make_unique<CLayoutFileSQL>();
    default:
      return nullptr;
  }
}

CLayoutFileFactory& CLayoutFileFactory::Current() {
  static CLayoutFileFactory program;
  return g_current ? *g_current : program;
}

void CLayoutFileFactory::SetCurrent(CLayoutFileFactory* factory) { g_current = factory; }

const char* LayoutFormatName(LayoutFileKind kind) {
  switch (kind) {
    case LayoutFileKind::V4:
      return "version 4";
    case LayoutFileKind::V5:
      return "version 5";
    case LayoutFileKind::V6:
      return "version 6";
    case LayoutFileKind::V7:
      return "version 7";
    case LayoutFileKind::XML:
      return "XML (.lm)";
    case LayoutFileKind::SQL:
      return "database (.kvq)";
  }
  return "unknown";
}
