/*
 * Packs separated text into one buffer of NUL-ended items, and edits or measures such a buffer.
 */
#include "string_list.h"

#include <cstring>

std::string StringListItems(std::string_view value, bool* endsEmpty) {
  std::string items(value);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] != ',' && items[i] != ';') continue;
    if (i > 0 && items[i - 1] == '\\') {
      items.erase(i - 1, 1);  // the separator belongs to the item
      // The separator has moved to i - 1, so the loop goes on after it.
      --i;
    } else {
      items[i] = '\0';
    }
  }
  *endsEmpty = items.empty() || items.back() == '\0';
  return items;
}

bool MarkAllLetters(char* list) {
  char* letters = std::strstr(list, "A-Z");
  if (letters == nullptr) return false;
  static const char kAllLetters[4] = {'\xFF', ' ', ' ', '\0'};
  std::memcpy(letters, kAllLetters, 4);
  return true;
}

size_t StringListSize(const char* list, size_t size) {
  size_t p = 0;
  while (p < size && list[p] != '\0') {
    while (p < size && list[p] != '\0') ++p;
    ++p;
  }
  // p stands on the empty item's NUL, which counts too.
  return p < size ? p + 1 : size;
}
