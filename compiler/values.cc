/*
 * Takes the value out of a profile line in place and writes comma lists into the image. GetValue
 * first checks that the keyword may stand here, then lets EqualsAndValue move the line's cursor
 * past the '=' and cuts the quotes off what follows. The returned pointers lie in the line's own
 * buffer.
 */
#include "values.h"

#include <cstring>

#include "compiler.h"

using namespace kformat;

namespace {

// TakeEquals, inline in GetValue.
inline char* EqualsAndValue(LineState& line, bool* notEquals) {
  // Most lines read "= value": the '=' alone, then a blank, as the token
  // request would cut it.
  char* value;
  char* p = line.cursor;
  while (*p == ' ' || *p == '\t') ++p;
  // For "= 12" the blank behind the '=' becomes a NUL and the value starts at "12"; the cursor
  // moves there as well, so the next token request begins with the value.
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
    // "=12" is one token whose value is "12"; after a lone '=' the value is what the cursor points
    // at.
    value = token[1] == '\0' ? line.cursor : token + 1;
  }
  while (*value == ' ') ++value;
  return value;
}

}  // namespace

char* TakeEquals(LineState& line, bool* notEquals) { return EqualsAndValue(line, notEquals); }

char* GetValue(Compiler& c, const char* description, Scope scope) {
  if (scope == Scope::kExtension && c.sections.names == nullptr) {
    c.Message("File extension-specific %s definition line %s", description, "found before extension");
    return nullptr;
  }
  if (scope == Scope::kDisk && c.diskTable == 0) {
    c.Message("Disk specific %s definition line %s", description, "found before disk definition");
    return nullptr;
  }
  bool notEquals = false;
  char* value = EqualsAndValue(c.line, &notEquals);
  if (value == nullptr) {
    if (notEquals) c.Message("Invalid format for %s definition line", description);
    return nullptr;
  }
  if (*value == '\0') return nullptr;
  return StripQuotes(value, nullptr, c.line.line + LineState::kBufferSize);
}

int AddCommaList(Compiler& c, char* value, uint8_t tag, uint32_t minimum, uint32_t* length,
                 uint32_t* count) {
  char* text = c.line.CopyAt(value);
  text[std::strlen(value)] = '\0';
  size_t len = std::strlen(text);
  uint32_t n = SplitCommaList(text, len);
  // The count is checked before the first write, so a refused list leaves the image as it was.
  if (minimum != 0 && n < minimum) {
    c.Message("At least %i Conditionals strings must be supplied", static_cast<int>(minimum));
    return 0;
  }
  ProfileImage& im = c.image;
  im.AppendByte(tag);
  im.AlignWrite();
  // The stored length counts the final NUL: with len 5 it is 6, and 6 bytes are copied behind it.
  im.Put32(im.pos(), static_cast<uint32_t>(len + 1));
  im.Advance(4);
  std::memcpy(im.At(im.pos(), len + 1), text, len + 1);
  *length = static_cast<uint32_t>(len + 1);
  *count = n;
  return 1;
}

