// A text document as the language server holds it: the text, its lines,
// and positions in both the server's terms (a byte offset within a line's
// UTF-8 text) and the client's (a character offset counted in the
// negotiated encoding, UTF-16 code units by default or UTF-8 bytes).
#ifndef LSP_DOCUMENT_H_
#define LSP_DOCUMENT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace klsp {

enum class Encoding { kUtf16, kUtf8 };

// A place in the document: the line from 0 and the byte offset within that
// line's text (its line end not counted).
struct Pos {
  size_t line = 0;
  size_t byte = 0;
  friend bool operator==(const Pos&, const Pos&) = default;
};

struct Span {
  Pos start, end;
  friend bool operator==(const Span&, const Span&) = default;
};

class Document {
 public:
  explicit Document(std::string text = "");

  const std::string& text() const { return text_; }
  // Lines end at "\n" (a "\r" before it belongs to the line end, as the
  // compiler drops it); the text after the last "\n" is the last line, so a
  // text ending in "\n" has an empty last line.
  size_t LineCount() const { return starts_.size(); }
  // The line's text without its line end; an empty text past the last line.
  std::string_view Line(size_t line) const;

  // The byte position of a client position: a character past the end of its
  // line stands for the line's end, a line past the last for the document's
  // end; a position inside a character stands for the character's start.
  Pos FromClient(size_t line, size_t character, Encoding encoding) const;
  // The client's character offset of a byte position (clamped like FromClient).
  size_t ToClient(Pos pos, Encoding encoding) const;

  // The LSP JSON of a position and a range.
  nlohmann::json PositionJson(Pos pos, Encoding encoding) const;
  nlohmann::json RangeJson(Span span, Encoding encoding) const;

  // Replaces the text between two byte positions (incremental change).
  void Replace(Span span, std::string_view text);

 private:
  void Index();
  size_t Offset(Pos pos) const;  // in text_, clamped

  std::string text_;
  std::vector<size_t> starts_;  // offset of each line's first byte
};

}  // namespace klsp

#endif  // LSP_DOCUMENT_H_
