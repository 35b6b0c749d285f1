// KEY name = command: binds a command to a key, globally (tag 16) or for
// the current extension (a tag-12 chain, each record followed by the
// command as a string record).
#include <cstring>

#include "coding.h"
#include "compiler.h"
#include "handlers.h"
#include "keys.h"
#include "format.h"
#include "extension_record.h"
#include "values.h"

using namespace kformat;

namespace {

// "KEYIN x" (any case, exactly one character after the blank) is stored as x.
const char* ShortenKeyin(const char* command) {
  static const char kKeyin[] = "KEYIN ";
  if (std::strlen(command) != 7) return command;
  for (int i = 0; i < 6; ++i) {
    char ch = command[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != kKeyin[i]) return command;
  }
  return command + 6;
}

// The last record of the chain whose remembered tail is `tail` (first, for
// a chain not seen yet).
uint32_t ChainTail(Compiler& c, uint32_t tail) {
  // The remembered tail is exact; walk on only if a link says otherwise.
  for (uint32_t link; (link = c.image.Get32(tail + extkey::kLink)) != 0;) tail += link;
  return tail;
}

}  // namespace

int DefineKey(Compiler& c) {
  LineState& l = c.line;
  bool extensionForm = c.sections.current != nullptr && !c.sections.allExtensions;

  char* name = l.NextToken(" \t");
  if (name == nullptr) return 0;
  uint32_t code = KeyNameToCode(name);
  if (code == 0) {
    c.MessageAbout(name, "Key %s not supported", name);
    return 0;
  }
  bool notEquals = false;
  char* command = TakeEquals(l, &notEquals);
  if (command == nullptr) {
    if (notEquals) c.Message("Invalid format for key definition line");
    return 0;
  }
  // The command keeps the letter case as written: it comes from the message copy.
  command = StripQuotes(l.CopyAt(command), nullptr, l.copy + sizeof l.copy);

  ProfileImage& im = c.image;
  uint32_t record = im.AlignWrite();
  if (!extensionForm) {
    im.AppendByte(kTagKey);
    im.Append("\0\0\0", 3);
    uint8_t codeBytes[4];
    Put32(codeBytes, code);
    im.Append(codeBytes, 4);
    const char* text = ShortenKeyin(command);
    im.Append(text, std::strlen(text) + 1);
    return 1;
  }

  uint8_t* ext = CurrentRecord(c);
  uint32_t first = Get32(ext + kExtFirstKey);
  if (first == 0) {
    Put32(ext + kExtFirstKey, record);
    c.keyChainTails[record] = record;
  } else {
    // One look-up finds the remembered tail (or makes the entry) and keeps the new one.
    uint32_t& remembered = c.keyChainTails.try_emplace(first, first).first->second;
    uint32_t tail = ChainTail(c, remembered);
    im.Put32(tail + extkey::kLink, record - tail);
    remembered = record;
  }
  uint8_t bytes[extkey::kRecordSize] = {kTagExtensionKey};
  Put32(bytes + extkey::kLink, 0);
  Put32(bytes + extkey::kCode, code);
  im.Append(bytes, sizeof bytes);
  im.AddString(command);
  return 1;
}
