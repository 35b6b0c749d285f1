// A profile text compiled in memory, as `kprofile -W` would compile it as
// a file of its own: the compiled bytes and every message as a record.
// Formatting checks its result with it, and the tests compile what the
// server offers.
#ifndef LSP_FEATURES_COMPILE_TEXT_H_
#define LSP_FEATURES_COMPILE_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "message_sink.h"

namespace klsp {

struct CompiledMessage {
  MessageEvent::Kind kind = MessageEvent::Kind::kError;
  std::string text;
  unsigned long line = 0;  // from 1; 0: about no line
  unsigned long relatedLine = 0;
  friend bool operator==(const CompiledMessage&, const CompiledMessage&) = default;
};

struct TextCompilation {
  bool compiled = false;        // the bytes could be assembled
  std::vector<uint8_t> bytes;   // K.PRO
  std::vector<CompiledMessage> messages;
};

// warnings: as with -W (warnings and hints among the messages).
TextCompilation CompileText(std::string_view text, bool warnings = true);

}  // namespace klsp

#endif  // LSP_FEATURES_COMPILE_TEXT_H_
