/*
 * Compiles a line and then warns where the stored result differs from what the line seems to say.
 * CompileLineWithWarnings saves the text and the section state, runs ProcessLine, and passes both
 * to LookAtLine, whose checks read the saved text again on scratch copies instead of the
 * compiler's own line. Knowledge that spans lines, the KEY lines seen and the current section,
 * lives in the WarningState held by the Compiler. FinishWarnings has to follow the last line,
 * because a section is judged when it ends.
 */
#include "warnings.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "coding.h"
#include "compiler.h"
#include "dispatch.h"
#include "extension_record.h"
#include "hints.h"
#include "kcommon.h"
#include "keys.h"
#include "values.h"
#include "vocabulary.h"

using namespace kformat;

namespace {

// Holds its own copy of the file name, since the place of a section or a KEY line may be printed
// many lines after it was recorded.
struct Place {
  std::string file;
  unsigned long line = 0;
};

std::string PlaceText(const Place& p) { return p.file + ":" + std::to_string(p.line); }

}  // namespace

// What the checks remember from one line to the next. It is created with the first line compiled
// and kept in the Compiler, so each Compiler has its own record of keys and sections.
struct WarningState {
  // The current section: where it began and how many of its lines applied.
  const ExtensionEntry* section = nullptr;
  Place sectionPlace;
  std::string sectionLine;  // "EXTENSION = C H"
  unsigned long sectionApplied = 0;
  // Limits the shared chain warning to one a section; TrackSection clears it when the next section
  // starts.
  bool sharedChainWarned = false;
  // KEY lines so far, by section (nullptr: global) and key code.
  std::map<std::pair<const ExtensionEntry*, uint32_t>, Place> keys;
};

