/*
 * Builds the lists of words that can stand after or before a keyword's '='. ValueWords handles
 * switches first and then chooses by keyword name or setting kind, while NameWords chooses by name
 * alone; a keyword with no branch gets an empty list. The small helpers append to the caller's
 * vector, and ColourValue first works out how much of a colour value is already written. No state
 * is kept between calls.
 */
#include "value_words.h"

#include <cstring>
#include <string_view>

#include "hints.h"
#include "kcommon.h"
#include "keys.h"
#include "palette.h"
#include "profile_reading.h"
#include "vocabulary.h"

namespace klsp {

namespace {

using kformat::FlagWord;

// The loop number indexes both the compiler's names and kPalette, so kColourCount must not exceed
// the palette's 16 rows.
void AddColours(std::vector<ValueWord>& out, bool reverse, size_t from) {
  for (int i = 0; i < kformat::kColourCount; ++i) {
    ValueWord w{kformat::kColourNames[i], "colour " + std::to_string(i), HexColour(kPalette[i]), true, false, from};
    out.push_back(w);
  }
  if (reverse) out.push_back({kformat::kReverseName, "the area's colours reversed", "", false, false, from});
}

// COLOUR area = FOREGROUND ON BACKGROUND: what may come next after the
// value's text so far, and from where in it the next word starts.
void ColourValue(const std::string& before, std::vector<ValueWord>& out) {
  std::string text = UpperCased(before);
  // The state names the part expected next, and p is where that part starts. With WHITE matched in
  // "WHITE ON ", the state goes to kOn at 5, then to kBackground at 9, and the background colours
  // are offered from 9.
  enum { kForeground, kOn, kBackground, kDone } state = kForeground;
  size_t p = 0;
  for (;;) {
    while (p < text.size() && text[p] == ' ') ++p;
    if (p >= text.size() || state == kDone) break;
    if (state == kOn) {
      // The blank is part of the match, so an "ON" still being typed leaves the state at kOn and
      // ON is offered from its start.
      if (text.compare(p, 3, "ON ") != 0) break;
      p += 3;
      state = kBackground;
      continue;
    }
    const ColourEntry* e = MatchColour(text.c_str() + p);
    // Text that matches no colour yet leaves p at its first word, so an offered name replaces all
    // of it.
    if (e == nullptr) break;
    size_t end = p + std::strlen(e->name);
    while (end < text.size() && text[end] != ' ') ++end;
    // Leaving before p moves keeps the unfinished colour replaceable from its beginning.
    if (end >= text.size()) break;  // the word is still being written
    p = end;
    // The reverse entry is a whole value by itself, so neither ON nor a background may follow it.
    state = e->number == kReverseColour ? kDone : state == kForeground ? kOn : kDone;
  }
  if (state == kForeground) AddColours(out, true, p);
  if (state == kOn) out.push_back({"ON", "the background follows", "", false, false, p});
  if (state == kBackground) AddColours(out, false, p);
}

// The table ends at the row whose name is null; NONE is added here and need not be in the table.
void AddFlags(std::vector<ValueWord>& out, const FlagWord* table, const char* what) {
  for (const FlagWord* f = table; f->name != nullptr; ++f) out.push_back({f->name, what});
  out.push_back({"NONE", "clears the flags before it"});
}

void AddWords(std::vector<ValueWord>& out, std::initializer_list<const char*> words, const char* detail) {
  for (const char* w : words) out.push_back({w, detail});
}

// The quoted word or pattern at the start of the value has been written.
bool QuotedDone(const std::string& before) {
  if (before.empty() || (before[0] != '\'' && before[0] != '"')) return false;
  // The search starts at 1 to pass over the opening quote and wants the same character: 'if' is
  // done, while "it's without its closing double quote is not.
  return before.find(before[0], 1) != std::string::npos;
}

}  // namespace

std::string Printable(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and index
    // kHex wrongly.
    auto ch = static_cast<unsigned char>(*p);
    if (ch >= 0x20 && ch < 0x80) {
      out += static_cast<char>(ch);
    } else {
      static const char kHex[] = "0123456789abcdef";
      // Byte 0x81 becomes the four characters \x81.
      out += std::string("\\x") + kHex[ch >> 4] + kHex[ch & 15];
    }
  }
  return out;
}

