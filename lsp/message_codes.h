// The diagnostic code of each compiler message: a short name that stays
// the same when a message's wording is mended.
#ifndef LSP_MESSAGE_CODES_H_
#define LSP_MESSAGE_CODES_H_

#include <string>

#include "compilation.h"

namespace klsp {

struct MessageCode {
  const char* format;  // the compiler's printf format, exactly as written
  const char* code;
};

// Every format that can start a diagnostic, with its code (a further
// line of a message, "  %s", joins the diagnostic of the line before).
extern const MessageCode kMessageCodes[];
extern const size_t kMessageCodeCount;

// The code of a message: from the table for an error ("message" for a
// format the table lacks), "warning.<class>" for a warning ("warning" when
// it has no class), "hint" for a hint.
std::string CodeOf(const Message& message);

}  // namespace klsp

#endif  // LSP_MESSAGE_CODES_H_
