#include "values.h"

#include <climits>
#include <cstring>
#include <type_traits>

#include "compiler.h"
#include "words.h"

using namespace kformat;

namespace {

// TakeEquals, inline in GetValue.
inline char* EqualsAndValue(LineState& line, bool* notEquals) {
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

namespace {

// The one walk of quote removal, over a quoted text it may change
// (Char = char) or only reads (Char = const char).
template <typename Char>
QuoteScan WalkQuotes(Char* text, const char* end) {
  QuoteScan scan;
  scan.quoted = true;
  const char quote = text[0];
  Char* p = text + 1;
  for (;;) {
    // Only the quote, a backslash and the end stop the walk.
    if constexpr (words::kUsable) {
      while (end != nullptr && end - p >= 8) {
        uint64_t w = words::Load(p);
        uint64_t stops = words::Zeros(w) | words::Equal(w, static_cast<unsigned char>(quote)) |
                         words::Equal(w, '\\');
        if (stops != 0) {
          p += words::First(stops);
          break;
        }
        p += 8;
      }
    }
    while (*p != quote && *p != '\\' && *p != '\0') ++p;
    if (*p == '\0') break;
    if (*p == quote) {
      scan.closed = true;
      if constexpr (!std::is_const_v<Char>) *p = '\0';
      break;
    }
    if (p[1] == quote) {
      ++scan.removed;
      if constexpr (std::is_const_v<Char>) {
        p += 2;
      } else {
        std::memmove(p, p + 1, std::strlen(p + 1) + 1);  // drop the backslash, keep the quote
        ++p;
      }
    } else if (p[1] == '\\') {
      p += 2;
    } else {
      ++p;
    }
  }
  return scan;
}

}  // namespace

QuoteScan StripOpenedQuotes(char* text, const char* end) { return WalkQuotes(text, end); }

QuoteScan ScanQuotes(const char* text, const char* end) {
  if (text[0] != '"' && text[0] != '\'') return QuoteScan{};
  return WalkQuotes(text, end);
}

static bool IsFlagSeparator(char ch) { return ch == ' ' || ch == '|' || ch == ',' || ch == '\t'; }

int ParseFlagList(const char* text, const FlagWord* table, uint32_t* flags) {
  if (*text == '\0') return 1;
  // Whether the text goes on with the n characters of name (a row's length
  // is its name's, never 0): the rest of the text is measured once, so a
  // longer name is passed over without reading the text.
  const char* end = text + std::strlen(text);
  auto startsWith = [&text, end](const char* name, size_t n) {
    return static_cast<size_t>(end - text) >= n && text[0] == name[0] && std::memcmp(text, name, n) == 0;
  };
  for (;;) {
    while (IsFlagSeparator(*text)) ++text;
    if (*text == '\0') return 0;
    if (*text == ';') return 1;
    if (startsWith("NONE", 4)) {
      for (const FlagWord* row = table; row->name != nullptr; ++row) *flags &= ~row->bit;
      text += 4;
    } else {
      const FlagWord* row = table;
      while (row->name != nullptr && !startsWith(row->name, row->length)) ++row;
      if (row->name == nullptr) return 0;
      *flags |= row->bit;
      text += row->length;
    }
    if (*text == '\0') return 1;
  }
}

int AddCommaList(Compiler& c, char* value, uint8_t tag, uint32_t minimum, uint32_t* length,
                 uint32_t* count) {
  char* text = c.line.CopyAt(value);
  text[std::strlen(value)] = '\0';
  uint32_t n = 1;
  size_t len = std::strlen(text);
  for (size_t i = 0; i < len; ++i) {
    if (text[i] == ',') {
      text[i] = '\0';
      ++n;
    }
  }
  if (minimum != 0 && n < minimum) {
    c.Message("At least %i Conditionals strings must be supplied", static_cast<int>(minimum));
    return 0;
  }
  ProfileImage& im = c.image;
  im.AppendByte(tag);
  im.AlignWrite();
  im.Put32(im.pos(), static_cast<uint32_t>(len + 1));
  im.Advance(4);
  std::memcpy(im.At(im.pos(), len + 1), text, len + 1);
  *length = static_cast<uint32_t>(len + 1);
  *count = n;
  return 1;
}

namespace {

// The decimal reading of text up to the first character at which
// atEnd(position) holds (or the NUL).
template <typename AtEnd>
int32_t ReadDecimalUntil(const char* text, AtEnd atEnd) {
  while (!atEnd(text) && (*text == ' ' || (*text >= '\t' && *text <= '\r'))) ++text;
  bool negative = false;
  if (!atEnd(text) && (*text == '+' || *text == '-')) negative = *text++ == '-';
  int64_t value = 0;
  for (; !atEnd(text) && *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t ReadDecimal(const char* text) {
  return ReadDecimalUntil(text, [](const char*) { return false; });
}

int32_t ReadDecimal(std::string_view text) {
  // Most values are a few digits: nine cannot pass 32 bits.
  if (!text.empty() && text.size() <= 9 && text[0] >= '0' && text[0] <= '9') {
    int32_t value = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return value;
  }
  const char* end = text.data() + text.size();
  return ReadDecimalUntil(text.data(), [end](const char* p) { return p == end; });
}