namespace {

void Print(Compiler& c, const Place& at, const char* kind, const std::string& text) {
  // With a sink the message goes there and nothing is printed. The event borrows the file name
  // from at, so a sink that keeps events has to copy it. The first letter of kind, 'w' for
  // "warning", selects the event's kind.
  if (c.sink != nullptr) {
    MessageEvent event;
    event.kind = kind[0] == 'w' ? MessageEvent::Kind::kWarning : MessageEvent::Kind::kHint;
    event.text = text;
    event.file = at.file.c_str();
    event.line = at.line;
    c.sink->OnMessage(event);
    return;
  }
  if (c.showLocations) std::fprintf(c.out, "%s:%lu: ", at.file.c_str(), at.line);
  std::fprintf(c.out, "%s: %s\n", kind, text.c_str());
}

void Warn(Compiler& c, const Place& at, const std::string& text) {
  // Hints go straight to Print and are not counted.
  ++c.warningCount;
  Print(c, at, "warning", text);
}

void Hint(Compiler& c, const Place& at, const char* name) {
  // No name means no hint, so callers can pass on the outcome of a nearest-name search without
  // testing it.
  if (name != nullptr) Print(c, at, "hint", std::string("did you mean ") + name + "?");
}

std::string Upper(std::string s) {
  for (char& ch : s) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return s;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A value as a message shows it: in double quotes when it is empty or has
// blanks at either end.
std::string Shown(const std::string& value) {
  if (value.empty() || value.front() == ' ' || value.back() == ' ') return "\"" + value + "\"";
  return value;
}

// The line as the compiler was given it, and what became of it.
struct Line {
  std::string expanded;  // tabs expanded, before comment removal
  std::string text;      // after comment removal: what ProcessLine was given
  std::string keyword;   // ProcessLine's keyword: the first word, upper-cased
  const ProfileKeyword* known = nullptr;
  bool noToken = false;  // an empty or blank line, or one beginning with '='
  bool comment = false;  // a line whose first token begins with '*'
  Place at;
  // What ProcessLine returned: 0 when the line was dropped, anything else when it applied.
  int result = 0;
  // Whether a message was printed while the line was processed. A dropped line with a message may
  // get a hint, one without a message gets a warning from CheckDropped.
  bool reported = false;
  // The compiler's section state before the line.
  const ExtensionEntry* sectionBefore = nullptr;
  bool allExtensionsBefore = false;
};

// The line read again on a scratch copy, with the compiler's own token
// cursor and quote removal: the cursor rests after the keyword's token, and
// the rest is upper-cased when the keyword's handler sees it so.
struct Reading {
  LineState s;
  char* first = nullptr;
  Reading(const Line& line, bool upper) {
    size_t n = std::min(line.text.size(), LineState::kMaxLine);
    std::memcpy(s.line, line.text.data(), n);
    // Token cuts, quote removal and upper-casing change s.line; this second text keeps the same
    // positions as written, which is how CopyAt can show a value in its own spelling.
    std::memcpy(s.copy, line.text.data(), n);
    // The cursor and first point into this object's own buffer, so a Reading has to be handed on
    // by reference.
    s.cursor = s.line;
    char* equals = std::strchr(s.line, '=');
    // Ending the text at the '=' keeps "NAME=8" from being cut as one token: the first request
    // gives NAME. The '=' is put back afterwards, so that the next token starts with it, just as
    // in "NAME =8".
    if (equals != nullptr) *equals = '\0';
    first = s.NextToken(" \t");
    if (equals != nullptr) *equals = '=';
    if (upper) UpperCase(s.cursor);
  }
};

// What GetValue finds (without its scope checks).
struct Value {
  // After the keyword, a line that ends gives kNoToken, "8" gives kNoEquals, "=" gives kEmpty and
  // "= 8" gives kText. The text pointer is set for kText alone, so test the state before using it.
  enum State { kNoToken, kNoEquals, kEmpty, kText } state = kNoToken;
  char* text = nullptr;  // as GetValue returns it
  bool joined = false;   // written against the '=' ("=12")
  bool quoted = false;
  size_t blanks = 0;     // blanks between the '=' and the value
};

Value ReadValue(Reading& r) {
  Value v;
  char* token = r.s.NextToken(" \t");
  if (token == nullptr) return v;
  if (token[0] != '=') {
    v.state = Value::kNoEquals;
    return v;
  }
  char* p;
  if (token[1] == '\0') {
    p = r.s.cursor;
    // For "=   12" the token cut turns the first blank into a NUL and leaves the cursor on the
    // second, so counting starts at 1 and the loop below adds 2, which makes 3. At the end of the
    // line the cursor stands right behind the '=' and nothing was cut.
    v.blanks = r.s.cursor != token + 1 ? 1 : 0;  // the delimiter the cursor cut
  } else {
    p = token + 1;
    v.joined = true;
  }
  for (; *p == ' '; ++p) ++v.blanks;
  if (*p == '\0') {
    v.state = Value::kEmpty;
    return v;
  }
  // Looked up before StripQuotes, which returns the position behind the quote.
  v.quoted = *p == '"' || *p == '\'';
  v.text = StripQuotes(p);
  v.state = Value::kText;
  return v;
}

// The text of a token (or a value) as the line has it: the same positions
// of the message copy, up to the end of the token in the line, or to the
// next blank, tab or comma of the copy when the line's token was cut short
// by a closing quote.
std::string Written(Reading& r, const char* token) {
  const char* from = r.s.CopyAt(token);
  size_t n = std::strlen(token);
  // Quote removal put a NUL on the closing quote, so the token of "'12' 5" ends early as "'12".
  // The copy still has the quote at that place, and the text is extended up to the blank: "'12'".
  if (from[n] != '\0' && std::strchr(" \t,", from[n]) == nullptr) n += std::strcspn(from + n, " \t,");
  return std::string(from, n);
}

// Whether a keyword's handler sees the rest of its line upper-cased.
bool SeesUpperCase(const ProfileKeyword& k) {
  // CheckDropped reads the line in the form chosen here, so that its message shows the value as
  // the handler saw it.
  switch (k.group) {
    case ProfileKeyword::kText:
    case ProfileKeyword::kStringName:
    case ProfileKeyword::kExtensionString:
    case ProfileKeyword::kGlobalString:
    case ProfileKeyword::kDefaultExt:
      return false;
    default:
      return true;
  }
}

// The value a line gives its keyword (after the string keyword name for
// STRING and SYNONYM).
Value LineValue(Reading& r, const ProfileKeyword& k) {
  // The name token has to be consumed first, or ReadValue would meet the name where it looks for
  // the '='. Without a name the state stays kNoToken.
  if (k.group == ProfileKeyword::kStringName && r.s.NextToken(" \t") == nullptr) return Value{};
  return ReadValue(r);
}

// --- The decimal reading, looked at -----------------------------------------

struct Number {
  bool digits = false;    // at least one digit
  bool whole = false;     // nothing but the number (trailing blanks aside)
  bool outside = false;   // beyond 32 bits: saturated
  int32_t stored = 0;     // what ReadDecimal gives
  // The number as the line has it, held in 64 bits so that it can be compared with the 32-bit
  // limits.
  int64_t written = 0;
};

Number LookAtNumber(const char* text) {
  Number n;
  n.stored = ReadDecimal(text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    n.digits = true;
    // Digits stop counting once the value is above INT64_MAX / 20, so the multiplication cannot
    // overflow. By then the value is far beyond 32 bits, and the range test below gives the same
    // answer.
    if (value <= INT64_MAX / 20) value = value * 10 + (*p - '0');
  }
  while (*p == ' ') ++p;
  n.whole = n.digits && *p == '\0';
  n.written = negative ? -value : value;
  // "99999999999" is above 2147483647, so it is marked outside, while stored holds the saturated
  // 2147483647.
  n.outside = n.written > INT32_MAX || n.written < INT32_MIN;
  return n;
}

// "X is not a number: 0 is stored" and the like, for a number read with
// the decimal reading from text (shown as written); `least` is the
// smallest sensible value.
bool CheckNumber(Compiler& c, const Line& line, const std::string& keyword, const std::string& text,
                 const std::string& written, int64_t least) {
  Number n = LookAtNumber(text.c_str());
  std::string shown = TrimRight(written);
  // Comes before the range tests, because those are about a number that was read in full. "12x" is
  // reported here with 12 as the stored value, and a text without digits with 0.
  if (!n.whole) {
    Warn(c, line.at, keyword + " = " + shown + " is not a number: " + std::to_string(n.stored) + " is stored");
    return true;
  }
  if (n.outside) {
    Warn(c, line.at, keyword + " = " + shown + " is out of range: " + std::to_string(n.stored) + " is stored");
    return true;
  }
  if (n.written < least) {
    Warn(c, line.at,
         keyword + " = " + shown + " is out of range: the smallest sensible value is " + std::to_string(least));
    return true;
  }
  return false;
}

// --- Switches -------------------------------------------------------------

bool CheckSwitch(Compiler& c, const Line& line, const ProfileKeyword& k) {
  Reading r(line, true);
  Value v = ReadValue(r);
  if (v.state != Value::kText) return false;
  const std::string value = Upper(v.text);
  const std::string set = k.switchWord->setValue;
  const char* other = SwitchOpposite(set.c_str());
  // The set word and its opposite are the two spellings that need no warning. The comparison uses
  // upper-cased text, so letter case plays no part.
  if (value == set || (other != nullptr && value == other)) return false;
  const std::string name = k.keyword;
  const std::string trimmed = TrimRight(value);
  // Taken from the message copy, so that the warning shows the user's own letters.
  const std::string written = std::string(r.s.CopyAt(v.text), value.size());
  const std::string cleared = other != nullptr ? std::string("the editor takes it as ") + other
                                               : std::string("the switch is cleared");
  // Blanks at the end make the value differ from the set word: "ON " does not set a switch whose
  // set word is ON. Blanks after another word change nothing about the outcome, so they are passed
  // over.
  if (trimmed != value) {
    if (trimmed != set) return false;  // blanks after the opposite: cleared all the same
    Warn(c, line.at, name + " = " + Shown(written) + " ends in blanks, so it is not " + set + ": " + cleared);
    return true;
  }
  if (other != nullptr) {
    Warn(c, line.at, name + " = " + Shown(written) + " is neither " + set + " nor " + other + ": any value but " + set +
                         " clears the switch, so " + cleared);
    return true;
  }
  // Without an opposite word, other values are left alone unless they look like a slip: one edit
  // away from a set word of at least five letters. Shorter words lie one edit away from too many
  // ordinary values.
  if (set.size() >= 5 && EditDistance(value, set) == 1) {
    Warn(c, line.at, name + " = " + written + " is not " + set + ": " + cleared + " as for any other value (did you mean " +
                         set + "?)");
    return true;
  }
  return false;
}

// --- Numbers and characters -----------------------------------------------

// A number read as the token after the '=' token: one written against the
// '=' is not read.
bool CheckJoined(Compiler& c, const Line& line, const std::string& keyword, const Value& v, const char* token,
                 const char* what) {
  if (!v.joined) return false;
  std::string written = v.text;
  // With "=8" alone there is no further token and the line is dropped; with "=8 4" the 4 is read
  // in place of the 8.
  if (token == nullptr) {
    Warn(c, line.at, std::string("the ") + what + " " + written + " stands against the '=' and is not read, so the " +
                         "line is dropped (write " + keyword + " = " + written + ")");
  } else {
    Warn(c, line.at, std::string("the ") + what + " " + written + " stands against the '=' and is not read: " + token +
                         " is read instead");
  }
  return true;
}

bool CheckSetting(Compiler& c, const Line& line, const ProfileKeyword& k) {
  const SettingKeywordRow& row = *k.setting;
  const std::string name = k.keyword;
  Reading r(line, true);
  Value v = ReadValue(r);
  if (v.state != Value::kText) return false;
  switch (row.kind) {
    case SettingKeywordRow::kNumber: {
      // The number comes from the token behind the '=' token. In "= 12" the cursor now rests on
      // the 12; in "=12" it is already past it, which CheckJoined looks for before the token is
      // judged.
      char* token = r.s.NextToken(" \t,");
      if (CheckJoined(c, line, name, v, token, "number")) return true;
      if (token == nullptr) return false;
      return CheckNumber(c, line, name, token, Written(r, token), 0);
    }
    case SettingKeywordRow::kCursorSize: {
      char* token = r.s.NextToken(" \t,");
      if (CheckJoined(c, line, name, v, token, "size")) return true;
      // A nonzero result means the size name was accepted, so there is nothing to say.
      if (token == nullptr || line.result != 0) return false;
      Warn(c, line.at, name + " takes " + CursorSizeName(kCursorSmall) + ", " + CursorSizeName(kCursorMedium) +
                           " or " + CursorSizeName(kCursorLarge) + ", not " + token + ": the line is dropped");
      return true;
    }
    case SettingKeywordRow::kBigCursor:
    case SettingKeywordRow::kSmallCursor:
      if (line.result != 0) return false;
      Warn(c, line.at, name + " takes ON or OFF, not " + Shown(v.text) + ": the line is dropped");
      return true;
    case SettingKeywordRow::kCharacter: {
      const char* written = r.s.CopyAt(v.text);
      if (std::strlen(v.text) > 1) {
        Warn(c, line.at, name + " takes one character: of " + Shown(v.text) + " only " + std::string(1, v.text[0]) +
                             " is stored");
        return true;
      }
      // The length is 1 here, so a difference from the message copy comes from upper-casing: a
      // written x is stored as X.
      if (written[0] != v.text[0]) {
        Warn(c, line.at, "the value is upper-cased: " + name + " stores " + std::string(1, v.text[0]) + ", not " +
                             std::string(1, written[0]));
        return true;
      }
      return false;
    }
    case SettingKeywordRow::kExtensionNumber:
      return line.result != 0 && CheckNumber(c, line, name, v.text, r.s.CopyAt(v.text), 0);
  }
  return false;
}

// UNDO_LIMIT and AUTO_BOOKMARKS, the number keywords of the section table.
bool CheckSectionNumbers(Compiler& c, const Line& line, const ProfileKeyword& k) {
  if (line.result == 0) return false;
  Reading r(line, true);
  Value v = ReadValue(r);
  if (v.state != Value::kText) return false;
  // The smallest value let through without a warning is -1 here, where the other number keywords
  // start at 0.
  if (std::strcmp(k.keyword, "UNDO_LIMIT") == 0) return CheckNumber(c, line, k.keyword, v.text, r.s.CopyAt(v.text), -1);
  if (std::strcmp(k.keyword, "AUTO_BOOKMARKS") == 0) {
    // Two numbers may follow, separated by blanks, tabs or commas. For "= 5,x" the 5 passes and
    // the x is reported; a missing second number gives no warning.
    for (int i = 0; i < 2; ++i) {
      char* token = r.s.NextToken(" \t,");
      if (token != nullptr && CheckNumber(c, line, k.keyword, token, Written(r, token), 0)) return true;
    }
  }
  return false;
}

// --- Text values ----------------------------------------------------------

bool KeepsBlanks(const ProfileKeyword& k) {
  // Keywords for which a lost leading blank is reported; with others the extra blanks pass without
  // a warning.
  return k.group == ProfileKeyword::kExtensionString || k.group == ProfileKeyword::kGlobalString ||
         k.group == ProfileKeyword::kStringName || std::strcmp(k.keyword, "EXPAND_REPLACE") == 0;
}

bool CheckLeadingBlanks(Compiler& c, const Line& line, const ProfileKeyword& k) {
  if (line.result == 0 || !KeepsBlanks(k)) return false;
  Reading r(line, false);
  Value v = LineValue(r, k);
  if (v.state != Value::kText || v.quoted || v.joined || v.blanks < 2) return false;
  // One blank after the '=' is the usual separator, the rest are lost. "X =   abc" has 3 blanks,
  // so lost is 2 and the suggestion reads X = '  abc'.
  size_t lost = v.blanks - 1;
  std::string value = TrimRight(v.text);
  // Single quotes are suggested unless the value holds one itself, since that would end it early.
  char quote = value.find('\'') == std::string::npos ? '\'' : '"';
  std::string before = line.text.substr(0, line.text.find('=') + 1);
  Warn(c, line.at, std::to_string(lost) + " leading blank" + (lost == 1 ? " is" : "s are") +
                       " dropped from the value: quote it to keep them (" + TrimRight(before) + " " + quote +
                       std::string(lost, ' ') + value + quote + ")");
  return true;
}

// The blank-delimited word of text around position at.
std::string WordAt(const std::string& text, size_t at) {
  size_t begin = text.rfind(' ', at);
  begin = begin == std::string::npos ? 0 : begin + 1;
  size_t end = text.find(' ', at);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

bool CheckComment(Compiler& c, const Line& line) {
  // Equal lengths mean that no comment was cut off.
  if (line.text.size() == line.expanded.size() || line.known == nullptr) return false;
  size_t at = line.expanded.find("/*");
  if (at == std::string::npos) return false;
  std::string kept = TrimRight(line.text);
  if (!kept.empty() && kept.back() == '=' && kept.find('=') == kept.size() - 1) {
    Warn(c, line.at, std::string("the \"/*\" starts a comment, so ") + line.keyword + " has no value" +
                         (line.result == 0 ? " and the line is dropped" : "") +
                         " (only double quotes keep a \"/*\": write \"/*\")");
    return true;
  }
  char before = at > 0 ? line.expanded[at - 1] : ' ';
  char after = at + 2 < line.expanded.size() ? line.expanded[at + 2] : ' ';
  if (before == ' ' || after == ' ') return false;  // a comment of its own
  std::string word = WordAt(line.expanded, at);
  Warn(c, line.at, "the \"/*\" in " + word + " starts a comment: the line is cut before it (only double quotes keep " +
                       "a \"/*\"" + (word[0] == '\'' ? "; single quotes do not" : "") + ")");
  return true;
}

// Whether text is valid UTF-8 with at least one character beyond ASCII.
bool IsUtf8(const std::string& text) {
  bool wide = false;
  for (size_t i = 0; i < text.size();) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    size_t n = ch < 0x80 ? 1 : (ch & 0xE0) == 0xC0 ? 2 : (ch & 0xF0) == 0xE0 ? 3 : (ch & 0xF8) == 0xF0 ? 4 : 0;
    // Refuses a byte that cannot begin a character, the lead bytes C0 and C1, and a character that
    // runs past the end. An e with an acute accent is C3 A9 in UTF-8 and passes with n = 2; in
    // code page 850 it is the single byte 82, which fails here with n = 0.
    if (n == 0 || (n == 2 && ch < 0xC2) || i + n > text.size()) return false;
    for (size_t j = 1; j < n; ++j) {
      if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) return false;
    }
    wide = wide || n > 1;
    i += n;
  }
  return wide;
}

bool CheckAscii(Compiler& c, const Line& line) {
  size_t at = 0;
  while (at < line.text.size() && static_cast<unsigned char>(line.text[at]) < 0x80) ++at;
  if (at == line.text.size()) return false;
  std::string word = WordAt(line.text, at);
  if (IsUtf8(line.text)) {
    Warn(c, line.at, word + " is UTF-8 text: the editor shows code page 850, where each character beyond ASCII " +
                         "becomes two or more other characters");
  } else {
    Warn(c, line.at, word + " holds bytes outside ASCII: the editor shows them as code page 850 characters");
  }
  return true;
}

// --- Keys -----------------------------------------------------------------

// Names of the other extensions whose record starts the same key chain.
std::string SharingNames(Compiler& c, uint32_t head) {
  std::string names;
  for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
    const ExtensionName* n = reinterpret_cast<const ExtensionName*>(e->payload());
    // Two records that hold the same first key offset share one chain. Names owned by the current
    // section are skipped, as it always shares the chain with itself.
    if (n->owner == c.sections.current || Get32(n->owner->record + kExtFirstKey) != head) continue;
    names += (names.empty() ? "" : " ") + std::string(n->name);
  }
  return names;
}

