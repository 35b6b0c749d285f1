// COLOUR (a screen area's text-mode attribute) and X-COLOUR (an X Window
// System colour for one of the text-mode colours).  Both write global
// records wherever they stand in the profile.
#include <cstring>

#include "compiler.h"
#include "handlers.h"
#include "kcommon.h"

using namespace kformat;

namespace {

struct ColourArea {
  const char* name;
  uint8_t index;
};

// The screen areas, matched exactly; ended by an entry whose name is nullptr.
const ColourArea ColourAreaTable[] = {
    {"ALT_KEYWORDS", 18},   {"BROWSE_DATA", 1},       {"COMMAND", 5},
    {"COMMAND_STACK", 6},   {"COMMENT", 15},          {"CSR_LINE", 34},
    {"DATA", 0},            {"ERROR_LINE", 20},       {"FILENAME", 11},
    {"FUNCTION_NAME", 27},  {"HIGHLIGHT", 13},        {"KEYWORDS", 17},
    {"MARK", 2},            {"MENU", 29},             {"MENU_EMPHASIS", 31},
    {"MESSAGE", 9},         {"MOD_FILENAME", 12},     {"PFLINE", 8},
    {"POPUP_CURSOR", 4},    {"PROMPT", 25},           {"PROMPT_INPUT", 26},
    {"PROTECTED", 33},      {"QUOTES", 16},           {"SHADOW", 14},
    {"SHADOW_CURSOR", 3},   {"STATUS", 7},            {"SUBMENU", 30},
    {"SUBMENU_EMPHASIS", 32}, {"TOFEOF", 24},         {"WINDOW_BOLD", 21},
    {"WINDOW_DATA", 22},    {"WINDOW_EMPHASIS", 19},  {"WINDOW_TITLE", 23},
    {"XWINDOWS_CURSOR", 28}, {"EXIT", 10},            {nullptr, 0},
};

const ColourArea* FindArea(const char* name) {
  for (const ColourArea* a = ColourAreaTable; a->name != nullptr; ++a) {
    if (std::strcmp(a->name, name) == 0) return a;
  }
  return nullptr;
}

}  // namespace

// COLOUR area = foreground ON background | COLOUR area = REVERSE
int Colour(Compiler& c) {
  char* name = c.line.NextToken(" \t");
  if (name == nullptr) return 0;
  const ColourArea* area = FindArea(name);
  if (area == nullptr) {
    c.Message("Area %s not supported", name);
    return 0;
  }
  char* token = c.line.NextToken(" \t");
  if (token == nullptr) return 0;
  if (token[0] != '=') {
    c.Message("Invalid format for colour definition line");
    return 0;
  }
  // The colours follow the '=' alone, or the '=' directly in its token
  // (which the cursor has already cut at the next blank).
  const char* text = token[1] == '\0' ? c.line.Rest() : token + 1;
  uint8_t foreground, background;
  const char* stop = CommonColour(text, &foreground, &background);
  if (foreground == kColourNotRead || background == kColourNotRead) {
    if (*stop != '\0') c.Message("Colour %s not supported", stop);
    return 0;
  }
  ProfileImage& im = c.image;
  im.AlignWrite();
  const uint8_t record[3] = {kTagColour, area->index, static_cast<uint8_t>(foreground | background)};
  im.Append(record, sizeof record);
  return 1;
}

// X-COLOUR colour = text
int XColour(Compiler& c) {
  // The colour name runs from the single blank after the keyword to the '='.
  char* name = c.line.NextToken("=");
  if (name == nullptr) return 0;
  const ColourEntry* colour = nullptr;
  for (const ColourEntry* e = ColourTable; e->name != nullptr; ++e) {
    if (std::strncmp(name, e->name, std::strlen(e->name)) == 0) {
      colour = e;
      break;
    }
  }
  if (colour == nullptr) {
    c.Message("X-Colour %s not supported", name);
    return 0;
  }
  // The text, as written, after the '=' that ended the name.
  const char* text = c.line.CopyAt(name + std::strlen(name));
  if (*text == '=') {
    for (++text; *text == ' ';) ++text;
  }
  if (*text == '\0') {
    c.Message("Invalid format for x-colour definition line");
    return 0;
  }
  ProfileImage& im = c.image;
  im.AppendByte(kTagXColour);
  im.AppendByte(colour->foreground());
  im.Append(text, std::strlen(text) + 1);
  return 1;
}
