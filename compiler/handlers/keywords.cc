// Keyword lists of an extension: the two highlighting lists, indent and
// undent keywords, input keywords and their macros, style words, keyword
// case translation and highlight tags.
#include <algorithm>
#include <cstring>

#include "coding.h"
#include "compiler.h"
#include "handlers.h"
#include "keyword_items.h"
#include "string_list.h"
#include "style_word.h"
#include "format.h"
#include "extension_record.h"
#include "values.h"
#include "vocabulary.h"

using namespace kformat;

namespace {

// Keyword list record (tag 5): tag, 3 fill bytes, length of the text
// (from byte 8 through the final NUL), the keywords, an empty keyword.
constexpr uint32_t kListLength = 4;
constexpr uint32_t kListText = 8;
constexpr uint32_t kRunSpace = 3000;

struct ListFields {
  uint32_t record;   // working field: the list's tag-5 record
  uint32_t size;     // working field: bytes from the record to its final NUL
  uint32_t text;     // offset of the keyword text
};

ListFields FieldsOf(int listNumber) {
  static constexpr ListFields kFields[2] = {
      {kExtHighlightKeywordsRecord, kExtHighlightKeywordsSize, kExtHighlightKeywords},
      {kExtAltHighlightKeywordsRecord, kExtAltHighlightKeywordsSize, kExtAltHighlightKeywords},
  };
  return kFields[listNumber == 1 ? 0 : 1];
}

// Starts a keyword list record at the aligned write position; the write
// position is left at its length field while the run is open.
uint32_t StartListRecord(Compiler& c) {
  ProfileImage& im = c.image;
  uint32_t record = im.AlignWrite();
  im.Put8(record, kTagTextBlock);
  im.AlignImage(record + 1);
  im.set_pos(record + kListLength);
  return record;
}

int IndentList(Compiler& c, const char* description, uint32_t field) {
  char* value = GetValue(c, description, Scope::kExtension);
  if (value == nullptr) return 0;
  uint8_t* record = CurrentRecord(c);
  if (IsReset(value)) {
    Put32(record + field, 0);
    return 1;
  }
  ProfileImage& im = c.image;
  im.AlignWrite();
  im.AppendByte(kTagIndentList);
  Put32(record + field, im.pos());
  size_t length = std::strlen(value);
  uint8_t* text = im.At(im.pos(), length + 2);
  std::memcpy(text, value, length + 1);
  SplitIndentItems(reinterpret_cast<char*>(text));
  text[length + 1] = '\0';
  im.Advance(static_cast<uint32_t>(length + 2));
  return 1;
}

// Copies the consecutive style-word records from `first` to the aligned
// write position; returns the position of the first copy.
uint32_t CopyStyleWords(Compiler& c, uint32_t first) {
  ProfileImage& im = c.image;
  uint32_t end = first;
  while (im.Get8(end) == kTagStyleWord) end += style::kRecordSize;
  uint32_t size = end - first;
  uint32_t to = im.AlignWrite();
  if (size == 0) return to;
  std::memmove(im.At(to, size), im.At(first, size), size);
  im.Advance(size);
  return to;
}

}  // namespace

