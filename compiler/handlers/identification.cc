// FUNCTION_ID and OPENFILE_ID: rules by which the editor recognises the
// line that defines a function and a reference to another file.  Each line
// adds an entry to the section's list; the list records are written when
// the section ends.
#include <algorithm>
#include <cstring>
#include <string>

#include "coding.h"
#include "compiler.h"
#include "handlers.h"
#include "klist.h"
#include "format.h"
#include "extension_record.h"
#include "section_lists.h"
#include "values.h"
#include "vocabulary.h"

using namespace kformat;

namespace {

bool WasQuoted(const char* value) { return value[-1] == '\'' || value[-1] == '"'; }

// What StripQuotes does to the quoted text that starts at `quote`: how many
// escaping backslashes it removes (text after the closing quote then stands
// that many characters further left) and whether a closing quote ends it.
struct QuoteScan {
  size_t removed = 0;
  bool closed = false;
};

QuoteScan ScanQuotes(const char* quote) {
  QuoteScan scan;
  char q = quote[0];
  for (const char* p = quote + 1; *p != '\0';) {
    if (p[0] == '\\' && p[1] == q) {
      ++scan.removed;
      p += 2;
    } else if (p[0] == '\\' && p[1] == '\\') {
      p += 2;
    } else if (p[0] == q) {
      scan.closed = true;
      break;
    } else {
      ++p;
    }
  }
  return scan;
}

bool IsOpenFileSeparator(char ch) {
  return ch == ' ' || ch == '\t' || ch == ',' || ch == ';' || ch == '=';
}

// Copies text into a fixed field: cut to the width, NUL-filled.
void PutField(uint8_t* field, const char* text, size_t width) {
  std::memset(field, 0, width);
  std::memcpy(field, text, std::min(std::strlen(text), width));
}

}  // namespace

int FunctionId(Compiler& c) {
  char* value = GetValue(c, "function ID", Scope::kExtension);
  if (value == nullptr) return 0;
  if (std::strcmp(value, "_RESET") == 0 || std::strcmp(value, "_RESET;") == 0) {
    ListClose(c.sections.functionIds);
    c.sections.functionIds = nullptr;
    Put32(CurrentRecord(c) + kExtFunctionIdList, 0);
    return 1;
  }
  if (!WasQuoted(value)) {
    c.Message("Function ID pattern %s must be quoted", value);
    return 0;
  }
  // An empty pattern would end the list for the editor.
  if (value[0] == '\0') return 0;

  // The flag words run from the closing quote to the first comma after it
  // (or, on a line without one, the first semicolon).
  char* quote = value + std::strlen(value);
  char* separator = std::strchr(quote + 2, ',');
  if (separator == nullptr) separator = std::strchr(quote + 2, ';');
  if (separator == nullptr) return 0;
  *separator = '\0';
  uint32_t flags = 0;
  if (!ParseFlagList(quote + 1, kFunctionIdFlags, &flags)) return 0;

  int32_t wordNum = 0, column1 = -1, column2 = -1, maxLines = -1, startLine = 1, nameOffset = -99,
          nameLength = -1;
  auto isSeparator = [](char ch) { return ch == ',' || ch == ';' || ch == ' '; };
  for (char* p = separator + 1;;) {
    while (isSeparator(*p)) ++p;
    if (*p == '\0') break;
    char* token = p;
    while (*p != '\0' && !isSeparator(*p)) ++p;
    char* equals = static_cast<char*>(std::memchr(token, '=', p - token));
    if (equals == nullptr) return 0;
    std::string key(token, equals);
    char* v = equals + 1;
    while (*v == ' ') ++v;
    p = v;
    while (*p != '\0' && !isSeparator(*p)) ++p;
    std::string number(v, p);
    if (number.empty()) return 0;
    if (key == "WORDNUM") {
      wordNum = ReadDecimal(number.c_str());
    } else if (key == "NAME_OFFSET") {
      nameOffset = ReadDecimal(number.c_str());
    } else if (key == "NAME_LENGTH") {
      nameLength = ReadDecimal(number.c_str());
    } else if (key == "MAXLINES") {
      maxLines = ReadDecimal(number.c_str());
    } else if (key == "STARTLINE") {
      startLine = ReadDecimal(number.c_str());
    } else if (key == "COLUMN") {
      size_t split = number.find('&');
      if (split == std::string::npos) {
        split = number.find('-');
        if (split != std::string::npos) flags |= funcid::kFlagColumnRange;
      }
      auto column = [](const std::string& text) {
        int32_t n = ReadDecimal(text.c_str());
        return n > 0 ? n - 1 : n;
      };
      column1 = column(number.substr(0, split));
      if (split != std::string::npos) column2 = column(number.substr(split + 1));
    } else {
      c.Message("Unrecognised function ID keyword %s", key.c_str());
    }
  }

  if (c.sections.functionIds == nullptr) ReloadFunctionIds(c);
  if (c.sections.functionIds == nullptr) return 0;
  ListElement* e = ListInsert(c.sections.functionIds, ListLast(c.sections.functionIds));
  if (e == nullptr) return 0;
  uint8_t* entry = e->payload();
  Put32(entry + funcid::kFlags, flags);
  Put32(entry + funcid::kPatternLength, static_cast<uint32_t>(std::strlen(value)));
  Put32(entry + funcid::kWordNum, static_cast<uint32_t>(wordNum));
  Put32(entry + funcid::kColumn1, static_cast<uint32_t>(column1));
  Put32(entry + funcid::kColumn2, static_cast<uint32_t>(column2));
  Put32(entry + funcid::kMaxLines, static_cast<uint32_t>(maxLines));
  Put32(entry + funcid::kStartLine, static_cast<uint32_t>(startLine));
  Put32(entry + funcid::kNameOffset, static_cast<uint32_t>(nameOffset));
  Put32(entry + funcid::kNameLength, static_cast<uint32_t>(nameLength));
  // The line is upper-cased after the keyword, escapes resolved: the pattern as the editor matches it.
  Put32(entry + funcid::kPattern, c.image.AddString(value));
  return 1;
}

