/*
 * Prepares source lines and parses the small value texts found in them: colours, save options and
 * field templates. The line helpers work in the caller's buffers, and tabs have to be expanded
 * before RemoveComment, which trims only blanks in front of a comment. The parsers walk a pointer
 * through the text and look words up in constant tables, where a name matches as a prefix of the
 * word. CommonColour calls GetColour for each half of its text, and GetColour leaves the pointer
 * where the next read starts.
 */
#include "kcommon.h"

#include <array>
#include <cstring>

#include "vocabulary.h"
#include "words.h"

using namespace kformat;

void UpperCase(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

void UpperCaseSpan(char* text, size_t n) {
  if constexpr (words::kUsable) {
    char* end = text + n;
    for (; end - text >= 8; text += 8) words::Store(text, words::Upper(words::Load(text)));
    // The last 1 to 7 characters still take a whole word. With n = 13, the second word keeps 5
    // converted bytes and writes the other 3 back unchanged.
    if (text < end) {
      uint64_t w = words::Load(text);
      uint64_t within = words::LowBytes(static_cast<size_t>(end - text));
      words::Store(text, (words::Upper(w) & within) | (w & ~within));
    }
    return;
  }
  for (char* end = text + n; text < end; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

size_t CommonExpandTabs(const char* source, char* destination, size_t limit) {
  size_t length = 0;
  destination[0] = '\0';
  const char* rest = source;
  for (const char* tab; (tab = std::strchr(rest, '\t')) != nullptr; rest = tab + 1) {
    // The margin of 8 covers the blanks written below and the final NUL. It is checked again after
    // each tab because the text grows: 185 characters, a tab and 4 more need 198 at the tab, but
    // 204 once the tab has reached column 192.
    size_t need = std::strlen(rest) + length + 8;
    if (limit < need) return need;
    size_t before = static_cast<size_t>(tab - rest);
    std::memcpy(destination + length, rest, before);
    length += before;
    std::memset(destination + length, ' ', 8);
    // Moves to the next stop, always at least one column on: 3 becomes 8, and 8 becomes 16. Blanks
    // written past the stop are cut off by the NUL and overwritten by later text.
    length = (length + 8) / 8 * 8;
    destination[length] = '\0';
  }
  size_t need = std::strlen(rest) + length + 8;
  if (limit < need) return need;
  std::strcpy(destination + length, rest);
  return 0;
}

size_t RemoveComment(char* line) {
  char* comment = line;
  while ((comment = std::strchr(comment, '/')) != nullptr && comment[1] != '*') ++comment;
  if (comment == nullptr) return std::strlen(line);
  // A first double quote before the comment, closed only after it, protects it.
  auto* open = static_cast<char*>(std::memchr(line, '"', static_cast<size_t>(comment - line)));
  if (open != nullptr && std::memchr(open + 1, '"', static_cast<size_t>(comment - open - 1)) == nullptr &&
      std::strchr(comment + 2, '"') != nullptr) {
    return std::strlen(line);
  }
  while (comment > line && comment[-1] == ' ') --comment;
  *comment = '\0';
  return static_cast<size_t>(comment - line);
}

// --- Colours ---------------------------------------------------------------

namespace {

// The 16 colours by number, then REVERSE.
const ColourEntry* Colours() {
  // Built once, on the first call, so the entry pointers handed out stay valid.
  static const auto table = [] {
    std::array<ColourEntry, kformat::kColourCount + 1> t{};
    for (int n = 0; n < kformat::kColourCount; ++n) {
      t[n] = {kformat::kColourNames[n], static_cast<uint8_t>(n)};
    }
    t[kformat::kColourCount] = {kformat::kReverseName, kReverseColour};
    return t;
  }();
  return table.data();
}

}  // namespace

const ColourEntry* MatchColour(const char* text) {
  const ColourEntry* colours = Colours();
  for (int i = 0; i <= kformat::kColourCount; ++i) {
    if (std::strncmp(text, colours[i].name, std::strlen(colours[i].name)) == 0) return &colours[i];
  }
  return nullptr;
}

const ColourEntry* GetColour(const char** position) {
  const char* p = *position;
  while (*p == ' ') ++p;
  *position = p;
  if (*p == '\0') return nullptr;
  const ColourEntry* e = MatchColour(p);
  if (e == nullptr) return nullptr;
  p += std::strlen(e->name);
  while (*p != '\0' && *p != ' ') ++p;
  *position = p;
  return e;
}

const char* CommonColour(const char* text, uint8_t* foreground, uint8_t* background) {
  *foreground = kColourNotRead;
  *background = kColourNotRead;
  const char* p = text;
  const ColourEntry* fg = GetColour(&p);
  if (fg == nullptr) return p;
  *foreground = fg->foreground();
  // Only REVERSE gives 255. It takes no ON part, and its background is set to 0 here, not to the
  // entry's own 255.
  if (*foreground == 255) {
    *background = 0;
    return p;
  }
  const char* on = std::strstr(p, " ON ");
  if (on == nullptr) return p + std::strlen(p);
  // Stops on the blank after ON, which GetColour skips.
  p = on + 3;
  const ColourEntry* bg = GetColour(&p);
  if (bg != nullptr) *background = bg->background();
  return p;
}

// --- Save options ------------------------------------------------------------

const SaveOption SaveOptionTable[] = {
    {"CRCRLF", 6, kSaveCrCrLf, kSaveCrLf},
    {"CRLF", 4, kSaveCrLf, 0},
    {"CR", 2, kSaveCr, kSaveLf},
    {"LF", 2, kSaveLf, kSaveCr},
    {"NOEA", 4, kSaveNoEa, 0},
    {"NOTABS", 6, kSaveNoTabs, kSaveTabs},
    {"T", 1, kSaveTabs, kSaveNoTabs},
    {"U", 1, kSaveLf, kSaveCr},
    {nullptr, 0, 0, 0},
};

namespace {

// The option's name against text, letters compared with bit 0x20 cleared;
// the end of the text never matches.
bool MatchesOption(const SaveOption& option, const char* text) {
  for (uint32_t i = 0; i < option.length; ++i) {
    // Ends the comparison before it can read past the text.
    if (text[i] == '\0') return false;
    if ((static_cast<unsigned char>(text[i]) & ~0x20u) != static_cast<unsigned char>(option.name[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

uint32_t CommonSaveFlags(uint32_t flags, const char* text) {
  const char* p = text;
  for (;;) {
    while (*p == ' ') ++p;
    if (*p == '\0') return flags;
    if (*p == '/') {
      // The first match wins, so the order of the table matters: CR placed before CRLF would also
      // take /CRLF.
      for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) {
        if (MatchesOption(*o, p + 1)) {
          // Clearing the opposite bit lets the later option win: /CR /LF leaves LF set and CR
          // clear.
          flags = (flags & ~o->clear) | o->set;
          break;
        }
      }
    } else if (*p == '"') {
      // The word runs to its closing quote; what follows that quote up to
      // the next blank still belongs to it (a quote there opens nothing).
      const char* close = std::strchr(p + 1, '"');
      if (close == nullptr) return flags;
      p = close + 1;
    }
    while (*p != '\0' && *p != ' ') ++p;
  }
}

// --- Field templates ---------------------------------------------------------

FieldEntry* CommonFields(const char* text, FieldEntry* entries, size_t capacity, bool* overflow) {
  if (overflow != nullptr) *overflow = false;
  if (*text == '\0') return entries;
  const char* p = text;
  size_t n = 0;
  do {
    // Keeps a slot free for the end entry, so a capacity of 3 holds two fields.
    if (n + 1 >= capacity) {
      if (overflow != nullptr) *overflow = true;
      return nullptr;
    }
    // Written ahead of the pair; the next pair's column replaces it, and after the last pair it is
    // the entry returned. "1 U 10 P" gives columns 0 and 9, then the end.
    entries[n + 1].column = kFieldEnd;
    while (*p == ' ') ++p;
    uint16_t number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) number = static_cast<uint16_t>(number * 10 + (*p - '0'));
    if (*p != ' ' && *p != '\0') return nullptr;
    // Also catches a missing number, as when only blanks are left.
    if (number == 0) return nullptr;
    entries[n].column = static_cast<uint16_t>(number - 1);
    while (*p == ' ') ++p;
    if (*p == 'U') {
      entries[n].kind = kFieldKindUnprotected;
    } else if (*p == 'P') {
      entries[n].kind = kFieldKindProtected;
    } else {
      return nullptr;  // the end of the text, or another letter
    }
    ++p;
    ++n;
  } while (*p != '\0');
  return entries + n;
}
