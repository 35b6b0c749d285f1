// Reading values of profile lines: the scope check and '=' token of
// GetValue, and the comma list record.  The reading rules themselves (quote
// removal, flag lists, comma lists, the decimal reading) are the language's.
#ifndef COMPILER_VALUES_H_
#define COMPILER_VALUES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "char_set.h"
#include "comma_list.h"
#include "flag_list.h"
#include "line_state.h"
#include "quotes.h"
#include "read_decimal.h"
#include "vocabulary.h"

struct Compiler;

// Description used in messages, and the scopes a keyword needs.
enum class Scope { kGlobal, kExtension, kDisk };

// Checks the scope, consumes the '=' token and returns the value (quotes
// removed), or nullptr after printing the scope / format message (or
// silently when the line has no value).
char* GetValue(Compiler& c, const char* description, Scope scope = Scope::kGlobal);


// Writes a comma list record (tag, fill to 4, length, texts) from the value
// as written in the message copy.  On success returns 1, leaves the write
// position at the copied text and sets *length (with the final NUL) and
// *count; the caller advances the write position by *length.
int AddCommaList(Compiler& c, char* value, uint8_t tag, uint32_t minimum, uint32_t* length,
                 uint32_t* count);

#endif  // COMPILER_VALUES_H_