void CheckKey(Compiler& c, WarningState& w, const Line& line) {
  // A dropped KEY line defines nothing, so it neither counts as a duplicate nor is recorded.
  if (line.result == 0) return;
  Reading r(line, true);
  char* name = r.s.NextToken(" \t");
  uint32_t code = KeyNameToCode(name);
  if (code == 0) return;
  // Judged by the state before the line. A KEY line before the first section, or while all
  // extensions are addressed, is recorded as global.
  bool extensionForm = line.sectionBefore != nullptr && !line.allExtensionsBefore;
  // Keys are compared by code, so two spellings with the same code count as one key. emplace
  // leaves an existing entry alone, which keeps the earlier place available for the message.
  auto [it, added] = w.keys.emplace(std::make_pair(extensionForm ? line.sectionBefore : nullptr, code), line.at);
  if (!added) {
    Warn(c, line.at, std::string("KEY ") + name + " is defined twice " + (extensionForm ? "in this section" : "globally") +
                         " (at " + PlaceText(it->second) + " and " + PlaceText(line.at) + "): the later line wins");
    // Moved on after the message was built, so a third definition is reported against the second
    // one.
    it->second = line.at;
  }
  if (!extensionForm || w.sharedChainWarned) return;
  // Read after the line was compiled, so the chain is looked at as the new key left it.
  std::string sharing = SharingNames(c, Get32(CurrentRecord(c) + kExtFirstKey));
  if (sharing.empty()) return;
  w.sharedChainWarned = true;
  Warn(c, line.at, std::string("KEY ") + name + " goes into the key chain this section shares with " + sharing +
                       " (copied with their settings): their files get this key and every later one too");
}

