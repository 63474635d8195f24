/*
 * An undo entry that holds nothing but its title and source position, so both directions just
 * report ACTION_DONE.
 */
#include "led/actions/AddExportedModuleLinks.h"

namespace {

constexpr unsigned kTextAddExportedModuleLinks = 50103;

}  // namespace

CAddExportedModuleLinks::CAddExportedModuleLinks()
    : CAction(kTextAddExportedModuleLinks, __LINE__, __FILE__) {}

int CAddExportedModuleLinks::Undo() { return ACTION_DONE; }

int CAddExportedModuleLinks::Redo() { return ACTION_DONE; }
