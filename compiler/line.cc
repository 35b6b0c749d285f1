#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>

#include "compiler.h"
#include "kcommon.h"

bool LineState::LoadExpanded(const char* text, size_t length) {
  std::memset(line, 0, used_);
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

namespace {

// The message's text, formatted as it would be printed, for a sink.
void SendMessage(Compiler& c, MessageEvent::Kind kind, const char* format, va_list args) {
  char buffer[1024];
  va_list again;
  va_copy(again, args);
  int n = std::vsnprintf(buffer, sizeof buffer, format, again);
  va_end(again);
  std::string longer;
  MessageEvent event;
  event.kind = kind;
  event.format = format;
  if (n < 0) n = 0;
  if (static_cast<size_t>(n) < sizeof buffer) {
    event.text = std::string_view(buffer, static_cast<size_t>(n));
  } else {
    longer.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(longer.data(), longer.size(), format, args);
    longer.resize(static_cast<size_t>(n));
    event.text = longer;
  }
  if (c.where.file != nullptr) {
    event.file = c.where.file;
    event.line = c.where.line;
  }
  c.sink->OnMessage(event);
}

}  // namespace

void Compiler::Message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (where.file != nullptr) where.reported = true;
  if (sink != nullptr) {
    SendMessage(*this, MessageEvent::Kind::kError, format, args);
  } else {
    if (where.file != nullptr && showLocations) std::fprintf(out, "%s:%lu: ", where.file, where.line);
    std::vfprintf(out, format, args);
    std::fputc('\n', out);
  }
  va_end(args);
}

void Compiler::MessageMore(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (where.file != nullptr) where.reported = true;
  if (sink != nullptr) {
    SendMessage(*this, MessageEvent::Kind::kMore, format, args);
  } else {
    std::vfprintf(out, format, args);
    std::fputc('\n', out);
  }
  va_end(args);
}
