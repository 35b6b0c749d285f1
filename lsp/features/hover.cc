// textDocument/hover: on a keyword its reference entry; on a key name the
// key's default command and what this profile binds it to; on a colour
// line the attribute it stores.
#include <cstdio>
#include <cstring>
#include <string>

#include "kcommon.h"
#include "key_map.h"
#include "keys.h"
#include "profile_reading.h"
#include "reference.h"
#include "requests.h"
#include "value_words.h"
#include "vocabulary.h"

namespace klsp {

namespace {

using nlohmann::json;

// Both ends count, so a cursor just behind the last character still hits the piece: for a name at
// bytes 4 to 7, positions 4 through 7 match.
bool Within(Piece piece, size_t at) { return !piece.empty() && at >= piece.start && at <= piece.end; }

json Reply(const FeatureContext& context, size_t line, Piece piece, const std::string& markdown) {
  return {{"contents", {{"kind", "markdown"}, {"value", markdown}}},
          {"range", context.doc.RangeJson(Span{{line, piece.start}, {line, piece.end}}, context.encoding)}};
}

// A backquote inside the text would end a span fenced by single backquotes, so such text gets
// double ones, with blanks to keep the fence apart from a backquote at either end.
std::string Code(const std::string& text) {
  return text.find('`') == std::string::npos ? "`" + text + "`" : "`` " + text + " ``";
}

// An empty result means the name is no known key; Hover turns it into a null reply. The command
// shown is read from the compiled profile, not from the line under the cursor, so a KEY line that
// a later one replaces shows the later command.
std::string KeyText(const FeatureContext& context, const ProfileReading& r, const ProfileLine& l, size_t line) {
  std::string name = UpperCased(PieceText(context.doc, line, l.name));
  uint32_t code = KeyNameToCode(name.c_str());
  if (code == 0) return "";
  std::string out = "**Key " + Code(name) + "** (code " + std::to_string(code) + ")\n\n";
  const char* standard = KeyCodeToText(code, 0);
  out += "Default: " + (standard != nullptr ? Code(Printable(standard)) : std::string("no command")) + "\n\n";
  if (context.compiled == nullptr) return out + "This profile: not compiled yet.\n";
  // In a section other than the all-extensions one, the key map of its files.
  std::string extension;
  // A negative section means the line stands before the first section. When a section has several
  // names, the first one alone decides which key map is shown.
  if (l.section >= 0) {
    const ProfileSection& s = r.sections[static_cast<size_t>(l.section)];
    if (!s.allExtensions && !s.names.empty()) extension = s.names[0].name;
  }
  KeyBinding b = EffectiveBinding(*context.compiled, code, extension);
  std::string where = extension.empty() ? "every file" : "files of extension " + extension;
  out += "This profile, for " + where + ": ";
  out += b.bound ? Code(Printable(b.command.c_str())) + " (" + b.source + ")" : std::string("no command");
  return out + "\n";
}

std::string ColourText(const std::string& value) {
  std::string text = UpperCased(value);
  uint8_t foreground, background;
  CommonColour(text.c_str(), &foreground, &background);
  if (foreground == kColourNotRead || background == kColourNotRead) return "";
  char attribute[8];
  // The background already sits in the high four bits: white on blue is 15 with 0x10, which gives
  // 0x1F.
  unsigned stored = static_cast<unsigned>(foreground | background) & 0xFF;
  std::snprintf(attribute, sizeof attribute, "0x%02X", stored);
  // 255 marks reversal and is no colour number, so this must return before kColourNames is indexed
  // with it.
  if (foreground == 255) return std::string("**Attribute ") + attribute + "**: the area's colours reversed\n";
  return std::string("**Attribute ") + attribute + "**: " + kformat::kColourNames[foreground] + " (" +
         std::to_string(foreground) + ") on " + kformat::kColourNames[background >> 4] + " (" +
         std::to_string(background >> 4) + ")\n";
}

}  // namespace

json Hover(const FeatureContext& context, Pos pos) {
  if (pos.line >= context.doc.LineCount()) return nullptr;
  // Reading can end at the cursor's line, since the section a line belongs to depends only on the
  // lines before it.
  ProfileReading r = ReadProfileLines(context.doc, pos.line + 1);
  const ProfileLine& l = r.lines[pos.line];
  // l.keyword is dereferenced below, which needs a keyword line.
  if (l.kind != ProfileLine::kKeyword) return nullptr;
  size_t at = pos.byte;
  std::string_view keyword = l.keyword->keyword;
  if (Within(l.word, at)) {
    std::string text = KeywordReference(l.keyword->keyword);
    return text.empty() ? json(nullptr) : Reply(context, pos.line, l.word, text);
  }
  if (keyword == "KEY" && Within(l.name, at)) {
    std::string text = KeyText(context, r, l, pos.line);
    return text.empty() ? json(nullptr) : Reply(context, pos.line, l.name, text);
  }
  // The attribute comes from the value even when the cursor is on the area's name; the cursor only
  // decides which piece the reply marks.
  if (keyword == "COLOUR" && (Within(l.name, at) || Within(l.value, at))) {
    std::string text = ColourText(std::string(PieceText(context.doc, pos.line, l.value)));
    if (text.empty()) return nullptr;
    Piece piece = Within(l.name, at) ? l.name : l.value;
    return Reply(context, pos.line, piece, text);
  }
  return nullptr;
}

}  // namespace klsp
