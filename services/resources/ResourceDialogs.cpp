/*
 * Runs modal and modeless dialogs from either a template file of the language bundle or the
 * program's built-in template. The entry points get the current resource module and have
 * BundleTemplate look for a path; an empty path is the signal to use the built-in template by the
 * name or id the caller gave. A missing or unreadable copy in the bundle therefore falls back
 * without the caller noticing.
 */
#include "services/resources/ResourceDialogs.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceModule.h"
#include "core/startup/LibInit.h"
#include "core/logs/Trace.h"

namespace {

// Template names become file names of the bundle: only letters, digits,
// "_" and "-", so that no name leads outside the bundle's folder.
bool IsPlainName(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p) {
    // isalnum is undefined for negative values, which a plain char holding a byte above 127 can
    // have.
    unsigned char c = static_cast<unsigned char>(*p);
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  }
  return true;
}

// The bundle's copy of the template, or an empty path when the module has
// none that can be read.
std::string BundleTemplate(const CResourceModule* module, const char* templateName) {
  if (!module || module->IsBuiltIn() || !templateName) return std::string();
  const char* name = DialogTemplateName(templateName);
  // A MAKEINTRESOURCE id is a small number in pointer form and must not be read as text. When no
  // name is known for it, name stays null and IsPlainName turns it down.
  if (!name && !IS_INTRESOURCE(templateName)) name = templateName;
  if (!IsPlainName(name)) return std::string();
  std::string path = module->FilePath(std::string("dialogs/") + name + ".ui");
  std::error_code ec;
  // With the error_code overload a failed query answers false instead of throwing, and so leads to
  // the built-in template.
  if (!std::filesystem::is_regular_file(path, ec)) return std::string();
  if (!IsDialogTemplateFile(path.c_str())) {
    TraceMsg("DoDialogParam: cannot read the template %s; the built-in one is used", path.c_str());
    return std::string();
  }
  return path;
}

int RunFrom(const CResourceModule* module, const char* templateName, HWND owner, DLGPROC proc,
            LPARAM param) {
  std::string path = BundleTemplate(module, templateName);
  INT_PTR result = path.empty()
                       ? DialogBoxParam(GetResourceInstance(), templateName, owner, proc, param)
                       : DialogBoxParamFromFile(path.c_str(), owner, proc, param);
  return static_cast<int>(result);
}

}  // namespace

int DoDialogParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
  return RunFrom(TheLanguageResources().GetResourceModule(), templateName, owner, proc, param);
}

int DoDialog(const char* templateName, HWND owner, DLGPROC proc) {
  return DoDialogParam(templateName, owner, proc, 0);
}

int DoPWDialogParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
  return RunFrom(GetResModule(), templateName, owner, proc, param);
}

int DoPWDialog(const char* templateName, HWND owner, DLGPROC proc) {
  return DoPWDialogParam(templateName, owner, proc, 0);
}

HWND CreatePWDialogParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
  std::string path = BundleTemplate(GetResModule(), templateName);
  return path.empty() ? CreateDialogParam(GetResourceInstance(), templateName, owner, proc, param)
                      : CreateDialogParamFromFile(path.c_str(), owner, proc, param);
}
