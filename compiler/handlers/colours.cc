// COLOUR (a screen area's text-mode attribute) and X-COLOUR (an X Window
// System colour for one of the text-mode colours).  Both write global
// records wherever they stand in the profile.
#include <cstring>

#include "compiler.h"
#include "handlers.h"
#include "kcommon.h"
#include "vocabulary.h"

using namespace kformat;


namespace {

// The screen area named exactly `name`: its index, or -1.
int FindArea(const char* name) {
  for (int i = 0; i < colour::kAreaCount; ++i) {
    if (std::strcmp(kColourAreaNames[i], name) == 0) return i;
  }
  return -1;
}

}  // namespace

// COLOUR area = foreground ON background | COLOUR area = REVERSE
int Colour(Compiler& c) {
  char* name = c.line.NextToken(" \t");
  if (name == nullptr) return 0;
  int area = FindArea(name);
  if (area < 0) {
    c.MessageAbout(name, "Area %s not supported", name);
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
    if (*stop != '\0') c.MessageAbout(std::string_view(stop, std::strcspn(stop, " ")), "Colour %s not supported", stop);
    return 0;
  }
  ProfileImage& im = c.image;
  im.AlignWrite();
  const uint8_t record[3] = {kTagColour, static_cast<uint8_t>(area), static_cast<uint8_t>(foreground | background)};
  im.Append(record, sizeof record);
  return 1;
}

// X-COLOUR colour = text
int XColour(Compiler& c) {
  // The colour name runs from the single blank after the keyword to the '='.
  char* name = c.line.NextToken("=");
  if (name == nullptr) return 0;
  const ColourEntry* colour = MatchColour(name);
  if (colour == nullptr) {
    c.MessageAbout(name, "X-Colour %s not supported", name);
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
