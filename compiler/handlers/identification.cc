// FUNCTION_ID and OPENFILE_ID: rules by which the editor recognises the
// line that defines a function and a reference to another file.  Each line
// adds an entry to the section's list; the list records are written when
// the section ends.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "coding.h"
#include "compiler.h"
#include "handlers.h"
#include "klist.h"
#include "format.h"
#include "function_id.h"
#include "openfile_pattern.h"
#include "extension_record.h"
#include "section_lists.h"
#include "values.h"
#include "vocabulary.h"

using namespace kformat;

namespace {

constexpr CharSet kOpenFileSeparators(" \t,;=");
constexpr CharSet kOpenFileTokenEnd = kOpenFileSeparators.WithEnd();

// Copies text into a fixed field of a new (zero-filled) list entry: cut to
// the width, the rest of the field left NUL.
void PutField(uint8_t* field, std::string_view text, size_t width) {
  if (!text.empty()) std::memcpy(field, text.data(), std::min(text.size(), width));
}

// --- FUNCTION_ID -------------------------------------------------------------

int ResetFunctionIds(Compiler& c) {
  ListClose(c.sections.functionIds);
  c.sections.functionIds = nullptr;
  Put32(CurrentRecord(c) + kExtFunctionIdList, 0);
  return 1;
}

int AddFunctionIdEntry(Compiler& c, const char* pattern, uint32_t flags, const FunctionIdSettings& s) {
  if (c.sections.functionIds == nullptr) ReloadFunctionIds(c);
  if (c.sections.functionIds == nullptr) return 0;
  ListElement* e = ListInsert(c.sections.functionIds, ListLast(c.sections.functionIds));
  if (e == nullptr) return 0;
  uint8_t* entry = e->payload();
  Put32(entry + funcid::kFlags, flags);
  std::string_view text = pattern;
  Put32(entry + funcid::kPatternLength, static_cast<uint32_t>(text.size()));
  Put32(entry + funcid::kWordNum, static_cast<uint32_t>(s.wordNum));
  Put32(entry + funcid::kColumn1, static_cast<uint32_t>(s.column1));
  Put32(entry + funcid::kColumn2, static_cast<uint32_t>(s.column2));
  Put32(entry + funcid::kMaxLines, static_cast<uint32_t>(s.maxLines));
  Put32(entry + funcid::kStartLine, static_cast<uint32_t>(s.startLine));
  Put32(entry + funcid::kNameOffset, static_cast<uint32_t>(s.nameOffset));
  Put32(entry + funcid::kNameLength, static_cast<uint32_t>(s.nameLength));
  // The line is upper-cased after the keyword, escapes resolved: the pattern as the editor matches it.
  Put32(entry + funcid::kPattern, c.image.AddString(text));
  return 1;
}

// --- OPENFILE_ID -------------------------------------------------------------

// What the settings of an OPENFILE_ID line give.
struct OpenFileSettings {
  bool haveWordNum = false;
  int32_t wordNum = 0;
  uint32_t flags = 0;
  bool havePath = false;
  // Parts of the line (or of the message copy), not cut from it: later
  // keys change only what follows them.
  std::string_view path;
  std::string_view extension;
};

// The settings cursor: the current line, and how many characters further
// right the same text stands in the message copy (escaped quotes removed
// from quoted values of the line but not from the copy).
struct OpenFileCursor {
  char* p;
  size_t shift;
};

// One key's value.  A quote right after the separator that ended the key
// opens a quoted value (PATHSEARCH also reads it as written, from the copy);
// otherwise the value is the next token, and NO_BLANKS takes none.  False
// when a value is needed and missing.
bool ReadOpenFileValue(Compiler& c, std::string_view key, OpenFileCursor* at, std::string_view* text,
                       const char** asWritten, bool* quoted) {
  char*& p = at->p;
  *quoted = *p != '\0' && (p[1] == '"' || p[1] == '\'');
  if (*quoted) {
    char* open = p + 1;
    if (key == "PATHSEARCH") {
      // Both buffers lose the same escapes here, so the shift stays.
      *asWritten = StripQuotes(c.line.copy + (open - c.line.line) + at->shift, nullptr,
                               c.line.copy + sizeof c.line.copy);
    }
    QuoteScan scan;
    char* v = StripQuotes(open, &scan, c.line.line + sizeof c.line.line);
    if (key != "PATHSEARCH") at->shift += scan.removed;
    *text = v;
    p = v + text->size() + (scan.closed ? 1 : 0);
  } else if (key != "NO_BLANKS") {
    if (*p != '\0') ++p;
    while (kOpenFileSeparators(*p)) ++p;
    if (*p == '\0') return false;
    char* v = p;
    while (!kOpenFileTokenEnd(*p)) ++p;
    *text = std::string_view(v, p - v);
  }
  return true;
}

// Applies one key and its value; false for an unknown key or an unquoted
// PATHSEARCH value.
bool ApplyOpenFileKey(Compiler& c, std::string_view key, std::string_view text, const char* asWritten,
                      bool quoted, OpenFileSettings* s) {
  if (key == "WORDNUM") {
    s->haveWordNum = true;
    s->wordNum = text == "LAST" ? -1 : ReadDecimal(text);
  } else if (key == "PATH") {
    s->path = text;
    s->havePath = true;
  } else if (key == "PATHSEARCH") {
    if (!quoted) {
      c.MessageAbout(text, "PATHSEARCH value %.*s must be quoted", static_cast<int>(text.size()), text.data());
      return false;
    }
    s->flags |= openid::kFlagPathSearch;
    s->path = asWritten;
    s->havePath = true;
  } else if (key == "DEFAULT_EXT") {
    s->extension = text;
  } else if (key == "NO_BLANKS") {
    s->flags |= openid::kFlagNoBlanks;
  } else {
    return false;
  }
  return true;
}

// The keys after the pattern, separated by blanks, tabs, commas, semicolons
// and '='.  False when there is none, or a key fails.
bool ReadOpenFileSettings(Compiler& c, OpenFileCursor at, OpenFileSettings* s) {
  for (bool first = true;; first = false) {
    while (kOpenFileSeparators(*at.p)) ++at.p;
    if (*at.p == '\0') return !first;
    char* key = at.p;
    while (!kOpenFileTokenEnd(*at.p)) ++at.p;
    std::string_view keyText(key, at.p - key);
    std::string_view text;
    const char* asWritten = nullptr;
    bool quoted = false;
    if (!ReadOpenFileValue(c, keyText, &at, &text, &asWritten, &quoted)) return false;
    if (!ApplyOpenFileKey(c, keyText, text, asWritten, quoted, s)) return false;
  }
}

int AddOpenFileEntry(Compiler& c, const OpenFilePattern& t, const OpenFileSettings& s, uint32_t flags) {
  if (c.sections.openFileIds == nullptr) ReloadOpenFileIds(c);
  if (c.sections.openFileIds == nullptr) return 0;
  ListElement* e = ListInsert(c.sections.openFileIds, ListLast(c.sections.openFileIds));
  if (e == nullptr) return 0;
  uint8_t* entry = e->payload();
  std::string_view lead = t.lead, second = t.second, third = t.third;
  PutField(entry + openid::kLead, lead, openid::kTextBytes);
  PutField(entry + openid::kSecond, second, openid::kTextBytes);
  PutField(entry + openid::kThird, third, openid::kTextBytes);
  PutField(entry + openid::kDefaultExt, s.extension, openid::kDefaultExtBytes);
  Put32(entry + openid::kFlags, flags | openid::kFlagUsed);
  Put32(entry + openid::kLeadLength, static_cast<uint32_t>(lead.size()));
  Put32(entry + openid::kSecondLength, static_cast<uint32_t>(second.size()));
  Put32(entry + openid::kThirdLength, static_cast<uint32_t>(third.size()));
  Put32(entry + openid::kWordNum, static_cast<uint32_t>(s.wordNum));
  if (s.havePath) Put32(entry + openid::kPath, c.image.AddString(s.path));
  return 1;
}

}  // namespace