// --- Sections -------------------------------------------------------------

void FinishSection(Compiler& c, WarningState& w) {
  // Reported at the line that started the section, since the line being compiled now may be far
  // below it.
  if (w.section != nullptr && w.sectionApplied == 0) {
    Warn(c, w.sectionPlace, w.sectionLine + " starts a section that sets nothing");
  }
  // Forgetting the section keeps another call from warning about it again.
  w.section = nullptr;
}

void TrackSection(Compiler& c, WarningState& w, const Line& line) {
  // ProcessLine has already run, so a section that differs from the remembered one was started by
  // this very line. The old section is judged first, then the counters start afresh. The starting
  // line itself is not counted, otherwise no section could end with 0 applied lines.
  if (c.sections.current != w.section) {
    FinishSection(c, w);
    w.section = c.sections.current;
    w.sectionPlace = line.at;
    Reading r(line, true);
    Value v = ReadValue(r);
    w.sectionLine = line.keyword + " = " + (v.state == Value::kText ? TrimRight(v.text) : std::string());
    w.sectionApplied = 0;
    w.sharedChainWarned = false;
  } else if (w.section != nullptr && line.result != 0) {
    ++w.sectionApplied;
  }
}

// --- Dropped lines --------------------------------------------------------

bool CheckDropped(Compiler& c, const Line& line, const ProfileKeyword& k) {
  // A line that already has a message needs no second one, and the section and retired groups are
  // left out whether or not a message was printed.
  if (line.result != 0 || line.reported || k.group == ProfileKeyword::kSection ||
      k.group == ProfileKeyword::kRetired) {
    return false;
  }
  Reading r(line, SeesUpperCase(k));
  // The test also consumes the string keyword name, so that ReadValue below starts at the '='.
  if (k.group == ProfileKeyword::kStringName && r.s.NextToken(" \t") == nullptr) {
    Warn(c, line.at, std::string("the line is dropped without a message: ") + k.keyword +
                         " needs a string keyword name and a value");
    return true;
  }
  Value v = ReadValue(r);
  if (v.state == Value::kNoToken) {
    Warn(c, line.at, std::string("the line is dropped without a message: ") + k.keyword + " has no \"= value\"");
  } else if (v.state == Value::kEmpty) {
    Warn(c, line.at, "the line is dropped without a message: no value follows the '='");
  } else {
    Warn(c, line.at, std::string("the line is dropped without a message: ") + k.keyword + " does not take " +
                         Shown(v.text));
  }
  return true;
}

