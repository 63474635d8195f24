// Texts of the string table by id. Each getter answers an empty text for an
// unknown id. The static buffers belong to the user-interface thread and are
// reused by the next call of the same getter.
#pragma once

#include <cstddef>
#include <string>

struct BuiltInString;

// Copies the text of the id into the buffer (at most size - 1 bytes, never
// splitting a UTF-8 character, always terminated). False, with an empty
// buffer, when the id is unknown.
bool LoadResString(unsigned id, char* buffer, std::size_t size);

// The text in a static 512-byte buffer (at most 511 bytes).
const char* GetResString(unsigned id);
// The same in a second buffer, so that two texts can be held at once.
const char* GetResString2(unsigned id);
// The part of the text after its first line break (the tooltip of a
// "prompt\ntip" string), in a third buffer; the whole text when it has none.
const char* GetResStringTip(unsigned id);
// The same as GetResStringTip, as a string object.
std::string GetResStringAfterNewline(unsigned id);

// Replaces the table the getters search (sorted by id); null restores the
// built-in table. For tests.
void SetResStringTableForTest(const BuiltInString* strings, unsigned count);
