#include "kcommon.h"

#include <cstring>

void UpperCase(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

size_t CommonExpandTabs(const char* source, char* destination, size_t limit) {
  size_t length = 0;
  destination[0] = '\0';
  const char* rest = source;
  for (const char* tab; (tab = std::strchr(rest, '\t')) != nullptr; rest = tab + 1) {
    size_t need = std::strlen(rest) + length + 8;
    if (limit < need) return need;
    size_t before = static_cast<size_t>(tab - rest);
    std::memcpy(destination + length, rest, before);
    length += before;
    std::memset(destination + length, ' ', 8);
    length = (length + 8) / 8 * 8;
    destination[length] = '\0';
  }
  size_t need = std::strlen(rest) + length + 8;
  if (limit < need) return need;
  std::strcpy(destination + length, rest);
  return 0;
}

// --- Colours ---------------------------------------------------------------

const ColourEntry ColourTable[] = {
    {"BLACK", 0x0000},         {"BLUE", 0x1001},          {"BROWN", 0x6006},
    {"CYAN", 0x3003},          {"DARK GREY", 0x8008},     {"GREEN", 0x2002},
    {"LIGHT BLUE", 0x9009},    {"LIGHT CYAN", 0xB00B},    {"LIGHT GREEN", 0xA00A},
    {"LIGHT GREY", 0x7007},    {"LIGHT MAGENTA", 0xD00D}, {"LIGHT RED", 0xC00C},
    {"MAGENTA", 0x5005},       {"RED", 0x4004},           {"REVERSE", 0xFFFF},
    {"WHITE", 0xF00F},         {"YELLOW", 0xE00E},        {nullptr, 0},
};

const ColourEntry* GetColour(const char** position) {
  const char* p = *position;
  while (*p == ' ') ++p;
  *position = p;
  if (*p == '\0') return nullptr;
  for (const ColourEntry* e = ColourTable; e->name != nullptr; ++e) {
    size_t n = std::strlen(e->name);
    if (std::strncmp(p, e->name, n) != 0) continue;
    p += n;
    while (*p != '\0' && *p != ' ') ++p;
    *position = p;
    return e;
  }
  return nullptr;
}

const char* CommonColour(const char* text, uint8_t* foreground, uint8_t* background) {
  *foreground = kColourNotRead;
  *background = kColourNotRead;
  const char* p = text;
  const ColourEntry* fg = GetColour(&p);
  if (fg == nullptr) return p;
  *foreground = fg->foreground();
  if (*foreground == 255) {
    *background = 0;
    return p;
  }
  const char* on = std::strstr(p, " ON ");
  if (on == nullptr) return p + std::strlen(p);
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
      for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) {
        if (MatchesOption(*o, p + 1)) {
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
    ++n;
  } while (*p != '\0');
  return entries + n;
}
