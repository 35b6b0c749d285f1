// Flag lists: words of a table, separated by blanks, tabs, commas or "|".
#ifndef LANGUAGE_FLAG_LIST_H_
#define LANGUAGE_FLAG_LIST_H_

#include <cstdint>

#include "vocabulary.h"

// Turns a list of flag words (a table ending with a nullptr name) into
// bits of *flags.  1 on success, 0 on failure; then *failure, when given,
// receives where the reading stopped: at a word no row names, or at the
// end of the text after a separator.
int ParseFlagList(const char* text, const kformat::FlagWord* table, uint32_t* flags,
                  const char** failure = nullptr);

#endif  // LANGUAGE_FLAG_LIST_H_
