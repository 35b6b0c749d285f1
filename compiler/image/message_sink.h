// Where the compiler's messages go as data.  A plain run prints every
// message on Compiler::out; a program that wants the messages as records
// (the language server, tests) sets Compiler::sink, and every message,
// warning and hint then reaches the sink instead, with the text exactly as
// it would have been printed (without the "FILE:LINE: " prefix).
#ifndef COMPILER_MESSAGE_SINK_H_
#define COMPILER_MESSAGE_SINK_H_

#include <string_view>

struct MessageEvent {
  enum class Kind {
    kError,    // a message about a line, or about the run (file == nullptr)
    kMore,     // a further line of the message just sent (no location of its own)
    kWarning,  // -W: "warning: ..."
    kHint,     // -W: "hint: ..."
  };
  Kind kind = Kind::kError;
  // The printf format of an error or more line, as written in the source: a
  // stable name of the message's kind.  nullptr for warnings and hints.
  const char* format = nullptr;
  // The warning's class ("switch", "number", ...; warnings.h); nullptr else.
  const char* warningClass = nullptr;
  // The text as printed, without the location prefix and, for warnings and
  // hints, without "warning: " / "hint: ".
  std::string_view text;
  // The line the message is about: the input file as named and its
  // physical line from 1; nullptr and 0 when it is about no line.
  const char* file = nullptr;
  unsigned long line = 0;
  // The word it is about: its column in the physical line from 1 (before
  // tab expansion) and its length in characters; 0 and 0 for the whole line.
  unsigned long column = 0;
  unsigned long length = 0;
  // Another place the message names (the first of two bindings of a key,
  // the first setting of a colour area); nullptr and 0 when there is none.
  const char* relatedFile = nullptr;
  unsigned long relatedLine = 0;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void OnMessage(const MessageEvent& event) = 0;
};

#endif  // COMPILER_MESSAGE_SINK_H_
