/*
 * Sorts one token into name or pattern by its first dot alone: "C.*" is cut to "C", while "*.c"
 * and "a.b.*" stay whole.
 */
#include "extension_name.h"

#include <cstring>

ExtensionNameToken ReadExtensionName(char* token) {
  ExtensionNameToken t;
  size_t length = std::strlen(token);
  if (length > 1 && (std::strchr(token, '.') != nullptr || std::strchr(token, '*') != nullptr)) t.patternFlag = 1;
  char* dot = std::strchr(token, '.');
  if (length > 1 && dot != nullptr && (dot[1] == '\0' || dot[1] == '*')) {
    if (dot == token) {
      t.emptyName = true;
    } else {
      *dot = '\0';
    }
  }
  return t;
}