int KeywordList(Compiler& c, int listNumber) {
  int run = listNumber - 1;
  const char* value = GetValue(c, "highlight keyword", Scope::kExtension);
  if (value == nullptr) return 0;
  ListFields f = FieldsOf(listNumber);
  uint8_t* ext = CurrentRecord(c);
  KeywordRun& r = c.runs[run];
  // The line is not upper-cased for this handler (its keywords come from the copy).
  if (IsReset(value)) {
    // The open run keeps its record whole: close it before forgetting the list.
    CloseKeywordRun(c, run);
    Put32(ext + f.record, 0);
    Put32(ext + f.text, 0);
    return 1;
  }

  ProfileImage& im = c.image;
  uint32_t ahead = r.runPos > im.pos() ? r.runPos - im.pos() : 0;
  if (!im.EnsureSpace(kRunSpace + ahead)) return 0;

  uint32_t record = Get32(ext + f.record);
  uint32_t text = Get32(ext + f.text);
  if (record == 0 || text == 0) {
    record = StartListRecord(c);
    r.runPos = record + kListText;
  } else if (r.runPos == 0 || text < c.sections.current->position) {
    // The list is inherited, or its run in this section was closed: later
    // records may follow it, so continue it in a copy.
    uint32_t length = im.Get32(text - kListText + kListLength);
    uint32_t keep = length > 0 ? length - 1 : 0;  // without the final empty keyword
    if (!im.EnsureSpace(kRunSpace + keep + 16)) return 0;
    record = StartListRecord(c);
    im.Put32(record + kListLength, length);
    std::memmove(im.At(record + kListText, keep), im.At(text, keep), keep);
    r.runPos = record + kListText + keep;
    im.Put32(r.runPos, 0);
  }
  Put32(ext + f.record, record);
  Put32(ext + f.text, record + kListText);

  // The keywords keep their letter case: they come from the message copy.
  const char* source = c.line.CopyAt(value);
  const char* copyEnd = c.line.copy + sizeof c.line.copy;
  uint32_t at = r.runPos;
  size_t used;
  size_t span = static_cast<size_t>(copyEnd - source);  // the text, its NUL and what follows in the copy
  if (static_cast<size_t>(at) + span + 8 <= im.capacity()) {
    // The buffer holds the longest text the copy can give, and the eight
    // bytes after the split's last word: split without measuring the text.
    // The split writes nothing from its end + 8 on, where the image is
    // still zero (nothing stands after an open run's text).
    char* out = reinterpret_cast<char*>(im.At(at, span + 8));
    used = SplitHighlightKeywords(source, copyEnd, out, out + span + 1);
    // The final empty keyword, and zeros over what the last word left.
    std::memset(out + used, 0, 8);
  } else {
    size_t copied = std::strlen(source) + 1;
    uint8_t* dest = im.At(at, copied + 1);
    char* out = reinterpret_cast<char*>(dest);
    used = SplitHighlightKeywords(source, copyEnd, out, out + copied + 1);
    // The final empty keyword, and zeros over what is left of the copied text.
    std::memset(dest + used, 0, copied + 1 - used);
  }
  r.runPos = at + static_cast<uint32_t>(used);

  Put32(ext + f.size, r.runPos - record);
  im.Put32(record + kListLength, r.runPos - (record + kListText) + 1);
  return 1;
}

int IndentKeywords(Compiler& c) { return IndentList(c, "indent keyword", kExtIndentKeywords); }
int UndentKeywords(Compiler& c) { return IndentList(c, "undent keyword", kExtUndentKeywords); }

int InputKeywords(Compiler& c) {
  const char* value = GetValue(c, "input keyword", Scope::kExtension);
  if (value == nullptr) return 0;
  uint8_t* ext = CurrentRecord(c);
  bool haveLatest = c.latestInputKeyword != 0 && c.latestInputKeywordSection == c.sections.current;
  if (IsReset(value)) {
    Put32(ext + kExtInputKeywords, 0);
    c.latestInputKeyword = 0;
    c.latestInputKeywordSection = nullptr;
    return 1;
  }
  ProfileImage& im = c.image;
  uint32_t record = im.AlignWrite();
  if (haveLatest) {
    im.Put32(c.latestInputKeyword + input::kNext, record - c.latestInputKeyword);
  } else {
    Put32(ext + kExtInputKeywords, record);
  }
  c.latestInputKeyword = record;
  c.latestInputKeywordSection = c.sections.current;

  size_t length = std::strlen(value);
  uint32_t size = static_cast<uint32_t>(input::kKeywords + length + 2);
  uint8_t* p = im.At(record, size);
  std::memset(p, 0, size);
  p[0] = kTagInputKeywords;
  Put32(p + input::kSize, size);
  // The keywords, each with its NUL, then an empty one: never longer than
  // the value and its two NULs.
  SplitInputKeywords(value, reinterpret_cast<char*>(p + input::kKeywords));
  im.set_pos(record + size);
  return 1;
}

int InputMacro(Compiler& c) {
  const char* value = GetValue(c, "input macro", Scope::kExtension);
  if (value == nullptr) return 0;
  if (c.latestInputKeyword == 0 || c.latestInputKeywordSection != c.sections.current) {
    c.Message("Input_macro defined before input_keywords");
    return 0;
  }
  uint32_t text = c.image.AddString(value);
  c.image.Put32(c.latestInputKeyword + input::kMacro, text - c.latestInputKeyword);
  return 1;
}

