#include "document/xmllayout/Ascii85Group.h"

int Ascii85Group(std::uint32_t group, int bytes, char text[5]) {
  if (bytes == 4 && group == 0) {
    text[0] = 'z';
    return 1;
  }
  if (bytes < 4) group <<= 8 * (4 - bytes);
  for (int i = 4; i >= 0; --i) {
    text[i] = static_cast<char>('!' + group % 85);
    group /= 85;
  }
  return bytes + 1;
}
