/*
 * Parses colour pairs, save options and field templates from text into numbers. The parsers walk a
 * pointer over the text, which they leave unchanged, and keep no state between calls. The colour
 * functions build on each other: CommonColour calls GetColour for either side of ON, and GetColour
 * finds its entry through MatchColour.
 */
#include "kcommon.h"

#include <array>
#include <cstring>

#include "vocabulary.h"

using namespace kformat;

// --- Colours ---------------------------------------------------------------

namespace {

// The 16 colours by number, then REVERSE.
const ColourEntry* Colours() {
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
  // The bound is inclusive because REVERSE stands behind the numbered colours.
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
  // The match covers the name alone, so the rest of the word is passed over too: "REVERSED" reads
  // as REVERSE.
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
  // REVERSE fills the whole attribute byte by itself, 255 with a background of 0, so an ON part
  // behind it is not read.
  if (*foreground == 255) {
    *background = 0;
    return p;
  }
  const char* on = std::strstr(p, " ON ");
  if (on == nullptr) return p + std::strlen(p);
  // Three characters on is the blank after ON, which GetColour skips. If no colour follows, the
  // background stays kColourNotRead and the returned position shows where reading stopped.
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
    if (text[i] == '\0') return false;
    // Clearing bit 0x20 turns 'c' (0x63) into 'C' (0x43), so the table's names have to be
    // upper-case letters.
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
      // The first match wins and compares the table length alone, so longer names must come before
      // their prefixes: with CR ahead of CRLF, "/CRLF" would be taken as "/CR". For the same
      // reason "/TABS" matches T.
      for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) {
        if (MatchesOption(*o, p + 1)) {
          // Of two opposed options the later one wins: "/LF /CR" ends with kSaveCr set and kSaveLf
          // cleared.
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
    // Two free entries are needed, one for this field and one for the end entry written behind it.
    if (n + 1 >= capacity) {
      if (overflow != nullptr) *overflow = true;
      return nullptr;
    }
    entries[n + 1].column = kFieldEnd;
    while (*p == ' ') ++p;
    uint16_t number = 0;
    for (; *p >= '0' && *p <= '9'; ++p) number = static_cast<uint16_t>(number * 10 + (*p - '0'));
    if (*p != ' ' && *p != '\0') return nullptr;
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
    // "1 P 10 U" gives the columns 0 and 9 and returns the third entry, the end. A blank after the
    // last kind starts another round, which finds no digits and refuses the text.
    ++n;
  } while (*p != '\0');
  return entries + n;
}