std::vector<ValueWord> ValueWords(const ValueContext& context) {
  std::vector<ValueWord> out;
  // The keyword must not be null, and one in the switch group must have its switchWord set.
  const ProfileKeyword& k = *context.keyword;
  std::string_view name = k.keyword;
  if (k.group == ProfileKeyword::kSwitch) {
    const kformat::SwitchWord& w = *k.switchWord;
    out.push_back({w.setValue, std::string("sets the switch \"") + w.description + "\""});
    // Some switches have no clearing value, and then only the setting word is offered.
    if (w.clearValue != nullptr) out.push_back({w.clearValue, std::string("clears the switch \"") + w.description + "\""});
    return out;
  }
  if (name == "COLOUR") {
    ColourValue(context.before, out);
  } else if (name == "BASE_EXTENSION") {
    for (const auto& [base, line] : context.baseNames) {
      // Lines are stored from 0 and shown from 1. The last false turns off the check described for
      // ValueWord::checked.
      out.push_back({base, "the extension of line " + std::to_string(line + 1), "", false, false});
    }
  } else if (k.group == ProfileKeyword::kSetting && k.setting->kind == SettingKeywordRow::kCursorSize) {
    // Both bounds are included.
    for (uint32_t size = kformat::kCursorSmall; size <= kformat::kCursorLarge; ++size) {
      out.push_back({kformat::CursorSizeName(size), "cursor size"});
    }
  } else if (name == "BIG_CURSOR" || name == "SMALL_CURSOR" || name == "DISK_EA") {
    AddWords(out, {"ON", "OFF"}, name == "DISK_EA" ? "extended attributes kept or not" : "cursor sizes");
  } else if (name == "DISK_LINEND") {
    AddWords(out, {"CR", "LF", "CRLF", "ASIS"}, "line ends written");
  } else if (name == "DISK_TABS") {
    AddWords(out, {"ON", "OFF", "ASIS"}, "tabs written or not");
  } else if (name == "DISK") {
    for (char drive = 'A'; drive <= 'Z'; ++drive) out.push_back({std::string(1, drive), std::string("drive ") + drive + ":"});
  } else if (name == "KEYWORD_TRANS") {
    for (const char* t : kformat::kKeywordTranslationNames) out.push_back({t, "keyword translation"});
  } else if (name == "COMMENT_FORMATTING") {
    AddFlags(out, kformat::kCommentFormatFlags, "comment flag");
  } else if (name == "STYLEWORD" && QuotedDone(context.before)) {
    // Flags come after the quoted word, so nothing is offered until its closing quote is written.
    AddFlags(out, kformat::kStyleWordFlags, "style flag");
  } else if (name == "FUNCTION_ID" && QuotedDone(context.before) && context.before.find(',', 1) == std::string::npos) {
    // Once a comma follows in the value, no more function flags are offered.
    AddFlags(out, kformat::kFunctionIdFlags, "function flag");
  } else if (name == "SAVE_OPTIONS") {
    // The table holds the option names without the slash that the value needs.
    for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) out.push_back({std::string("/") + o->name, "save option"});
  }
  return out;
}

std::vector<ValueWord> NameWords(const ProfileKeyword& k) {
  std::vector<ValueWord> out;
  std::string_view name = k.keyword;
  if (name == "COLOUR") {
    for (const char* area : kformat::kColourAreaNames) out.push_back({area, "screen area"});
  } else if (name == "X-COLOUR") {
    // With npos only the word being typed is replaced, unlike in a COLOUR value.
    AddColours(out, true, std::string::npos);
  } else if (name == "KEY") {
    // This table ends at key code 0, not at a null name.
    for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) {
      // A name with bytes beyond ASCII cannot be written in a UTF-8 document.
      if (Printable(e->keyName) != e->keyName) continue;
      // A key may have no default command, and Printable reads its argument at once, so null is
      // tested first.
      std::string detail = e->defaultCommand != nullptr ? "default: " + Printable(e->defaultCommand) : "no default command";
      out.push_back({e->keyName, detail});
    }
  } else if (name == "STRING" || name == "SYNONYM") {
    for (const kformat::StringSlot* s = kformat::kGlobalStringSlots; s->keyword != nullptr; ++s) {
      out.push_back({s->keyword, std::string("global text \"") + s->description + "\""});
    }
  } else if (name == "FONT") {
    out.push_back({"DATA", "the font of the file text"});
  }
  return out;
}

}  // namespace klsp