// --- Hints ----------------------------------------------------------------

// The word of a flag list that ParseFlagList could not match, or "".
std::string FailingFlagWord(const char* text, const FlagWord* table) {
  auto separator = [](char ch) { return ch == ' ' || ch == '|' || ch == ',' || ch == '\t'; };
  const char* p = text;
  if (*p == '\0') return "";
  for (;;) {
    while (separator(*p)) ++p;
    // A semicolon ends the list like the end of the text does; what stands behind it is not
    // searched.
    if (*p == '\0' || *p == ';') return "";
    if (std::strncmp(p, "NONE", 4) == 0) {
      p += 4;
    } else {
      // A row matches on its first length characters and reading goes on right behind them. With a
      // flag ABC, the text "ABCDEF" passes ABC and then looks for "DEF", which is the word
      // returned when no row fits it.
      const FlagWord* row = table;
      while (row->name != nullptr && std::strncmp(p, row->name, row->length) != 0) ++row;
      if (row->name == nullptr) {
        const char* end = p;
        while (*end != '\0' && *end != ';' && !separator(*end)) ++end;
        return std::string(p, end);
      }
      p += row->length;
    }
    if (*p == '\0') return "";
  }
}

std::vector<const char*> FlagNames(const FlagWord* table) {
  std::vector<const char*> names;
  for (const FlagWord* row = table; row->name != nullptr; ++row) names.push_back(row->name);
  return names;
}

