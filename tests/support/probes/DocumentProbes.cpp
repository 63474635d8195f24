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
#include "document/xmllayout/BitmapEncoders.h"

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

bool CA85Encoder::Decode(const std::string& text, std::vector<std::uint8_t>& out) {
  out.clear();
  std::uint64_t group = 0;
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '~') break;
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == 'z' && count == 0) {
      out.insert(out.end(), 4, 0);
      continue;
    }
    if (c < '!' || c > 'u') return false;
    group = group * 85 + static_cast<std::uint64_t>(c - '!');
    if (++count == 5) {
      if (group > 0xFFFFFFFFu) return false;
      for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(group >> (8 * k)));
      group = 0;
      count = 0;
    }
  }
  if (count == 1) return false;
  if (count > 0) {
    for (int k = count; k < 5; ++k) group = group * 85 + 84;
    if (group > 0xFFFFFFFFu) return false;
    for (int k = 0; k < count - 1; ++k)
      out.push_back(static_cast<std::uint8_t>(group >> (8 * (3 - k))));
  }
  return true;
}
