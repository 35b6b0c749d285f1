// Damaged profiles: whatever K.PRO held, the services read the loaded
// profile only inside the block the editor hands over.
//
// Each row sets up the editor twice: once as the editor would after loading a
// damaged file (a record pointer outside the block, a record or a list cut by
// the block's end, a text without its NUL), and once as it would be had the
// profile not held that record.  The call must give exactly the same answer
// both times: the same return value, the same entry calls (the whole report,
// the whole drawing), the same fields written.  The stand-in editor allocates
// the block at exactly its size, so under the sanitizer a read past it fails
// the row by itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host.h"
#include "k2utils.h"
#include "keys.h"

namespace {

using Setup = std::function<void(khost::Host&, FileRecord*)>;

const std::string kHeader("KPRO2.01.1\0\x16", 12);

std::string Word32(uint32_t v) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(v >> (8 * i));
  return bytes;
}

// A menu record of one title, the first of its chain; the distances of its
// label and command count from the record's first byte.
std::string MenuRecord(uint32_t label, uint32_t command) {
  return std::string("\x17\0\0\0", 4) + Word32(1 + 16) + Word32(0) + Word32(0) + Word32(label) + Word32(command);
}
// Behind a record at offset 12: the label " File " at 37, the command at 45.
const std::string kMenuTexts("\x11 File \0\x11HELP\0", 14);

// A style word record: the word in 16 bytes, then the flags at byte 20.
std::string StyleWord(const std::string& word, uint32_t flags) {
  std::string r = "\x13" + word;
  r.resize(20, '\0');
  return r + Word32(flags);
}

std::string Words16(const std::vector<uint16_t>& values) {
  std::string bytes;
  for (uint16_t v : values) bytes += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  return bytes;
}

// The first content byte of the loaded profile plus `offset`, computed as an
// address: the offset may lie past the block's end, as a damaged file's may.
template <typename T>
T* At(khost::Host& h, int64_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(h.profile()) + static_cast<uintptr_t>(offset));
}

uint32_t ProfileSize(khost::Host& h) { return h.state()->profileBlocks->size; }

struct Outcome {
  int32_t returned;
  int32_t result;
  uint8_t stateFlags;
  uint8_t redraw;
  std::vector<std::string> calls;
};

Outcome RunCall(const Setup& setup, uint8_t code, const char* argument) {
  khost::Host h;
  FileRecord* f = h.AddFile("a.c", {"if x", "{", "y;", "}", "#include <a.h>"});
  h.SetLineMark(f, 1, 4);
  f->indentStep = 2;
  h.SetCurrentLine(f, 5);
  h.SetEnv("INCLUDE", "C:\\INC");
  h.AddExistingFile("C:\\INC\\a.h");
  setup(h, f);
  h.params()->result = 777;
  Outcome o;
  o.returned = h.Call(code, argument);
  o.result = h.params()->result;
  o.stateFlags = f->stateFlags;
  o.redraw = h.redrawFlags();
  o.calls = h.calls();
  return o;
}

struct Row {
  const char* name;
  uint8_t code;
  const char* argument;
  Setup damaged;
  Setup absent;  // the editor without the record the damaged one points at
};

