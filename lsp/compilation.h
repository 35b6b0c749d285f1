// One compilation of a list of inputs, in-process and without writing a
// file: each input is read from the text the server holds for it (an open
// document's unsaved text) or from its file, the messages are kept as
// records (with -W's warnings and hints), and the compiled bytes are kept
// for the requests that look at what the profile compiles to.  The one
// runner of the compiler in the server: the features compile a text with
// it too (features/compile_text.h).
#ifndef LSP_COMPILATION_H_
#define LSP_COMPILATION_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "message_sink.h"

namespace klsp {

// One input of a compilation: the name its messages give (as written in the
// list, or the document's path relative to the root) and the file's path.
struct Input {
  std::string name;
  std::string path;  // absolute, lexically normal; empty for a document without a file
  friend bool operator==(const Input&, const Input&) = default;
};

// The largest compiled profile the server builds (256 MiB): a few hundred
// kilobytes of some profiles compile to gigabytes, and the server compiles
// on every change.  kprofile's own limit is 2 GiB.
inline constexpr uint32_t kMaxCompiledSize = uint32_t{1} << 28;

// One message as the compiler sent it, copied out of the event.
struct Message {
  MessageEvent::Kind kind = MessageEvent::Kind::kError;
  const char* format = nullptr;  // the compiler's format text (static), nullptr for warnings and hints
  std::string warningClass;
  std::string text;
  int input = -1;             // index into the inputs; -1: about no line
  unsigned long line = 0;     // from 1
  unsigned long column = 0;   // from 1; 0 with length 0: the whole line
  unsigned long length = 0;
  int relatedInput = -1;
  unsigned long relatedLine = 0;
};

struct Compilation {
  std::vector<Input> inputs;
  std::vector<Message> messages;  // in the order printed
  std::vector<uint8_t> bytes;     // empty when nothing could be compiled
  bool compiled = false;
};

// The text of an input the server holds, or nullptr to read its file.
using TextOf = std::function<const std::string*(const Input&)>;

Compilation Compile(const std::vector<Input>& inputs, const TextOf& textOf);

// The message as `kprofile -W -l` prints it: "FILE:LINE: " (for a message
// about a line; "FILE:LINE:COL: " about one word of it), "warning: " or
// "hint: ", the text.
std::string PrintedLine(const Compilation& compilation, const Message& message);

}  // namespace klsp

#endif  // LSP_COMPILATION_H_
