// The FUNCTION_ID line after its pattern: the flag words, then the
// KEY=value settings (WORDNUM, COLUMN, MAXLINES, STARTLINE, NAME_OFFSET,
// NAME_LENGTH).
#ifndef LANGUAGE_FUNCTION_ID_H_
#define LANGUAGE_FUNCTION_ID_H_

#include <cstdint>
#include <string_view>

#include "char_set.h"

// The settings of a FUNCTION_ID line, at their defaults.
struct FunctionIdSettings {
  int32_t wordNum = 0;
  int32_t column1 = -1;
  int32_t column2 = -1;
  int32_t maxLines = -1;
  int32_t startLine = 1;
  int32_t nameOffset = -99;
  int32_t nameLength = -1;
};

// Parses the flag words, which run from the pattern's closing quote to the
// first comma after it (or, on a line without one, the first semicolon).
// pattern is the pattern as quote removal left it, its closing quote made
// NUL; the search may pass that NUL and further ones (the bytes behind a
// cut comment are still in the line).  Returns the settings text after the
// separator, or nullptr.
char* ReadFunctionIdFlags(char* pattern, uint32_t* flags);

// Applies one KEY=value setting (key and value are parts of the line, not
// cut from it); false for an unknown key, which changes nothing.
bool ApplyFunctionIdSetting(std::string_view key, std::string_view value, FunctionIdSettings* s,
                            uint32_t* flags);

// The settings text: KEY=value tokens separated by commas, semicolons and
// blanks.  False for a token without '=' or with an empty value.  An
// unknown key is handed to onUnknown (as a part of the line) and passed
// over.
template <typename OnUnknown>
bool ReadFunctionIdSettings(char* text, FunctionIdSettings* s, uint32_t* flags, OnUnknown onUnknown) {
  static constexpr CharSet kSeparators(",; ");
  static constexpr CharSet kValueEnd = kSeparators.WithEnd();
  static constexpr CharSet kKeyEnd = CharSet(",; =").WithEnd();
  for (char* p = text;;) {
    while (kSeparators(*p)) ++p;
    if (*p == '\0') return true;
    char* token = p;
    // The key ends at the token's first '='; a token without one fails.
    while (!kKeyEnd(*p)) ++p;
    if (*p != '=') return false;
    char* equals = p;
    char* v = equals + 1;
    while (*v == ' ') ++v;
    p = v;
    while (!kValueEnd(*p)) ++p;
    if (p == v) return false;
    std::string_view key(token, static_cast<size_t>(equals - token));
    if (!ApplyFunctionIdSetting(key, std::string_view(v, static_cast<size_t>(p - v)), s, flags)) onUnknown(key);
  }
}

#endif  // LANGUAGE_FUNCTION_ID_H_