TEST(DamagedProfile, NothingIsReadOutsideTheBlock) {
  const uint32_t kF1 = KeyNameToCode("F1");
  const std::string menuProfile = kHeader + MenuRecord(25, 33) + kMenuTexts + "\x1b";
  const std::string oneWord = kHeader + StyleWord("{", 0x8);
  const Row rows[] = {
      {"menu record past the block's end", UTIL_MENU_OPEN, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(menuProfile);
         f->menu = At<uint8_t>(h, menuProfile.size());
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(menuProfile); }},
      {"menu record past the block's end, arrow key", UTIL_MENU_KEY, "333",
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(menuProfile);
         f->menu = At<uint8_t>(h, menuProfile.size());
         f->stateFlags = FILE_MENU_MODE;
       },
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(menuProfile);
         f->stateFlags = FILE_MENU_MODE;
       }},
      {"menu record before the block", UTIL_MENU_OPEN, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(menuProfile);
         f->menu = At<uint8_t>(h, -24);
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(menuProfile); }},
      {"menu record cut by the block's end", UTIL_MENU_OPEN, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(kHeader + MenuRecord(25, 33).substr(0, 20));
         h.SetMenu(f, 12);
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(kHeader + MenuRecord(25, 33).substr(0, 20)); }},
      {"menu label without its NUL", UTIL_MENU_OPEN, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         // The label " File" at 43 runs to the block's end.
         h.LoadProfile(kHeader + MenuRecord(31, 25) + std::string("\x11HELP\0", 6) + "\x11 File");
         h.SetMenu(f, 12);
       },
       [&](khost::Host& h, FileRecord* f) {
         // The label distance points at an empty text (the NUL at 41) instead.
         h.LoadProfile(kHeader + MenuRecord(29, 25) + std::string("\x11HELP\0", 6) + "\x11 File");
         h.SetMenu(f, 12);
       }},
      {"style words past the block's end", UTIL_REINDENT, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(oneWord);
         f->styleWords = At<uint8_t>(h, oneWord.size());
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(oneWord); }},
      {"style word record cut by the block's end", UTIL_REINDENT, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(oneWord + StyleWord("}", 0x200).substr(0, 12));
         h.SetStyleWords(f, 12);
       },
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(oneWord + "\x1b");
         h.SetStyleWords(f, 12);
       }},
      {"bracket list without its ending empty text", UTIL_DIAGNOSTICS, nullptr,
       [&](khost::Host& h, FileRecord*) {
         h.LoadProfile(kHeader + std::string("\x03(\0)", 4));
         h.state()->brackets = At<char>(h, 13);
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(kHeader + std::string("\x03(\0)", 4)); }},
      {"field template without its end mark", UTIL_DIAGNOSTICS, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(kHeader + Words16({0, 0xFFFD, 9, 0xFFFE}));
         f->fieldTemplate = At<uint16_t>(h, 12);
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(kHeader + Words16({0, 0xFFFD, 9, 0xFFFE})); }},
      {"field template past the block's end", UTIL_DIAGNOSTICS, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(kHeader);
         f->fieldTemplate = At<uint16_t>(h, kHeader.size());
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(kHeader); }},
      {"field template at an odd address", UTIL_DIAGNOSTICS, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(kHeader + Words16({0, 0xFFFD, 0xFFFF}) + "\x16" + Words16({0, 0xFFFD, 0xFFFF}) + "\x1b");
         f->fieldTemplate = At<uint16_t>(h, 19);
       },
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(kHeader + Words16({0, 0xFFFD, 0xFFFF}) + "\x16" + Words16({0, 0xFFFD, 0xFFFF}) + "\x1b");
         f->fieldTemplate = At<uint16_t>(h, 12);
       }},
      {"key command without its NUL, report", UTIL_DIAGNOSTICS, nullptr,
       [&](khost::Host& h, FileRecord*) {
         h.LoadProfile(kHeader + "SAVE");
         h.SetKeyCommand(kF1, 12);
       },
       [&](khost::Host& h, FileRecord*) {
         // Listed as a key the profile redefined without a text.
         h.LoadProfile(kHeader + "SAVE");
         h.SetKeyCommand(kF1, 12);
         h.keys()[kF1].kind = 0;
       }},
      {"key command past the block's end, report", UTIL_DIAGNOSTICS, nullptr,
       [&](khost::Host& h, FileRecord*) {
         h.LoadProfile(kHeader);
         h.SetKeyCommand(kF1, ProfileSize(h));
       },
       [&](khost::Host& h, FileRecord*) {
         h.LoadProfile(kHeader);
         h.SetKeyCommand(kF1, ProfileSize(h));
         h.keys()[kF1].kind = 0;
       }},
      {"key command without its NUL, macro", UTIL_MACRO, "m.k",
       [&](khost::Host& h, FileRecord*) {
         h.LoadProfile(kHeader + "SAVE");
         h.SetKeyCommand(kF1, 12);
         h.SetRecordedKeys({static_cast<int32_t>(kF1), 'a'});
       },
       [&](khost::Host& h, FileRecord*) {
         // As without a profile: the key's command is an empty text.
         h.SetKeyCommand(kF1, 12);
         h.SetRecordedKeys({static_cast<int32_t>(kF1), 'a'});
       }},
      {"synonym and comment texts without their NUL", UTIL_DIAGNOSTICS, nullptr,
       [&](khost::Host& h, FileRecord* f) {
         h.LoadProfile(kHeader + "bp");
         h.state()->beepSynonym = At<char>(h, 12);
         f->commentPrefix = At<char>(h, 12);
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(kHeader + "bp"); }},
      {"OpenFile paths without their NUL", UTIL_OPEN_FILE, nullptr,
       [&](khost::Host& h, FileRecord*) {
         h.LoadProfile(kHeader + "INCLUDE");
         h.state()->openFilePaths = At<char>(h, 12);
       },
       [&](khost::Host& h, FileRecord*) { h.LoadProfile(kHeader + "INCLUDE"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome damaged = RunCall(row.damaged, row.code, row.argument);
    const Outcome absent = RunCall(row.absent, row.code, row.argument);
    EXPECT_EQ(damaged.returned, absent.returned);
    EXPECT_EQ(damaged.result, absent.result);
    EXPECT_EQ(damaged.stateFlags, absent.stateFlags);
    EXPECT_EQ(damaged.redraw, absent.redraw);
    EXPECT_EQ(damaged.calls, absent.calls);
  }
}

}  // namespace
