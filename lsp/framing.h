// The transport of the language server: messages framed by a header block
// ("Content-Length: N", optionally "Content-Type: ...", then an empty line)
// and N bytes of JSON.  The reader never trusts the header: a missing,
// negative, non-numeric or oversized length is reported and the reader
// finds the next header, so one bad message costs only itself.
#ifndef LSP_FRAMING_H_
#define LSP_FRAMING_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace klsp {

// The largest message body the server reads (64 MiB).  A client's message
// announced larger is skipped, its bytes read and dropped, never held.
inline constexpr size_t kMaxMessageSize = size_t{64} << 20;
// The longest header line kept; the rest of a longer line is dropped.
inline constexpr size_t kMaxHeaderLine = 1024;

struct Frame {
  enum class Kind {
    kMessage,     // body holds the message's bytes
    kBadHeader,   // error says why; the reader has resumed at the next header
    kTooLarge,    // the announced body was larger than the limit and was skipped
    kEnd,         // end of input (also inside a message: the client is gone)
  };
  Kind kind = Kind::kEnd;
  std::string body;
  std::string error;
};

class FrameReader {
 public:
  explicit FrameReader(std::istream& in, size_t maxMessage = kMaxMessageSize) : in_(in), max_(maxMessage) {}
  Frame Next();

 private:
  // One header line without its line end; false at end of input.
  bool HeaderLine(std::string* line);
  bool Skip(size_t bytes);

  std::istream& in_;
  size_t max_;
};

// Writes one message with its header and flushes.
void WriteFrame(std::ostream& out, std::string_view body);

}  // namespace klsp

#endif  // LSP_FRAMING_H_
