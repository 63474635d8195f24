// Functions of the document code that only the tests call: the program
// never needs them, so they are defined here rather than in its libraries.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dialogs/ProcessDialog.h"
#include "document/LayoutFileFactory.h"
#include "document/LayoutFileFactoryInternals.h"
#include "document/web/ProgressLink.h"
#include "document/xml/XmlNodeWrapper.h"

void CLayoutFileFactory::SetCurrent(CLayoutFileFactory* factory) {
  layout_file_factory_internals::g_current = factory;
}

const LayoutSaveType* LayoutSaveTypes(int& count) {
  count = layout_file_factory_internals::kSaveTypeCount;
  return layout_file_factory_internals::kSaveTypes;
}

HWND CProgressLink::GetWindow() const {
  if (mode_ == kAttachedBar) return bar_;
  return dialog_ ? dialog_->GetWindow() : nullptr;
}

bool CProgressLink::IsOpen() const {
  if (mode_ == kAttachedBar) return bar_ != nullptr;
  return dialog_ && dialog_->IsOpen();
}

CXmlNodeWrapper& CXmlNodeWrapper::operator=(const XmlNodeRef& node) {
  node_ = node;
  return *this;
}
