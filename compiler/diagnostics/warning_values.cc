// The warnings about a line's value: switches, numbers and characters,
// text values, comments, bytes outside ASCII, lines dropped without a
// message, and the values of section keywords.
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "handlers.h"
#include "hints.h"
#include "kcommon.h"
#include "values.h"
#include "vocabulary.h"
#include "warning_line.h"
#include "warnings.h"
#include "words.h"

using namespace kformat;

namespace {

// --- The decimal reading, looked at -----------------------------------------

struct Number {
  bool digits = false;    // at least one digit
  bool whole = false;     // nothing but the number (trailing blanks aside)
  bool outside = false;   // beyond 32 bits: saturated
  int32_t stored = 0;     // what ReadDecimal gives
};

Number LookAtNumber(const char* text) {
  DecimalScan scan = ScanDecimal(text);
  Number n;
  n.stored = scan.value;
  n.digits = scan.digits;
  n.outside = scan.outside;
  const char* p = scan.end;
  while (*p == ' ') ++p;
  n.whole = n.digits && *p == '\0';
  return n;
}

// "X is not a number: 0 is stored" and the like, for a number read with
// the decimal reading from text (shown as written); `least` is the
// smallest sensible value.
bool CheckNumber(Compiler& c, const Line& line, const std::string& keyword, const std::string& text,
                 const std::string& written, int64_t least) {
  Number n = LookAtNumber(text.c_str());
  std::string shown = TrimRight(written);
  if (!n.whole) {
    Warn(c, line, Kind::kNumber, keyword + " = " + shown + " is not a number: " + std::to_string(n.stored) + " is stored");
    return true;
  }
  if (n.outside) {
    Warn(c, line, Kind::kNumber, keyword + " = " + shown + " is out of range: " + std::to_string(n.stored) + " is stored");
    return true;
  }
  if (n.stored < least) {
    Warn(c, line, Kind::kNumber,
         keyword + " = " + shown + " is out of range: the smallest sensible value is " + std::to_string(least));
    return true;
  }
  return false;
}

// A number read as the token after the '=' token: one written against the
// '=' is not read.
bool CheckJoined(Compiler& c, const Line& line, const std::string& keyword, const Value& v, const char* token,
                 const char* what) {
  if (!v.joined) return false;
  std::string written = v.text;
  if (token == nullptr) {
    Warn(c, line, Kind::kNumber, std::string("the ") + what + " " + written + " stands against the '=' and is not read, " +
                                "so the line is dropped (write " + keyword + " = " + written + ")");
  } else {
    Warn(c, line, Kind::kNumber, std::string("the ") + what + " " + written + " stands against the '=' and is not read: " +
                                token + " is read instead");
  }
  return true;
}

bool KeepsBlanks(const ProfileKeyword& k) {
  return k.group == ProfileKeyword::kExtensionString || k.group == ProfileKeyword::kGlobalString ||
         k.group == ProfileKeyword::kStringName || std::strcmp(k.keyword, "EXPAND_REPLACE") == 0;
}

// The value a line gives its keyword (after the string keyword name for
// STRING and SYNONYM).
Value LineValue(LineState& s, const ProfileKeyword& k) {
  if (k.group == ProfileKeyword::kStringName && s.NextToken(" \t") == nullptr) return Value{};
  return ReadValue(s);
}

// The blank-delimited word of text around position at.
// The blank-separated word of text around text[at], and where it stands.
Word WordSpanAt(const std::string& text, size_t at) {
  size_t begin = text.rfind(' ', at);
  begin = begin == std::string::npos ? 0 : begin + 1;
  size_t end = text.find(' ', at);
  if (end == std::string::npos) end = text.size();
  return Word{begin, end - begin};
}


// Whether text is valid UTF-8 with at least one character beyond ASCII.
bool IsUtf8(const std::string& text) {
  bool wide = false;
  for (size_t i = 0; i < text.size();) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    size_t n = ch < 0x80 ? 1 : (ch & 0xE0) == 0xC0 ? 2 : (ch & 0xF0) == 0xE0 ? 3 : (ch & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || (n == 2 && ch < 0xC2) || i + n > text.size()) return false;
    for (size_t j = 1; j < n; ++j) {
      if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) return false;
    }
    wide = wide || n > 1;
    i += n;
  }
  return wide;
}

// The offset of the first byte beyond ASCII in the line, or npos.  The line lies in a buffer of LineState::kBufferSize bytes with zeros
// after its end, so the words up to the one that holds its end show at
// once whether it holds such a byte at all.
size_t FirstWide(const char* text) {
  if constexpr (words::kUsable) {
    uint64_t seen = 0;
    for (size_t at = 0; at + 8 <= LineState::kBufferSize; at += 8) {
      uint64_t w = words::Load(text + at);
      seen |= w;
      if (words::Zeros(w) != 0) break;
    }
    if ((seen & words::kHighs) == 0) return std::string::npos;
  }
  size_t at = 0;
  while (text[at] != '\0' && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return text[at] == '\0' ? std::string::npos : at;
}

}  // namespace

