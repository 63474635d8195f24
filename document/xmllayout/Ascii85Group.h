// The characters of one ASCII85 group, as PostScript and PDF define them:
// shared by the encoders of bitmap text in XML layouts and of PDF image
// data, which differ only in their line ends.
#pragma once

#include <cstdint>

// Writes the characters of a group of 1 to 4 bytes, gathered first byte
// highest in the low `bytes` bytes of `group`, to `text` and answers how
// many: "z" for four zero bytes, else the five base-85 digits of the group;
// a short last group is padded with zeros and keeps one digit more than it
// has bytes.
int Ascii85Group(std::uint32_t group, int bytes, char text[5]);
