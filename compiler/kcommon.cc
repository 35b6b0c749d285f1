#include "kcommon.h"

#include <cstring>

void UpperCase(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

size_t CommonExpandTabs(const char* source, char* destination, size_t limit) {
  size_t length = 0;
  destination[0] = '\0';
  const char* rest = source;
  for (const char* tab; (tab = std::strchr(rest, '\t')) != nullptr; rest = tab + 1) {
    size_t need = std::strlen(rest) + length + 8;
    if (limit < need) return need;
    size_t before = static_cast<size_t>(tab - rest);
    std::memcpy(destination + length, rest, before);
    length += before;
    std::memset(destination + length, ' ', 8);
    length = (length + 8) / 8 * 8;
    destination[length] = '\0';
  }
  size_t need = std::strlen(rest) + length + 8;
  if (limit < need) return need;
  std::strcpy(destination + length, rest);
  return 0;
}
