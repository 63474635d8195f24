// The prompt for a user name and password that a web request shows when a
// server refuses its credentials.
#pragma once

#include <functional>
#include <string>

// Asks for credentials for the address; the user name and password hold the
// current ones on entry and the new ones when the user confirms (true).
bool PromptForCredentials(const std::string& address, std::string& user, std::string& password);

// Replaces the dialog by a handler (tests and headless runs); an empty
// handler brings the dialog back.
using CredentialsPromptHandler =
    std::function<bool(const std::string& address, std::string& user, std::string& password)>;
// Only the tests call it; defined in tests/support/probes.
void SetCredentialsPromptHandler(CredentialsPromptHandler handler);
