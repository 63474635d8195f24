// The global settings record read by key: the menu rules name settings by
// their stored keys, and the record holds the value the program now uses
// (a command that toggles a setting changes the record, the store follows
// when the settings are saved).
#pragma once

#include <cstdint>

// The record's integer field of a stored key ("Globals.ShowInfoBar"); null
// for a key the record does not hold as an integer.
std::int32_t* FindGlobalInt(const char* key);
// A setting's value as the program now holds it: the record's field when
// the record holds the key, else the settings store's value with the
// default (the default without a store).
std::int32_t GlobalIntSetting(const char* key, std::int32_t defaultValue);
// An on/off setting takes its opposite value, in the record when it holds
// the key and, when stored, in the settings store. Answers the new value.
std::int32_t ToggleGlobalSetting(const char* key, std::int32_t defaultValue, bool stored);
