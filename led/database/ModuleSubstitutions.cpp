#include "led/database/ModuleSubstitutions.h"

#include <cstring>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "document/xml/XmlNodeWrapper.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/MessageBox.h"

CModuleSubstitutions& CModuleSubstitutions::Instance() {
  static CModuleSubstitutions substitutions;
  return substitutions;
}

void CModuleSubstitutions::Reset() { types_.clear(); }

const CLEDModule* CModuleSubstitutions::Resolve(const CLEDModule& probe,
                                                const CXmlNodeWrapper& stored) {
  const std::string key = FormatModuleName(probe.Brand, probe.Module_Name, probe.Part_Number);
  auto known = types_.find(key);
  if (known == types_.end()) {
    auto record = std::make_unique<CLEDModule>();
    CLEDModule chosen;
    // The last choice is offered only once its Brand is filled; it changes after the chooser has
    // answered, never on a cancel.
    if (chooser_ && chooser_(probe, last_.Brand[0] ? &last_ : nullptr, chosen)) {
      record->Assign(chosen);
      last_.Assign(chosen);
    } else {
      record->ReadXML(stored, true);
      // The probe's identity is taken only when all three fields are empty; one filled field keeps
      // the stored identity as read.
      if (!record->Brand[0] && !record->Part_Number[0] && !record->Module_Name[0]) {
        std::memcpy(record->Brand, probe.Brand, sizeof record->Brand);
        std::memcpy(record->Part_Number, probe.Part_Number, sizeof record->Part_Number);
        std::memcpy(record->Module_Name, probe.Module_Name, sizeof record->Module_Name);
      }
      AppMessageBox(FormatTemp511(TranslateText("The LED module %s is not in the module "
                                                "database. Its runs keep the module stored in "
                                                "the file."),
                                  key.c_str()),
                    nullptr, MB_ICONWARNING);
    }
    known = types_.emplace(key, std::move(record)).first;
  }
  // Looked up at each call, so a database row takes precedence over the kept copy whenever one
  // matches.
  if (CLEDModule* row = GetLEDModules().FindModule(*known->second)) return row;
  return known->second.get();
}