// --- Switches -------------------------------------------------------------

bool CheckSwitch(Compiler& c, const Line& line, const ProfileKeyword& k) {
  // The value is upper-cased here, as the switch handlers see it.
  LineState& s = line.Rest(false);
  Value v = ReadValue(s);
  if (v.state != Value::kText) return false;
  const std::string value = UpperCased(v.text);
  const std::string set = k.switchWord->setValue;
  const char* other = SwitchOpposite(set.c_str());
  if (value == set || (other != nullptr && value == other)) return false;
  const std::string name = k.keyword;
  const std::string trimmed = TrimRight(value);
  const std::string written = std::string(s.CopyAt(v.text), value.size());
  const std::string cleared = other != nullptr ? std::string("the editor takes it as ") + other
                                               : std::string("the switch is cleared");
  if (trimmed != value) {
    if (trimmed != set) return false;  // blanks after the opposite: cleared all the same
    Warn(c, line, Kind::kSwitch, name + " = " + Shown(written) + " ends in blanks, so it is not " + set + ": " + cleared);
    return true;
  }
  if (other != nullptr) {
    Warn(c, line, Kind::kSwitch, name + " = " + Shown(written) + " is neither " + set + " nor " + other +
                                ": any value but " + set + " clears the switch, so " + cleared);
    return true;
  }
  if (set.size() >= 5 && EditDistance(value, set) == 1) {
    Warn(c, line, Kind::kSwitch, name + " = " + written + " is not " + set + ": " + cleared +
                                " as for any other value (did you mean " + set + "?)");
    return true;
  }
  return false;
}

// --- Numbers and characters -----------------------------------------------

bool CheckSetting(Compiler& c, const Line& line, const ProfileKeyword& k) {
  const SettingKeywordRow& row = *k.setting;
  const std::string name = k.keyword;
  LineState& s = line.Rest(true);
  Value v = ReadValue(s);
  if (v.state != Value::kText) return false;
  switch (row.kind) {
    case SettingKeywordRow::kNumber: {
      char* token = s.NextToken(" \t,");
      if (CheckJoined(c, line, name, v, token, "number")) return true;
      if (token == nullptr) return false;
      return CheckNumber(c, line, name, token, Written(s, token), 0);
    }
    case SettingKeywordRow::kCursorSize: {
      char* token = s.NextToken(" \t,");
      if (CheckJoined(c, line, name, v, token, "size")) return true;
      if (token == nullptr || line.result != 0) return false;
      Warn(c, line, Kind::kNumber, name + " takes " + CursorSizeName(kCursorSmall) + ", " +
                                  CursorSizeName(kCursorMedium) + " or " + CursorSizeName(kCursorLarge) + ", not " +
                                  token + ": the line is dropped");
      return true;
    }
    case SettingKeywordRow::kBigCursor:
    case SettingKeywordRow::kSmallCursor:
      if (line.result != 0) return false;
      Warn(c, line, Kind::kNumber, name + " takes ON or OFF, not " + Shown(v.text) + ": the line is dropped");
      return true;
    case SettingKeywordRow::kCharacter: {
      const char* written = s.CopyAt(v.text);
      if (std::strlen(v.text) > 1) {
        Warn(c, line, Kind::kNumber, name + " takes one character: of " + Shown(v.text) + " only " +
                                    std::string(1, v.text[0]) + " is stored");
        return true;
      }
      if (written[0] != v.text[0]) {
        Warn(c, line, Kind::kNumber, "the value is upper-cased: " + name + " stores " + std::string(1, v.text[0]) +
                                    ", not " + std::string(1, written[0]));
        return true;
      }
      return false;
    }
    case SettingKeywordRow::kExtensionNumber:
      return line.result != 0 && CheckNumber(c, line, name, v.text, s.CopyAt(v.text), 0);
  }
  return false;
}

// UNDO_LIMIT and AUTO_BOOKMARKS, the number keywords of the section table.
bool CheckSectionNumbers(Compiler& c, const Line& line, const ProfileKeyword& k) {
  if (line.result == 0) return false;
  bool undo = k.section->handler == UndoLimit;
  if (!undo && k.section->handler != AutoBookmarks) return false;
  LineState& s = line.Rest(false);  // numbers: their letter case does not matter
  Value v = ReadValue(s);
  if (v.state != Value::kText) return false;
  if (undo) return CheckNumber(c, line, k.keyword, v.text, s.CopyAt(v.text), -1);
  for (int i = 0; i < 2; ++i) {
    char* token = s.NextToken(" \t,");
    if (token != nullptr && CheckNumber(c, line, k.keyword, token, Written(s, token), 0)) return true;
  }
  return false;
}

