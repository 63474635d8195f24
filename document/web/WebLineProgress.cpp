/*
 * Keeps the two counts and passes each new value to the link, if set.
 */
#include "document/web/WebLineProgress.h"

void CWebLineProgress::SetExpected(std::int32_t expected) {
  expected_ = expected;
  if (link_) link_->SetRange(expected_);
}

void CWebLineProgress::AddLine(const std::string& text) {
  // Added as unsigned, since signed overflow would be undefined.
  received_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(received_) +
                                        static_cast<std::uint32_t>(text.size()));
  if (link_) link_->SetPos(received_);
}

bool CWebLineProgress::IsCancelled() { return link_ && link_->IsCancelled(); }