int OpenFileId(Compiler& c) {
  char* value = GetValue(c, "openfile ID", Scope::kExtension);
  if (value == nullptr) return 0;
  if (!WasQuoted(value)) {
    c.Message("OpenFile ID pattern %s must be quoted", value);
    return 0;
  }
  // Text after the pattern stands `shift` characters further right in the
  // message copy than in the line.
  QuoteScan pattern = ScanQuotes(c.line.CopyAt(value) - 1);
  size_t shift = pattern.removed;

  bool haveWordNum = false;
  int32_t wordNum = 0;
  uint32_t flags = 0;
  std::string path, extension;
  bool havePath = false;

  char* p = value + std::strlen(value) + (pattern.closed ? 1 : 0);
  bool first = true;
  for (;;) {
    while (IsOpenFileSeparator(*p)) ++p;
    if (*p == '\0') {
      if (first) return 0;
      break;
    }
    first = false;
    char* key = p;
    while (*p != '\0' && !IsOpenFileSeparator(*p)) ++p;
    std::string keyText(key, p);
    bool quoted = *p != '\0' && (p[1] == '"' || p[1] == '\'');
    std::string text;
    const char* asWritten = nullptr;
    if (quoted) {
      char* open = p + 1;
      QuoteScan scan = ScanQuotes(open);
      if (keyText == "PATHSEARCH") {
        // As written, from the copy; both buffers then lose the same escapes.
        asWritten = StripQuotes(c.line.copy + (open - c.line.line) + shift);
      } else {
        shift += scan.removed;
      }
      char* v = StripQuotes(open);
      text = v;
      p = v + std::strlen(v) + (scan.closed ? 1 : 0);
    } else if (keyText != "NO_BLANKS") {
      if (*p != '\0') ++p;
      while (IsOpenFileSeparator(*p)) ++p;
      if (*p == '\0') return 0;
      char* v = p;
      while (*p != '\0' && !IsOpenFileSeparator(*p)) ++p;
      text.assign(v, p);
    }
    if (keyText == "WORDNUM") {
      haveWordNum = true;
      wordNum = text == "LAST" ? -1 : ReadDecimal(text.c_str());
    } else if (keyText == "PATH") {
      path = text;
      havePath = true;
    } else if (keyText == "PATHSEARCH") {
      if (!quoted) {
        c.Message("PATHSEARCH value %s must be quoted", text.c_str());
        return 0;
      }
      flags |= openid::kFlagPathSearch;
      path = asWritten;
      havePath = true;
    } else if (keyText == "DEFAULT_EXT") {
      extension = text;
    } else if (keyText == "NO_BLANKS") {
      flags |= openid::kFlagNoBlanks;
    } else {
      return 0;
    }
  }
  if (!haveWordNum) return 0;
  if (std::strchr(value, '\\') == nullptr) return 0;

  // Cut the pattern at its escapes \C (third text), \R (second text) and
  // \F (the second text follows it).
  const char* second = "";
  const char* third = "";
  char* segment = value;
  for (char* b = std::strchr(value, '\\'); b != nullptr;) {
    char escape = b[1];
    if (escape == 'C' || escape == 'R' || escape == 'F') {
      *b = '\0';
      if (escape == 'C') third = segment;
      if (escape == 'R') {
        second = segment;
        flags |= openid::kFlagRescan;
      }
      if (escape == 'F') second = b + 2;
      segment = b + 2;
      b = std::strchr(b + 2, '\\');
    } else {
      // No escape: the backslash stays in the text.
      segment = b + 1;
      b = std::strchr(b + 1, '\\');
    }
  }
  const char* lead = value;
  if (second[0] != '\0' && std::strspn(second, " ") == std::strlen(second)) flags |= openid::kFlagBlankSecond;

  if (c.sections.openFileIds == nullptr) ReloadOpenFileIds(c);
  if (c.sections.openFileIds == nullptr) return 0;
  ListElement* e = ListInsert(c.sections.openFileIds, ListLast(c.sections.openFileIds));
  if (e == nullptr) return 0;
  uint8_t* entry = e->payload();
  PutField(entry + openid::kLead, lead, openid::kTextBytes);
  PutField(entry + openid::kSecond, second, openid::kTextBytes);
  PutField(entry + openid::kThird, third, openid::kTextBytes);
  PutField(entry + openid::kDefaultExt, extension.c_str(), openid::kDefaultExtBytes);
  Put32(entry + openid::kFlags, flags | openid::kFlagUsed);
  Put32(entry + openid::kLeadLength, static_cast<uint32_t>(std::strlen(lead)));
  Put32(entry + openid::kSecondLength, static_cast<uint32_t>(std::strlen(second)));
  Put32(entry + openid::kThirdLength, static_cast<uint32_t>(std::strlen(third)));
  Put32(entry + openid::kWordNum, static_cast<uint32_t>(wordNum));
  if (havePath) Put32(entry + openid::kPath, c.image.AddString(path.c_str()));
  return 1;
}