// --- Text values ----------------------------------------------------------

bool CheckLeadingBlanks(Compiler& c, const Line& line, const ProfileKeyword& k) {
  if (line.result == 0 || !KeepsBlanks(k)) return false;
  if (k.group != ProfileKeyword::kStringName) {
    // Most lines read "= value": without two blanks after the '=' nothing is dropped.
    const char* p = line.text + line.found.rest;
    while (*p == ' ' || *p == '\t') ++p;
    if (p[0] != '=' || p[1] != ' ' || p[2] != ' ') return false;
  }
  LineState& s = line.Rest(false);
  Value v = LineValue(s, k);
  if (v.state != Value::kText || v.quoted || v.joined || v.blanks < 2) return false;
  size_t lost = v.blanks - 1;
  std::string value = TrimRight(v.text);
  char quote = value.find('\'') == std::string::npos ? '\'' : '"';
  std::string text = line.text;
  std::string before = text.substr(0, text.find('=') + 1);
  Warn(c, line, Kind::kBlanks, std::to_string(lost) + " leading blank" + (lost == 1 ? " is" : "s are") +
                              " dropped from the value: quote it to keep them (" + TrimRight(before) + " " + quote +
                              std::string(lost, ' ') + value + quote + ")");
  return true;
}

bool CheckComment(Compiler& c, const Line& line) {
  if (!line.cut || line.known == nullptr) return false;
  const std::string expanded = line.expanded;
  size_t at = expanded.find("/*");
  if (at == std::string::npos) return false;
  std::string kept = TrimRight(line.text);
  if (!kept.empty() && kept.back() == '=' && kept.find('=') == kept.size() - 1) {
    Warn(c, line, Kind::kComment, "the \"/*\" starts a comment, so " + line.Keyword() + " has no value" +
                                 (line.result == 0 ? " and the line is dropped" : "") +
                                 " (only double quotes keep a \"/*\": write \"/*\")");
    return true;
  }
  char before = at > 0 ? expanded[at - 1] : ' ';
  char after = at + 2 < expanded.size() ? expanded[at + 2] : ' ';
  if (before == ' ' || after == ' ') return false;  // a comment of its own
  Word span = WordSpanAt(expanded, at);
  std::string word = expanded.substr(span.offset, span.length);
  Warn(c, line, Kind::kComment, "the \"/*\" in " + word + " starts a comment: the line is cut before it (only double " +
                               "quotes keep a \"/*\"" + (word[0] == '\'' ? "; single quotes do not" : "") + ")", span);
  return true;
}

bool CheckAscii(Compiler& c, const Line& line) {
  size_t at = FirstWide(line.Buffer());
  if (at == std::string::npos) return false;
  const std::string text = line.text;
  Word span = WordSpanAt(text, at);
  std::string word = text.substr(span.offset, span.length);
  if (IsUtf8(text)) {
    Warn(c, line, Kind::kAscii, word + " is UTF-8 text: the editor shows code page 850, where each character beyond " +
                               "ASCII becomes two or more other characters", span);
  } else {
    Warn(c, line, Kind::kAscii, word + " holds bytes outside ASCII: the editor shows them as code page 850 characters",
         span);
  }
  return true;
}

// --- Dropped lines --------------------------------------------------------

bool CheckDropped(Compiler& c, const Line& line, const ProfileKeyword& k) {
  if (line.result != 0 || line.reported || k.group == ProfileKeyword::kSection ||
      k.group == ProfileKeyword::kRetired) {
    return false;
  }
  LineState& s = line.Rest(SeesUpperCase(k));
  if (k.group == ProfileKeyword::kStringName && s.NextToken(" \t") == nullptr) {
    Warn(c, line, Kind::kDropped, std::string("the line is dropped without a message: ") + k.keyword +
                                 " needs a string keyword name and a value");
    return true;
  }
  Value v = ReadValue(s);
  if (v.state == Value::kNoToken) {
    Warn(c, line, Kind::kDropped, std::string("the line is dropped without a message: ") + k.keyword +
                                 " has no \"= value\"");
  } else if (v.state == Value::kEmpty) {
    Warn(c, line, Kind::kDropped, "the line is dropped without a message: no value follows the '='");
  } else {
    Warn(c, line, Kind::kDropped, std::string("the line is dropped without a message: ") + k.keyword +
                                 " does not take " + Shown(v.text));
  }
  return true;
}
