#pragma once
// The state of TextNote_format.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

namespace text_note_format_internals {

// The title a note without one shows.
inline constexpr const char* kNoTitle = "Text Note";
// The marks that end the title and the field names in a note's text.
inline constexpr const char* kTitleMark = "|TITLE|";
inline constexpr const char* kFieldsMark = "|FIELDS|";

}  // namespace text_note_format_internals