int StyleWord(Compiler& c) {
  char* value = GetValue(c, "style keyword", Scope::kExtension);
  if (value == nullptr) return 0;
  uint32_t flags = 0;
  const char* word = nullptr;
  switch (ReadStyleWordValue(c.line, value, &flags, &word)) {
    case StyleWordValue::kReset:
      SetExtensionField32(c, kExtStyleWords, 0);
      c.styleRunSection = nullptr;
      return 1;
    case StyleWordValue::kNotQuoted:
      c.MessageAbout(value, "Style word %s must be quoted", value);
      return 0;
    case StyleWordValue::kFailed:
      return 0;
    case StyleWordValue::kWord:
      break;
  }

  ProfileImage& im = c.image;
  uint8_t* ext = CurrentRecord(c);
  uint32_t list = Get32(ext + kExtStyleWords);
  uint32_t at = im.AlignWrite();
  bool append = list != 0 && c.styleRunSection == c.sections.current && list == c.styleRunStart &&
                at == c.styleRunEnd;
  if (!append) {
    uint32_t count = 0;
    for (uint32_t p = list; list != 0 && im.Get8(p) == kTagStyleWord; p += style::kRecordSize) ++count;
    if (!im.EnsureSpace(static_cast<size_t>(count + 1) * style::kRecordSize + 8)) return 0;
    // A new run directly after another list's last record would run into it
    // for a reader: keep them apart with an empty string record.
    if (c.lastStyleWordEnd != 0 && at == c.lastStyleWordEnd) {
      im.AddString("");
      im.AlignWrite();
    }
    uint32_t start = list != 0 ? CopyStyleWords(c, list) : im.pos();
    // In the all-extensions section every extension named so far refers to
    // the run; lines appended to it change nothing there.
    SetExtensionField32(c, kExtStyleWords, start);
    c.styleRunSection = c.sections.current;
    c.styleRunStart = start;
  }

  at = im.pos();
  uint8_t* p = im.At(at, style::kRecordSize);
  std::memset(p, 0, style::kRecordSize);
  p[0] = kTagStyleWord;
  // At most kWordBytes characters; the zeroed record pads a shorter word.
  const void* end = std::memchr(word, '\0', style::kWordBytes);
  size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - word) : style::kWordBytes;
  std::memcpy(p + style::kWord, word, length);
  Put32(p + style::kFlags, flags);
  im.Advance(style::kRecordSize);
  c.styleRunEnd = c.lastStyleWordEnd = im.pos();
  return 1;
}

int KeywordTranslation(Compiler& c) {
  const char* value = GetValue(c, "keyword translation", Scope::kExtension);
  if (value == nullptr) return 0;
  for (uint8_t i = 0; i < kKeywordTranslationCount; ++i) {
    if (std::strcmp(value, kKeywordTranslationNames[i]) == 0) {
      SetExtensionField8(c, kExtKeywordTranslation, i);
      return 1;
    }
  }
  c.MessageAbout(value, "Invalid keyword translation setting: %s", value);
  return 0;
}

int HighlightTags(Compiler& c) {
  const char* value = GetValue(c, "highlight tags", Scope::kExtension);
  if (value == nullptr) return 0;
  ProfileImage& im = c.image;
  im.AppendByte(kTagTagList);
  uint32_t list = im.pos();
  Put32(CurrentRecord(c) + kExtHighlightTags, list);
  AddStringList(c, value);
  // The NUL that marking the letters writes in the first item may leave an
  // empty item after it: the list then ends there.
  if (MarkAllLetters(reinterpret_cast<char*>(im.At(list, 1)))) EndStringListAtFirstEmptyItem(c, list);
  return 1;
}

void CloseKeywordRun(Compiler& c, int run) {
  KeywordRun& r = c.runs[run];
  if (c.sections.current == nullptr || !r.open || r.runPos == 0) return;
  c.image.set_pos(r.runPos + 1);
  r.open = false;
  r.runPos = 0;
}
