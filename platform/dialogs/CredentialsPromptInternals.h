#pragma once
// The state of CredentialsPrompt.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <mutex>

#include "platform/dialogs/CredentialsPrompt.h"

namespace credentials_prompt_internals {

extern std::mutex g_handlerLock;
extern CredentialsPromptHandler g_handler;

}  // namespace credentials_prompt_internals
