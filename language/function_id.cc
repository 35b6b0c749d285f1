/*
 * Reads the part of a FUNCTION_ID line behind the pattern: flag words become bits, and each
 * setting lands in a struct the caller owns.
 */
#include "function_id.h"

#include <cstring>

#include "flag_list.h"
#include "read_decimal.h"
#include "vocabulary.h"

using namespace kformat;

char* ReadFunctionIdFlags(char* pattern, uint32_t* flags) {
  char* quote = pattern + std::strlen(pattern);
  char* separator = std::strchr(quote + 2, ',');
  // A semicolon counts only when no comma follows anywhere later.
  if (separator == nullptr) separator = std::strchr(quote + 2, ';');
  if (separator == nullptr) return nullptr;
  *separator = '\0';
  // The NUL just written bounds the parse; on failure *flags keeps the bits of words already read.
  if (!ParseFlagList(quote + 1, kFunctionIdFlags, flags)) return nullptr;
  return separator + 1;
}

namespace {

// COLUMN=n, n&m or n-m (the range sets the flag 0x0200); columns count from 0.
void ReadColumns(std::string_view value, FunctionIdSettings* s, uint32_t* flags) {
  size_t split = value.find('&');
  if (split == std::string_view::npos) {
    split = value.find('-');
    if (split != std::string_view::npos) *flags |= funcid::kFlagColumnRange;
  }
  auto column = [](std::string_view text) {
    int32_t n = ReadDecimal(text);
    // Zero and negative readings stay as they are, so "5-9" stores 4 and 8, while 0 and 1 both
    // store 0.
    return n > 0 ? n - 1 : n;
  };
  s->column1 = column(value.substr(0, split));
  // With a single number column2 keeps its earlier value.
  if (split != std::string_view::npos) s->column2 = column(value.substr(split + 1));
}

}  // namespace

bool ApplyFunctionIdSetting(std::string_view key, std::string_view value, FunctionIdSettings* s,
                            uint32_t* flags) {
  // Keys must match whole and in upper case.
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
    ReadColumns(value, s, flags);
  } else {
    return false;
  }
  return true;
}
