#pragma once
// The state of MailSender.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/system/MailSender.h"

namespace mail_sender_internals {

extern MailSender* g_sender;

}  // namespace mail_sender_internals
