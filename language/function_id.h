// The FUNCTION_ID line after its pattern: the flag words, then the
// KEY=value settings (WORDNUM, COLUMN, MAXLINES, STARTLINE, NAME_OFFSET,
// NAME_LENGTH).  Inline: the compiler reads them on its fast path.
#ifndef LANGUAGE_FUNCTION_ID_H_
#define LANGUAGE_FUNCTION_ID_H_

#include <cstdint>
#include <cstring>
#include <string_view>

#include "char_set.h"
#include "flag_list.h"
#include "quotes.h"
#include "read_decimal.h"
#include "vocabulary.h"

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
inline char* ReadFunctionIdFlags(char* pattern, uint32_t* flags) {
  char* quote = pattern + std::strlen(pattern);
  char* separator = std::strchr(quote + 2, ',');
  if (separator == nullptr) separator = std::strchr(quote + 2, ';');
  if (separator == nullptr) return nullptr;
  *separator = '\0';
  if (!ParseFlagList(quote + 1, kformat::kFunctionIdFlags, flags)) return nullptr;
  return separator + 1;
}

namespace function_id {

// COLUMN=n, n&m or n-m (the range sets the flag 0x0200); columns count from 0.
inline void ReadColumns(std::string_view value, FunctionIdSettings* s, uint32_t* flags) {
  size_t split = value.find('&');
  if (split == std::string_view::npos) {
    split = value.find('-');
    if (split != std::string_view::npos) *flags |= kformat::funcid::kFlagColumnRange;
  }
  auto column = [](std::string_view text) {
    int32_t n = ReadDecimal(text);
    return n > 0 ? n - 1 : n;
  };
  s->column1 = column(value.substr(0, split));
  if (split != std::string_view::npos) s->column2 = column(value.substr(split + 1));
}

}  // namespace function_id

// Applies one KEY=value setting (key and value are parts of the line, not
// cut from it); false for an unknown key, which changes nothing.
inline bool ApplyFunctionIdSetting(std::string_view key, std::string_view value, FunctionIdSettings* s,
                                   uint32_t* flags) {
  if (key == "WORDNUM") {
    s->wordNum = ReadDecimal(value);
  } else if (key == "NAME_OFFSET") {
    s->nameOffset = ReadDecimal(value);
  } else if (key == "NAME_LENGTH") {
    s->nameLength = ReadDecimal(value);
  } else if (key == "MAXLINES") {
    s->maxLines = ReadDecimal(value);
  } else if (key == "STARTLINE") {
    s->startLine = ReadDecimal(value);
  } else if (key == "COLUMN") {
    function_id::ReadColumns(value, s, flags);
  } else {
    return false;
  }
  return true;
}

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

// How a FUNCTION_ID value reads: _RESET (or "_RESET;"), a pattern that is
// not quoted or empty, flag words or settings that fail, or an entry.
enum class FunctionIdValue { kReset, kNotQuoted, kEmpty, kFailed, kEntry };

// Reads the value as quote removal left it: the pattern (value itself),
// the flag words after it and the settings after those.  An unknown key of
// the settings is handed to onUnknown and passed over.
template <typename OnUnknown>
FunctionIdValue ReadFunctionIdValue(char* value, uint32_t* flags, FunctionIdSettings* s, OnUnknown onUnknown) {
  if (value[0] == '_' && (IsReset(value) || std::strcmp(value, "_RESET;") == 0)) return FunctionIdValue::kReset;
  if (!WasQuoted(value)) return FunctionIdValue::kNotQuoted;
  // An empty pattern would end the list for the editor.
  if (value[0] == '\0') return FunctionIdValue::kEmpty;
  *flags = 0;
  char* settingsText = ReadFunctionIdFlags(value, flags);
  if (settingsText == nullptr) return FunctionIdValue::kFailed;
  *s = FunctionIdSettings{};
  if (!ReadFunctionIdSettings(settingsText, s, flags, onUnknown)) return FunctionIdValue::kFailed;
  return FunctionIdValue::kEntry;
}

#endif  // LANGUAGE_FUNCTION_ID_H_
