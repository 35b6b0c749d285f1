/*
 * Overwrites commas with NULs in one pass; "c,,h" yields three strings.
 */
#include "comma_list.h"

uint32_t SplitCommaList(char* text, size_t length) {
  uint32_t n = 1;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == ',') {
      text[i] = '\0';
      ++n;
    }
  }
  return n;
}
