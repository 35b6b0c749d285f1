// LineState: the current line of a profile as the compiler reads it, its
// message copy and the token cursor over it.
#ifndef LANGUAGE_LINE_STATE_H_
#define LANGUAGE_LINE_STATE_H_

#include <cstddef>
#include <cstring>

#include "line_text.h"

// The current line and its message copy.  The token cursor cuts the current
// line in place: each request skips delimiters, returns the token, replaces
// the delimiter that ended it by NUL and moves past it.  Handlers only cut
// and shorten the line, never write past its end, so Load keeps the bytes
// after a line's end at zero by clearing only what the previous line used;
// a read past the end of a line sees an empty text, never bytes of an
// earlier line.  The message copy is taken of the whole buffer.
struct LineState {
  static constexpr size_t kMaxLine = 200;   // characters of one line
  static constexpr size_t kBufferSize = 256;
  char line[kBufferSize] = {};
  char copy[kBufferSize] = {};
  char* cursor = line;

  // Makes text[0, length) (a line as read, NUL at text[length]) the current
  // line, its tabs expanded (CommonExpandTabs with the limit kMaxLine).
  // False when the expansion does not fit: the line is then not usable.
  // A text with tabs must stay as it is while the line is read: ColumnAt
  // counts its columns there.
  bool Load(const char* text, size_t length) { return Load(text, length, std::memchr(text, '\t', length) != nullptr); }
  // The same when the reader has told whether the text holds a tab.  A
  // line without tabs is copied here, inline (every line comes this way).
  bool Load(const char* text, size_t length, bool tab) {
    // Without tabs the expansion is a copy that needs a margin of 8.
    if (tab || length + 8 > kMaxLine) return LoadExpanded(text, length);
    std::memcpy(line, text, length + 1);
    if (used_ > length + 1) std::memset(line + length + 1, 0, used_ - (length + 1));
    used_ = length + 1;
    length_ = length;
    return true;
  }

  // Whether the loaded line is the text Load was given, byte for byte (no
  // tab was expanded).
  bool AsGiven() const { return used_ != kMaxLine + 1; }

  // Cuts the comment off the loaded line (RemoveComment).
  void CutComment();

  // Makes the message copy of the whole buffer.  Only the bytes either
  // buffer may hold other than zero are copied.
  void TakeCopy() {
    std::memcpy(copy, line, used_ > copyUsed_ ? used_ : copyUsed_);
    copyUsed_ = used_;
  }

  // Upper-cases the line from p to its end as loaded and cut by CutComment
  // (p lies after every NUL that has cut the line since).
  void UpperCaseFrom(char* p) {
    if (p < line + length_) UpperCaseSpan(p, static_cast<size_t>(line + length_ - p));
  }

  // The column, from 1, in the physical line of the byte at offset `offset` of the loaded line
  // (tabs expanded), as an editor counts it before tab expansion.
  unsigned long ColumnAt(size_t offset) const;
  // The same for a character of the line or of its message copy; 0 for
  // any other place.
  unsigned long ColumnOf(const char* p) const;
  // Where the reader of the lines keeps the column of the loaded line's
  // first character in its physical line (ReadLine::column); nullptr: 1.
  const unsigned long* firstColumn = nullptr;

  // The next token up to one of the delimiters, or nullptr at the end of the line.
  char* NextToken(const char* delimiters);
  // The message copy's character at the same position as p in the line.
  char* CopyAt(const char* p) { return copy + (p - line); }
  const char* Rest() const { return cursor; }

 private:
  char* NextTokenOfMany(const char* delimiters);
  // Load through CommonExpandTabs, and of a line too long without tabs.
  bool LoadExpanded(const char* text, size_t length);

  // The text as read when its tabs were expanded: only then is used_
  // kMaxLine + 1 (a line copied without expansion uses at most kMaxLine - 7).
  const char* raw_ = nullptr;
  size_t length_ = 0;              // characters of the line as loaded, up to its comment
  size_t used_ = kBufferSize;      // bytes of line that may be other than zero
  size_t copyUsed_ = kBufferSize;  // the same for copy
};

// Consumes the next token of the line, which should be the '=' before a
// value, and returns what follows it: the rest of the token, or the text
// after the token, its blanks skipped (an empty text at the end of the
// line).  nullptr when the line has no further token, and also when the
// token does not begin with '=' (*notEquals is then set).
// Inline: GetValue reads every value through it.
inline char* TakeEquals(LineState& line, bool* notEquals) {
  // Most lines read "= value": the '=' alone, then a blank, as the token
  // request would cut it.
  char* value;
  char* p = line.cursor;
  while (*p == ' ' || *p == '\t') ++p;
  if (p[0] == '=' && (p[1] == ' ' || p[1] == '\t')) {
    p[1] = '\0';
    value = line.cursor = p + 2;
  } else {
    char* token = line.NextToken(" \t");
    if (token == nullptr) return nullptr;
    if (token[0] != '=') {
      *notEquals = true;
      return nullptr;
    }
    value = token[1] == '\0' ? line.cursor : token + 1;
  }
  while (*value == ' ') ++value;
  return value;
}

#endif  // LANGUAGE_LINE_STATE_H_
