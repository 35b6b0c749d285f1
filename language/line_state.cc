#include "line_state.h"

#include <cstdint>
#include <cstring>

bool LineState::LoadExpanded(const char* text, size_t length) {
  std::memset(line, 0, used_);
  raw_ = text;
  if (std::memchr(text, '\t', length) == nullptr) {
    used_ = 0;  // too long
    return false;
  }
  used_ = kMaxLine + 1;  // the most CommonExpandTabs writes, partial results included
  if (CommonExpandTabs(text, line, kMaxLine) != 0) return false;
  length_ = std::strlen(line);
  return true;
}

void LineState::CutComment() { length_ = RemoveComment(line); }

namespace {

// The token at cursor after any delimiters, ended by a NUL over the
// delimiter after it; cursor moves past that delimiter.  nullptr (cursor at
// the end) when only delimiters are left.
template <typename IsDelimiter>
char* CutToken(char*& cursor, IsDelimiter isDelimiter) {
  char* p = cursor;
  while (*p != '\0' && isDelimiter(*p)) ++p;
  if (*p == '\0') {
    cursor = p;
    return nullptr;
  }
  char* token = p;
  while (*p != '\0' && !isDelimiter(*p)) ++p;
  if (*p != '\0') {
    *p = '\0';
    cursor = p + 1;
  } else {
    cursor = p;
  }
  return token;
}

}  // namespace

char* LineState::NextToken(const char* delimiters) {
  // The delimiters as a set of bits; those below 64 (the blank, tab, ',' and
  // '=' of every caller) are tested in one word.
  uint64_t low = 0;
  for (const char* d = delimiters; *d != '\0'; ++d) {
    auto ch = static_cast<unsigned char>(*d);
    if (ch >= 64) return NextTokenOfMany(delimiters);
    low |= uint64_t{1} << ch;
  }
  auto isDelimiter = [low](char ch) {
    auto u = static_cast<unsigned char>(ch);
    return u < 64 && (low >> u & 1) != 0;
  };
  return CutToken(cursor, isDelimiter);
}

char* LineState::NextTokenOfMany(const char* delimiters) {
  uint64_t set[4] = {0, 0, 0, 0};
  for (const char* d = delimiters; *d != '\0'; ++d) {
    auto ch = static_cast<unsigned char>(*d);
    set[ch >> 6] |= uint64_t{1} << (ch & 63);
  }
  auto isDelimiter = [&set](char ch) {
    auto u = static_cast<unsigned char>(ch);
    return (set[u >> 6] >> (u & 63) & 1) != 0;
  };
  return CutToken(cursor, isDelimiter);
}

unsigned long LineState::ColumnAt(size_t offset) const {
  unsigned long first = firstColumn != nullptr ? *firstColumn : 1;
  if (used_ != kMaxLine + 1) return first + offset;
  // Walk the text as read, expanding its tabs as CommonExpandTabs does,
  // to the character whose expansion holds the offset.
  size_t at = 0;
  size_t i = 0;
  for (; raw_[i] != '\0'; ++i) {
    size_t next = raw_[i] == '\t' ? (at + 8) / 8 * 8 : at + 1;
    if (offset < next) return first + i;
    at = next;
  }
  return first + i + (offset - at);
}

unsigned long LineState::ColumnOf(const char* p) const {
  if (p >= line && p < line + kBufferSize) return ColumnAt(static_cast<size_t>(p - line));
  if (p >= copy && p < copy + kBufferSize) return ColumnAt(static_cast<size_t>(p - copy));
  return 0;
}