// The colour name nearest to the words at the start of text (a name of
// two words is compared with the first two words).
const char* NearestColour(const std::string& text) {
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size() && words.size() < 2;) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end;
  }
  if (words.empty()) return nullptr;
  const char* best = nullptr;
  size_t bestDistance = SIZE_MAX;
  for (const char* name : ColourNames()) {
    // For "LIGTH BLUE ON" a name of two words is compared with "LIGTH BLUE" and a name of one word
    // with "LIGTH". With a single word in the text, names of two words are skipped.
    bool twoWords = std::strchr(name, ' ') != nullptr;
    if (twoWords && words.size() < 2) continue;
    std::string compared = twoWords ? words[0] + " " + words[1] : words[0];
    // Asked about one name at a time, because the compared text depends on the name. NearestName
    // decides whether the name is near enough at all, the distance then picks among those that
    // are; on a tie the earlier name stays.
    const char* near = NearestName(compared, {name});
    if (near == nullptr) continue;
    size_t d = EditDistance(compared, name);
    if (d < bestDistance) {
      best = near;
      bestDistance = d;
    }
  }
  return best;
}

void HintSection(Compiler& c, const Line& line, const ProfileKeyword& k) {
  const std::string keyword = k.keyword;
  Reading r(line, true);
  if (keyword == "KEY") {
    char* name = r.s.NextToken(" \t");
    // A known key name means the line failed for another reason, so no name is suggested.
    if (name != nullptr && KeyNameToCode(name) == 0) Hint(c, line.at, NearestKeyName(name));
  } else if (keyword == "COLOUR") {
    char* area = r.s.NextToken(" \t");
    if (area == nullptr) return;
    std::vector<const char*> areas = AreaNames();
    bool found = false;
    for (const char* a : areas) found = found || std::strcmp(a, area) == 0;
    if (!found) return Hint(c, line.at, NearestName(area, areas));
    char* token = r.s.NextToken(" \t");
    if (token == nullptr || token[0] != '=') return;
    const char* text = token[1] == '\0' ? r.s.cursor : token + 1;
    uint8_t foreground, background;
    const char* stop = CommonColour(text, &foreground, &background);
    // CommonColour stops at the word it could not match: in "REVRSE" at the start, in a pair with
    // a bad background behind the ON. At the end of the text there is no word to correct.
    if (*stop != '\0') Hint(c, line.at, NearestColour(stop));
  } else if (keyword == "X-COLOUR") {
    // Cut at the '=' alone, so that a colour name of two words stays in one piece.
    char* name = r.s.NextToken("=");
    if (name != nullptr && MatchColour(name) == nullptr) Hint(c, line.at, NearestColour(name));
  } else if (keyword == "STYLEWORD" || keyword == "FUNCTION_ID" || keyword == "COMMENT_FORMATTING") {
    Value v = ReadValue(r);
    if (v.state != Value::kText) return;
    std::string flags;
    const FlagWord* table = kCommentFormatFlags;
    if (keyword == "COMMENT_FORMATTING") {
      flags = v.text;
    } else {
      if (!v.quoted) return;
      // StripQuotes ended the value with a NUL in place of the closing quote. For "abc" X in the
      // line, the text is abc with length 3, and 4 characters on stands the blank before X.
      const char* after = v.text + std::strlen(v.text) + 1;  // past the closing quote
      if (keyword == "STYLEWORD") {
        flags = after;
        table = kStyleWordFlags;
      } else {
        if (v.text[0] == '\0' || after[0] == '\0') return;
        // The search starts one character on, to step over the separator behind the quote. In ",A
        // B,rest" it finds the second comma, so flags becomes ",A B"; the leading comma does no
        // harm, as FailingFlagWord skips separators.
        const char* end = std::strchr(after + 1, ',');
        if (end == nullptr) end = std::strchr(after + 1, ';');
        if (end == nullptr) return;
        flags.assign(after, end);
        table = kFunctionIdFlags;
      }
    }
    std::string word = FailingFlagWord(flags.c_str(), table);
    if (!word.empty()) Hint(c, line.at, NearestName(word, FlagNames(table)));
  } else if (keyword == "KEYWORD_TRANS") {
    Value v = ReadValue(r);
    if (v.state == Value::kText) {
      Hint(c, line.at, NearestName(v.text, std::vector<const char*>(kKeywordTranslationNames,
                                                                    kKeywordTranslationNames + kKeywordTranslationCount)));
    }
  } else if (keyword == "BASE_EXTENSION") {
    Value v = ReadValue(r);
    if (v.state != Value::kText) return;
    std::vector<const char*> names;
    for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
      // The candidates are the extension names on the compiler's list at this point of the
      // profile.
      names.push_back(reinterpret_cast<const ExtensionName*>(e->payload())->name);
    }
    Hint(c, line.at, NearestName(v.text, names));
  }
}