int FunctionId(Compiler& c) {
  char* value = GetValue(c, "function ID", Scope::kExtension);
  if (value == nullptr) return 0;
  uint32_t flags = 0;
  FunctionIdSettings settings;
  // An unknown key is reported and passed over.
  switch (ReadFunctionIdValue(value, &flags, &settings, [&c](std::string_view key) {
    c.MessageAbout(key, "Unrecognised function ID keyword %.*s", static_cast<int>(key.size()), key.data());
  })) {
    case FunctionIdValue::kReset:
      return ResetFunctionIds(c);
    case FunctionIdValue::kNotQuoted:
      c.MessageAbout(value, "Function ID pattern %s must be quoted", value);
      return 0;
    case FunctionIdValue::kEmpty:
    case FunctionIdValue::kFailed:
      return 0;
    case FunctionIdValue::kEntry:
      break;
  }
  return AddFunctionIdEntry(c, value, flags, settings);
}

int OpenFileId(Compiler& c) {
  char* value = GetValue(c, "openfile ID", Scope::kExtension);
  if (value == nullptr) return 0;
  if (!WasQuoted(value)) {
    c.MessageAbout(value, "OpenFile ID pattern %s must be quoted", value);
    return 0;
  }
  // Text after the pattern stands as many characters further right in the
  // message copy as escaped quotes were removed from the pattern.
  QuoteScan pattern = ScanQuotes(c.line.CopyAt(value) - 1, c.line.copy + sizeof c.line.copy);
  OpenFileCursor settingsAt{value + std::strlen(value) + (pattern.closed ? 1 : 0), pattern.removed};
  OpenFileSettings settings;
  if (!ReadOpenFileSettings(c, settingsAt, &settings)) return 0;
  if (!settings.haveWordNum) return 0;
  if (std::strchr(value, '\\') == nullptr) return 0;
  uint32_t flags = settings.flags;
  OpenFilePattern texts = CutOpenFilePattern(value);
  if (texts.rescan) flags |= openid::kFlagRescan;
  if (texts.blankSecond) flags |= openid::kFlagBlankSecond;
  return AddOpenFileEntry(c, texts, settings, flags);
}
