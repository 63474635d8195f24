#pragma once
// The state of TextNote_format.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

namespace text_note_format_internals {

// The title a note without one shows.
inline constexpr const char* kNoTitle = "Text Note";

}  // namespace text_note_format_internals