void Hints(Compiler& c, const Line& line) {
  // A hint follows up a message about a dropped line; without such a message there is nothing to
  // add to.
  if (!line.reported || line.result != 0) return;
  if (line.known == nullptr) {
    if (!line.noToken && !line.comment) Hint(c, line.at, NearestName(line.keyword, KeywordNames()));
    return;
  }
  const ProfileKeyword& k = *line.known;
  if (k.group == ProfileKeyword::kStringName) {
    Reading r(line, false);
    char* name = r.s.NextToken(" \t");
    if (name == nullptr) return;
    std::string upper = Upper(name);
    // The string keyword name is known, so the fault lies elsewhere in the line and no name is
    // suggested.
    if (FindStringSlot(kGlobalStringSlots, upper.c_str()) != nullptr) return;
    std::vector<const char*> names;
    for (const StringSlot* s = kGlobalStringSlots; s->keyword != nullptr; ++s) names.push_back(s->keyword);
    Hint(c, line.at, NearestName(upper, names));
  } else if (k.group == ProfileKeyword::kSection) {
    HintSection(c, line, k);
  }
}

// --- The line -------------------------------------------------------------

void LookAtLine(Compiler& c, WarningState& w, Line& line) {
  // Comes first and for blank and comment lines too: w.section has to match the compiler's
  // section, and sharedChainWarned has to be cleared, before CheckKey looks at them.
  TrackSection(c, w, line);
  if (line.noToken || line.comment) return;
  bool commented = CheckComment(c, line);
  // The outcome is not used: bytes beyond ASCII do not explain why a line was dropped, so
  // CheckDropped can still speak.
  CheckAscii(c, line);
  // When a message was already printed, the value checks are skipped and the line goes on to
  // Hints.
  if (line.known != nullptr && !line.reported) {
    const ProfileKeyword& k = *line.known;
    bool warned = commented;
    switch (k.group) {
      // The check stands left of the || so that it runs even when the comment check has warned;
      // the other way round it would be skipped.
      case ProfileKeyword::kSwitch: warned = CheckSwitch(c, line, k) || warned; break;
      case ProfileKeyword::kSetting: warned = CheckSetting(c, line, k) || warned; break;
      case ProfileKeyword::kSection:
        // Keeps its own record of keys and does not count as an explanation of a dropped line.
        if (std::strcmp(k.keyword, "KEY") == 0) CheckKey(c, w, line);
        warned = CheckSectionNumbers(c, line, k) || warned;
        break;
      default: warned = CheckLeadingBlanks(c, line, k) || warned; break;
    }
    // A line the comment check explained needs no second word.
    if (!warned) CheckDropped(c, line, k);
  }
  Hints(c, line);
}

}  // namespace

