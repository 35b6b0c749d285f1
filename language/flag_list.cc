#include "flag_list.h"

#include <cstring>

using kformat::FlagWord;

static bool IsFlagSeparator(char ch) { return ch == ' ' || ch == '|' || ch == ',' || ch == '\t'; }

int ParseFlagList(const char* text, const FlagWord* table, uint32_t* flags, const char** failure) {
  if (*text == '\0') return 1;
  // Whether the text goes on with the n characters of name (a row's length
  // is its name's, never 0): the rest of the text is measured once, so a
  // longer name is passed over without reading the text.
  const char* end = text + std::strlen(text);
  auto startsWith = [&text, end](const char* name, size_t n) {
    return static_cast<size_t>(end - text) >= n && text[0] == name[0] && std::memcmp(text, name, n) == 0;
  };
  for (;;) {
    while (IsFlagSeparator(*text)) ++text;
    if (*text == '\0') {
      if (failure != nullptr) *failure = text;
      return 0;
    }
    if (*text == ';') return 1;
    if (startsWith("NONE", 4)) {
      for (const FlagWord* row = table; row->name != nullptr; ++row) *flags &= ~row->bit;
      text += 4;
    } else {
      const FlagWord* row = table;
      while (row->name != nullptr && !startsWith(row->name, row->length)) ++row;
      if (row->name == nullptr) {
        if (failure != nullptr) *failure = text;
        return 0;
      }
      *flags |= row->bit;
      text += row->length;
    }
    if (*text == '\0') return 1;
  }
}
