// How a STYLEWORD value reads: the quoted word and the flag words after it.
#ifndef LANGUAGE_STYLE_WORD_H_
#define LANGUAGE_STYLE_WORD_H_

#include <cstdint>
#include <cstring>

#include "char_set.h"
#include "flag_list.h"
#include "line_state.h"
#include "quotes.h"
#include "vocabulary.h"

// _RESET, a word that is not quoted, flag words that fail, or a word.
enum class StyleWordValue { kReset, kNotQuoted, kFailed, kWord };

// Reads the value (a position in the line, as quote removal left it): the
// flag words follow the closing quote (the NUL quote removal left there),
// and *word is the word as written, unquoted in the message copy (longer
// than its field when it was written so).
inline StyleWordValue ReadStyleWordValue(LineState& line, char* value, uint32_t* flags, const char** word) {
  if (IsReset(value)) return StyleWordValue::kReset;
  if (!WasQuoted(value)) return StyleWordValue::kNotQuoted;
  *flags = 0;
  if (!ParseFlagList(value + std::strlen(value) + 1, kformat::kStyleWordFlags, flags)) return StyleWordValue::kFailed;
  *word = StripQuotes(line.CopyAt(value) - 1, nullptr, line.copy + sizeof line.copy);
  return StyleWordValue::kWord;
}

#endif  // LANGUAGE_STYLE_WORD_H_