void CompileLineWithWarnings(Compiler& c) {
  if (!c.warningState) c.warningState = std::make_shared<WarningState>();
  LineState& l = c.line;
  Line line;
  line.expanded = l.line;
  l.CutComment();
  line.text = l.line;
  line.at = {c.where.file != nullptr ? c.where.file : "", c.where.line};
  // Both section values are taken before ProcessLine, which may change them; CheckKey needs the
  // state the line met.
  line.sectionBefore = c.sections.current;
  line.allExtensionsBefore = c.sections.allExtensions;
  line.result = ProcessLine(c);
  line.reported = c.where.reported;

  // The keyword as ProcessLine takes it: the first word, at most 80
  // characters, cut at a blank, '=' or tab.
  size_t start = line.text.find_first_not_of(' ');
  if (start != std::string::npos) {
    std::string word = line.text.substr(start, 80);
    // "Name=8" and "name = 8" both give NAME. Without a delimiter find_first_of returns npos and
    // the whole word is kept.
    line.keyword = Upper(word.substr(0, word.find_first_of(" =\t")));
  }
  Reading r(line, false);
  line.noToken = r.first == nullptr;
  line.comment = r.first != nullptr && r.first[0] == '*';
  line.known = FindProfileKeyword(line.keyword.c_str());
  LookAtLine(c, *c.warningState, line);
}

void FinishWarnings(Compiler& c) {
  // The last section has no following section line that would end it, so it is judged here. If no
  // line was compiled there is no state and nothing happens.
  if (c.warningState) FinishSection(c, *c.warningState);
}
