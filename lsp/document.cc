/*
 * Holds a text with the offset at which each line starts, and converts between byte positions and
 * client offsets by walking a line one character at a time. The constructor and Replace both end
 * in Index, so the other methods can count on starts_ matching text_. Conversions and Offset go
 * through Line, whose length leaves out the line end and serves as the limit for clamping.
 */
#include "document.h"

#include <algorithm>

namespace klsp {

namespace {

// Bytes of the UTF-8 character that starts with lead (1 for a byte that
// cannot start one: such bytes are counted one by one).
size_t Utf8Length(unsigned char lead) {
  if (lead < 0xc0) return 1;
  if (lead < 0xe0) return 2;
  if (lead < 0xf0) return 3;
  if (lead < 0xf8) return 4;
  return 1;
}

// The units of one character in the client's encoding.
size_t Units(size_t bytes, Encoding encoding) {
  if (encoding == Encoding::kUtf8) return bytes;
  // A four-byte character lies above U+FFFF and takes a surrogate pair in UTF-16.
  return bytes == 4 ? 2 : 1;
}

}  // namespace

Document::Document(std::string text) : text_(std::move(text)) { Index(); }

void Document::Index() {
  // Even an empty text has one line, so starts_.size() - 1 in FromClient cannot wrap.
  starts_.assign(1, 0);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n') starts_.push_back(i + 1);
  }
}

std::string_view Document::Line(size_t line) const {
  if (line >= starts_.size()) return {};
  size_t start = starts_[line];
  size_t end = line + 1 < starts_.size() ? starts_[line + 1] - 1 : text_.size();
  // Without a "\n" after it, a final "\r" stays text: "a\r\nb\r" has the lines "a" and "b\r".
  if (end > start && text_[end - 1] == '\r' && line + 1 < starts_.size()) --end;
  return std::string_view(text_).substr(start, end - start);
}

Pos Document::FromClient(size_t line, size_t character, Encoding encoding) const {
  if (line >= starts_.size()) return Pos{starts_.size() - 1, Line(starts_.size() - 1).size()};
  std::string_view text = Line(line);
  size_t byte = 0, units = 0;
  while (byte < text.size()) {
    // A character cut short at the line's end must not carry byte past the text.
    size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[byte])), text.size() - byte);
    size_t u = Units(n, encoding);
    // In UTF-16, character 1 before a four-byte character stays at byte 0, as 0 + 2 > 1.
    if (units + u > character) break;
    units += u;
    byte += n;
  }
  return Pos{line, byte};
}

size_t Document::ToClient(Pos pos, Encoding encoding) const {
  std::string_view text = Line(pos.line);
  size_t end = std::min(pos.byte, text.size());
  size_t byte = 0, units = 0;
  while (byte < end) {
    size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[byte])), text.size() - byte);
    units += Units(n, encoding);
    byte += n;
  }
  return units;
}

nlohmann::json Document::PositionJson(Pos pos, Encoding encoding) const {
  return {{"line", pos.line}, {"character", ToClient(pos, encoding)}};
}

nlohmann::json Document::RangeJson(Span span, Encoding encoding) const {
  return {{"start", PositionJson(span.start, encoding)}, {"end", PositionJson(span.end, encoding)}};
}

size_t Document::Offset(Pos pos) const {
  if (pos.line >= starts_.size()) return text_.size();
  return starts_[pos.line] + std::min(pos.byte, Line(pos.line).size());
}

void Document::Replace(Span span, std::string_view text) {
  // An end before the start gives an empty range, so to - from cannot wrap and the text is
  // inserted at the start.
  size_t from = Offset(span.start), to = std::max(from, Offset(span.end));
  text_.replace(from, to - from, text);
  Index();
}

}  // namespace klsp
