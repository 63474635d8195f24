// Texts of the string table by id. Each getter answers an empty text for an
// unknown id. The static buffers belong to the user-interface thread and are
// reused by the next call of the same getter.
#pragma once

#include <cstddef>
#include <string>

struct BuiltInString;
class CResourceModule;

// Copies the text of the id into the buffer (at most size - 1 bytes, never
// splitting a UTF-8 character, always terminated): the translated string
// table's text when it has one, else the current resource module's. False,
// with an empty buffer, when the id is unknown.
bool LoadResString(unsigned id, char* buffer, std::size_t size);

// The same lookup with a given module (null: the program's own resources):
// true when the translated string table had the id, its "\n" pairs turned
// into line breaks; otherwise the module's text (empty when it has none) and
// false.
bool LoadTranslatedString(const CResourceModule* module, unsigned id, char* buffer,
                          std::size_t size);

// The text in a static 512-byte buffer (at most 511 bytes).
const char* GetResString(unsigned id);
// The same in a second buffer, so that two texts can be held at once.
const char* GetResString2(unsigned id);
// The text after the string's first line break (the whole text without
// one), as a string object.
std::string GetResStringAfterNewline(unsigned id);

// The text of the id used as a C format with the arguments, in one shared
// 512-byte buffer (at most 511 bytes). A translated text whose conversions do
// not match the arguments is not used: the program's own text is formatted
// instead, and a format that matches neither is given back unformatted.
// FormatResStringInt takes one integer conversion, FormatResString one
// "%s", FormatResString2Args two.
const char* FormatResStringInt(unsigned id, int number);
const char* FormatResString(unsigned id, const char* text);
const char* FormatResString2Args(unsigned id, const char* first, const char* second);

// Replaces the table the getters search (sorted by id); null restores the
// built-in table. For tests.
void SetResStringTableForTest(const BuiltInString* strings, unsigned count);
