// STRING, SYNONYM, the global string keywords, the per-extension string
// keywords and DEFAULT_EXT.
#include <cstring>

#include "coding.h"
#include "compiler.h"
#include "handlers.h"
#include "kcommon.h"
#include "format.h"
#include "extension_record.h"
#include "values.h"
#include "vocabulary.h"

using namespace kformat;

// The string-keyword block (tag 18, 80 bytes, aligned): 19 slots, each the
// offset of a string's text from the block's tag byte, 0 when not given.

int StringKeyword(Compiler& c, const char* name, bool synonym) {
  if (name == nullptr) {
    char* token = c.line.NextToken(" \t");
    if (token == nullptr) return 0;
    UpperCase(token);
    name = token;
  }
  const StringSlot* row = FindStringSlot(kGlobalStringSlots, name);
  if (row == nullptr) {
    c.MessageAbout(name, "%s %s not recognised", synonym ? "Synonym" : "String keyword", name);
    return 0;
  }
  char* value = GetValue(c, row->description);
  if (value == nullptr) {
    c.Message("Syntax error in %s line:", row->description);
    c.MessageMore("  %s", c.line.copy);
    return 0;
  }
  ProfileImage& im = c.image;
  if (c.stringKeywordBlock == 0) {
    c.stringKeywordBlock = im.AlignWrite();
    im.Put8(c.stringKeywordBlock, kTagStringKeywords);
    im.Advance(strings::kRecordSize);
  }
  im.Put32(c.stringKeywordBlock + row->offset, im.AddString(value, c.stringKeywordBlock));
  return 1;
}

int ExtensionString(Compiler& c, uint32_t field, const char* description) {
  char* value = GetValue(c, description, Scope::kExtension);
  if (value == nullptr) return 0;
  SetExtensionField32(c, field, c.image.AddString(value));
  return 1;
}

int DefaultExtensions(Compiler& c) {
  char* value = GetValue(c, "default extensions");
  if (value == nullptr) return 0;
  uint32_t length = 0, count = 0;
  if (!AddCommaList(c, value, kTagDefaultExtList, 0, &length, &count)) return 0;
  c.image.Advance(length);
  return 1;
}
