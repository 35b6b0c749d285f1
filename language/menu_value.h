// The label and command of a MENU or MENUITEM value.
#ifndef LANGUAGE_MENU_VALUE_H_
#define LANGUAGE_MENU_VALUE_H_

#include <cstring>
#include <string_view>

#include "line_state.h"
#include "quotes.h"

// Label and command in the case as written (both inside the message copy).
struct MenuText {
  std::string_view label;
  std::string_view command;  // empty: none
};

// Splits the value (a position in the line, as quote removal left it)
// using the message copy.  A quoted label is unquoted in the copy itself;
// an unquoted one ends at the first comma.  The command follows the
// label's closing quote or its comma, blanks skipped.  A quoted label left
// open before a comment ends at the cut, and the command is then read from
// the bytes behind it.
inline MenuText SplitMenuValue(LineState& line, char* value) {
  MenuText t;
  char* text = line.CopyAt(value);
  const char* copyEnd = line.copy + sizeof line.copy;
  char* rest;
  if (text > line.copy && (text[-1] == '"' || text[-1] == '\'')) {
    char* label = StripQuotes(text - 1, nullptr, copyEnd);
    t.label = label;
    rest = label + t.label.size() + 1;  // what follows the closing quote
  } else {
    char* comma = std::strchr(text, ',');
    if (comma == nullptr) {
      t.label = text;
      return t;
    }
    t.label = std::string_view(text, static_cast<size_t>(comma - text));
    rest = comma;
  }
  if (*rest == ',') ++rest;
  while (*rest == ' ' || *rest == '\t') ++rest;
  t.command = StripQuotes(rest, nullptr, copyEnd);
  return t;
}

#endif  // LANGUAGE_MENU_VALUE_H_
