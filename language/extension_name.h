// The names of an EXTENSION line: its tokens, separated by blanks, tabs and
// commas, each an extension name or a pattern.
#ifndef LANGUAGE_EXTENSION_NAME_H_
#define LANGUAGE_EXTENSION_NAME_H_

#include <cstdint>

// The separators of an EXTENSION value's tokens (for strtok and the like).
inline constexpr char kExtensionNameSeparators[] = " \t,";

// What a token gives.  A token of more than one character holding '.' or
// '*' is a pattern; such a token whose first dot ends it or stands before a
// '*' ("C.", "C.*") names what comes before the dot, and the token is cut
// there in place.
struct ExtensionNameToken {
  uint32_t patternFlag = 0;   // 1 for a pattern
  bool emptyName = false;     // the dot was the token's first character: no name
};
ExtensionNameToken ReadExtensionName(char* token);

#endif  // LANGUAGE_EXTENSION_NAME_H_
