// COMMENT_FORMATTING, COMMENT_COLUMN, COMMENT_ESCAPE, CONDITIONALS,
// FIELDTEMPLATE and FONT DATA of an extension.
#include <cstring>

#include "coding.h"
#include "comment_escape.h"
#include "compiler.h"
#include "format.h"
#include "handlers.h"
#include "kcommon.h"
#include "extension_record.h"
#include "values.h"
#include "vocabulary.h"

using namespace kformat;

namespace {

// Placement flags exclude each other, and quick-comment alignment excludes
// conversion.
bool Conflicting(uint32_t flags) {
  int placements = 0;
  for (uint32_t bit : {kCommentLeft, kCommentRight, kCommentCConditional, kCommentCppConditional}) {
    // Counts set bits rather than comparing pairs: left plus right gives 2 and conflicts, while
    // one placement or none passes.
    if (flags & bit) ++placements;
  }
  if (placements >= 2) return true;
  return (flags & kCommentAlignQuick) != 0 && (flags & (kCommentConvertQuick | kCommentConvertAllQuick)) != 0;
}

// A field template holds at most 25 fields and its end entry (104 bytes).
inline constexpr size_t kTemplateEntries = 26;

}  // namespace

// The flags gather in a local and reach the extension field only after parsing and the conflict
// test succeed, so a failing line leaves the earlier setting in place.
int CommentFormatting(Compiler& c) {
  char* value = GetValue(c, "comment formatting", Scope::kExtension);
  if (value == nullptr) return 0;
  uint32_t flags = 0;
  if (!ParseFlagList(value, kCommentFormatFlags, &flags)) return 0;
  if (Conflicting(flags)) {
    c.Message("Conflicting comment formatting flags specified");
    return 0;
  }
  SetExtensionField32(c, kExtCommentFormat, flags);
  return 1;
}

// COMMENT_COLUMN = first [second]
int CommentColumn(Compiler& c) {
  // Only the null test matters here: the numbers are taken from the line cursor, which this call
  // has to bring past the '=' first.
  if (GetValue(c, "comment column", Scope::kExtension) == nullptr) return 0;
  char* first = c.line.NextToken(" \t,");
  if (first == nullptr) return 0;
  char* second = c.line.NextToken(" \t,");
  SetExtensionField32(c, kExtCommentColumn, static_cast<uint32_t>(ReadDecimal(first)));
  // A missing second column is stored as 8, replacing one set by an earlier line: "40" alone gives
  // 40 and 8.
  SetExtensionField32(c, kExtCommentColumn2, second == nullptr ? 8 : static_cast<uint32_t>(ReadDecimal(second)));
  return 1;
}

int CommentEscape(Compiler& c) {
  if (GetValue(c, "comment escape", Scope::kExtension) == nullptr) return 0;
  char escape = 0;
  if (!ReadCommentEscape(c.line, &escape)) return 0;
  SetExtensionField8(c, kExtCommentEscape, static_cast<uint8_t>(escape));
  return 1;
}

int Conditionals(Compiler& c) {
  char* value = GetValue(c, "conditionals", Scope::kExtension);
  if (value == nullptr) return 0;
  uint32_t length = 0, count = 0;
  if (!AddCommaList(c, value, kTagTextBlock, 3, &length, &count)) return 0;
  // The list's offset must be taken before Advance, since the write position still stands at its
  // start; afterwards it would point past the text.
  SetExtensionField32(c, kExtConditionalsText, c.image.pos());
  SetExtensionField32(c, kExtConditionalsCount, count);
  c.image.Advance(length);
  return 1;
}

int FieldTemplate(Compiler& c) {
  char* value = GetValue(c, "field template", Scope::kExtension);
  if (value == nullptr) return 0;
  FieldEntry entries[kTemplateEntries] = {};
  entries[0].column = kFieldEnd;  // an empty template is its end entry alone
  bool overflow = false;
  FieldEntry* end = CommonFields(value, entries, kTemplateEntries, &overflow);
  // A null end fails the line before anything is written to the image; only an overflow gets its
  // own message here.
  if (end == nullptr) {
    if (overflow) {
      c.Message("Too many fields in field template, the limit is %i", static_cast<int>(kTemplateEntries - 1));
    }
    return 0;
  }
  size_t fields = static_cast<size_t>(end - entries);
  // Each entry takes 4 bytes, a 16-bit column and a 16-bit kind, and the end entry adds 4 more: 2
  // fields give 12 bytes, 25 give 104.
  uint32_t length = static_cast<uint32_t>(4 * fields + 4);
  ProfileImage& im = c.image;
  im.AppendByte(kTagFieldTemplate);
  im.AlignWrite();
  im.Put32(im.pos(), length);
  im.Advance(4);
  // The extension field refers to the first entry, not to the length word before it.
  uint32_t data = im.pos();
  uint8_t words[4 * kTemplateEntries];
  // Runs to `fields` inclusive so that the end entry is written too.
  for (size_t i = 0; i <= fields; ++i) {
    Put16(words + 4 * i, entries[i].column);
    Put16(words + 4 * i + 2, entries[i].kind);
  }
  im.Append(words, length);
  SetExtensionField32(c, kExtFieldTemplate, data);
  return 1;
}

// FONT DATA = name
int Font(Compiler& c) {
  char* kind = c.line.NextToken(" \t");
  // The word must stand apart from the '=': "DATA=name" is a single token and fails.
  if (kind == nullptr || std::strcmp(kind, "DATA") != 0) return 0;
  return ExtensionString(c, kExtDataFont, "font");
}
