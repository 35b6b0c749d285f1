#include "framing.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace klsp {

namespace {

constexpr std::string_view kLengthHeader = "content-length:";
// The largest body that is read to be dropped (1 GiB).
constexpr size_t kMaxSkipped = size_t{1} << 30;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value of a Content-Length header: digits only.  A value too long to
// be a size is as good as infinite (it is larger than any limit).
std::optional<size_t> ParseLength(std::string_view text) {
  text = Trim(text);
  if (text.empty() || text.size() > 18) {
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
      return SIZE_MAX;
    }
    return std::nullopt;
  }
  size_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    uint64_t next = static_cast<uint64_t>(value) * 10 + static_cast<uint64_t>(ch - '0');
    value = next > SIZE_MAX ? SIZE_MAX : static_cast<size_t>(next);
  }
  return value;
}

// What the header lines of one block said.
struct Header {
  bool any = false;         // a line other than an empty one was seen
  bool haveLength = false;
  std::optional<size_t> length;
  std::string lengthText;   // as written
  std::string problem;      // the first thing wrong, empty when none
};

void Note(Header& h, std::string problem) {
  if (h.problem.empty()) h.problem = std::move(problem);
}

void ReadHeaderLine(Header& h, std::string_view line) {
  h.any = true;
  std::string lower = Lower(line);
  size_t at = lower.find(kLengthHeader);
  if (at == std::string::npos) {
    // Another header ("Content-Type: ...") is accepted and ignored;
    // anything else is noise between messages.
    if (line.find(':') == std::string_view::npos) Note(h, "a header line without a name: it is not a message header");
    return;
  }
  if (at != 0) {
    // A header after the rest of a message whose length was wrong: the
    // next message starts here, and what came before it is dropped.
    h = Header{};
    h.any = true;
    Note(h, "bytes before the header (the previous message's Content-Length was wrong)");
  }
  std::optional<size_t> length = ParseLength(line.substr(at + kLengthHeader.size()));
  if (!length) {
    Note(h, "Content-Length is not a number of bytes: \"" + std::string(Trim(line.substr(at + kLengthHeader.size()))) + "\"");
    h.haveLength = true;
    h.length.reset();
    return;
  }
  if (h.haveLength && h.length != length) {
    h.haveLength = true;
    h.length.reset();
    h.problem = "two different Content-Length headers";
    return;
  }
  h.haveLength = true;
  h.length = length;
  h.lengthText = Trim(line.substr(at + kLengthHeader.size()));
}

}  // namespace

bool FrameReader::HeaderLine(std::string* line) {
  line->clear();
  std::istream::int_type ch;
  while ((ch = in_.get()) != std::istream::traits_type::eof()) {
    if (ch == '\n') {
      if (!line->empty() && line->back() == '\r') line->pop_back();
      return true;
    }
    line->push_back(static_cast<char>(ch));
    // Keep the end of an endless line: a header after noise stands there.
    if (line->size() > 2 * kMaxHeaderLine) line->erase(0, line->size() - kMaxHeaderLine);
  }
  return false;
}

bool FrameReader::Skip(size_t bytes) {
  char buffer[1 << 16];
  while (bytes > 0) {
    size_t n = std::min(bytes, sizeof buffer);
    in_.read(buffer, static_cast<std::streamsize>(n));
    if (static_cast<size_t>(in_.gcount()) != n) return false;
    bytes -= n;
  }
  return true;
}

Frame FrameReader::Next() {
  Frame frame;
  Header h;
  std::string line;
  for (;;) {
    if (!HeaderLine(&line)) return frame;  // kEnd
    if (!line.empty()) {
      ReadHeaderLine(h, line);
      continue;
    }
    if (!h.any) continue;  // blank lines between messages
    break;
  }
  if (!h.haveLength) {
    frame.kind = Frame::Kind::kBadHeader;
    frame.error = h.problem.empty() ? "a message without a Content-Length header" : h.problem;
    return frame;
  }
  if (!h.length) {
    frame.kind = Frame::Kind::kBadHeader;
    frame.error = h.problem;
    return frame;
  }
  size_t length = *h.length;
  if (length > max_) {
    // A body a client could send is read and dropped; a length beyond
    // that is a lie, and the reader looks for the next header instead.
    frame.kind = Frame::Kind::kTooLarge;
    frame.error = "a message of " + h.lengthText + " bytes is over the limit of " + std::to_string(max_) +
                  " bytes: it was skipped";
    // (When the input ends on the way, the next frame is the end.)
    if (length <= kMaxSkipped) Skip(length);
    return frame;
  }
  frame.body.resize(length);
  in_.read(frame.body.data(), static_cast<std::streamsize>(length));
  if (static_cast<size_t>(in_.gcount()) != length) {
    frame.body.clear();
    return frame;  // kEnd inside a message
  }
  if (!h.problem.empty()) {
    // A good message after noise: answer the message, the noise is logged.
    frame.error = h.problem;
  }
  frame.kind = Frame::Kind::kMessage;
  return frame;
}

void WriteFrame(std::ostream& out, std::string_view body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n";
  out.write(body.data(), static_cast<std::streamsize>(body.size()));
  out.flush();
}

}  // namespace klsp
