#include "reading.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

#include "format.h"
#include "vocabulary.h"

namespace kprodump::reading {

bool ReadsWhole(std::string_view line) {
  if (line.empty() || line.size() > kLongestLine || line.back() == '\r') return false;
  for (char c : line)
    if (c == '\n' || c == '\0' || c == '\t') return false;
  size_t comment = line.find("/*");
  if (comment == std::string_view::npos) return true;
  // A "/*" between the line's first two double quotes does not start a comment.
  size_t open = line.find('"');
  if (open == std::string_view::npos || open > comment) return false;
  size_t close = line.find('"', open + 1);
  return close != std::string_view::npos && close > comment;
}

Unquoted StripQuotes(std::string_view written) {
  Unquoted u;
  if (written.empty() || (written[0] != '"' && written[0] != '\'')) {
    u.text = written;
    u.end = written.size();
    return u;
  }
  u.quoted = true;
  char quote = written[0];
  size_t i = 1;
  while (i < written.size()) {
    char c = written[i];
    char next = i + 1 < written.size() ? written[i + 1] : '\0';
    if (c == '\\' && next == quote) {
      u.text += quote;
      ++u.removed;
      i += 2;
    } else if (c == '\\' && next == '\\') {
      u.text += "\\\\";
      i += 2;
    } else if (c == quote) {
      u.closed = true;
      ++i;
      break;
    } else {
      u.text += c;
      ++i;
    }
  }
  u.end = i;
  return u;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool HasLowerCase(std::string_view text) {
  for (char c : text)
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

namespace {

// The text between quotes q: a quote of the text gets a backslash, which
// needs an even run of backslashes before it (an odd run would swallow it);
// so does the closing quote.
std::optional<std::string> InQuotes(std::string_view text, char q, bool close) {
  std::string out(1, q);
  size_t run = 0;
  for (char c : text) {
    if (c == q) {
      if (run % 2 != 0) return std::nullopt;
      out += '\\';
      run = 0;
    } else {
      run = c == '\\' ? run + 1 : 0;
    }
    out += c;
  }
  if (close) {
    if (run % 2 != 0) return std::nullopt;
    out += q;
  }
  return out;
}

}  // namespace

std::vector<std::string> ValueForms(std::string_view text, FormOptions options) {
  std::vector<std::string> forms;
  auto add = [&forms](const std::optional<std::string>& f) {
    if (f) forms.push_back(*f);
  };
  bool plain = !text.empty() && text[0] != ' ' && text[0] != '"' && text[0] != '\'';
  bool trailingBlank = !text.empty() && text.back() == ' ';
  if (plain && !trailingBlank) forms.emplace_back(text);
  add(InQuotes(text, '"', true));
  add(InQuotes(text, '\'', true));
  if (plain && trailingBlank) forms.emplace_back(text);
  if (options.trailingIgnored) {
    if (auto f = InQuotes(text, '\'', true)) forms.push_back(*f + "\"");
  }
  if (options.mayLeaveOpen) {
    add(InQuotes(text, '"', false));
    add(InQuotes(text, '\'', false));
  }
  return forms;
}

std::vector<std::string> StringListItems(std::string_view value, bool highlightTags) {
  std::string items(value);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] != ',' && items[i] != ';') continue;
    if (i > 0 && items[i - 1] == '\\') {
      items.erase(i - 1, 1);
      --i;
    } else {
      items[i] = '\0';
    }
  }
  // The list always ends with an empty item; a trailing separator made one already.
  bool endsEmpty = items.empty() || items.back() == '\0';
  items += '\0';
  if (!endsEmpty) items += '\0';
  if (highlightTags) {
    size_t letters = std::string_view(items.c_str()).find("A-Z");
    if (letters != std::string_view::npos) {
      static const char kAllLetters[4] = {'\xFF', ' ', ' ', '\0'};
      items.replace(letters, 4, kAllLetters, 4);
    }
  }
  std::vector<std::string> out;
  for (size_t p = 0; p < items.size() && items[p] != '\0';) {
    std::string item = items.c_str() + p;
    p += item.size() + 1;
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<std::string> ExpansionKeywords(std::string_view value) {
  std::string s(value);
  std::vector<std::string> out;
  size_t start = 0, p = 0;
  while (p < s.size()) {
    if (s[p] == '\\' && p + 1 < s.size() && s[p + 1] == ',') {
      s.erase(p, 1);
      ++p;
    } else if (s[p] == ',') {
      out.push_back(s.substr(start, p - start));
      ++p;
      while (p < s.size() && s[p] == ' ') ++p;
      start = p;
    } else {
      ++p;
    }
  }
  out.push_back(s.substr(start));
  return out;
}

MarkerAnalysis AnalyseMarkers(std::string_view keyword) {
  MarkerAnalysis a;
  std::string copy(keyword);  // cut at each marker
  size_t length = copy.size();
  size_t s = 0, search = 0;
  int n = 0, markers = 0;
  while (true) {
    size_t b = copy.find('\\', search);
    if (b == std::string::npos || b >= length) break;
    char next = b + 1 < length ? keyword[b + 1] : '\0';
    if (next < '1' || next > '3' || markers == 3) {
      search = b + 1;
      continue;
    }
    ++markers;
    a.markers[next - '1'] = static_cast<int32_t>(b);
    if (n < 3) a.segments[n++] = static_cast<int32_t>(s);
    copy[b] = '\0';
    if (b == s) {
      --n;
      size_t t = b + 2;
      while (t < length && keyword[t] == ' ') ++t;
      if (t >= length) break;
      s = t;
      search = t + 1;
    } else {
      search = b + 1;
    }
  }
  if (n < 3) a.segments[n] = static_cast<int32_t>(s);
  size_t first = static_cast<size_t>(a.segments[0]);
  a.length = first < length ? static_cast<int32_t>(std::strlen(copy.c_str() + first)) : 0;
  return a;
}

std::string ReplacementText(std::string_view value) {
  std::string v(value);
  for (size_t p = v.find("\\c"); p != std::string::npos; p = v.find("\\c", p)) {
    if (p > 0 && v[p - 1] == '\\') {
      v.erase(p - 1, 1);
      ++p;  // past the now ordinary "\c"
      continue;
    }
    v.replace(p, 2, 1, '\x08');
    break;
  }
  return v;
}

PatternTexts CutOpenFilePattern(std::string_view pattern) {
  std::string buffer(pattern);
  size_t lead = 0, second = std::string::npos, third = std::string::npos, segment = 0;
  PatternTexts t;
  for (size_t b = buffer.find('\\'); b != std::string::npos;) {
    char escape = b + 1 < buffer.size() ? buffer[b + 1] : '\0';
    if (escape == 'C' || escape == 'R' || escape == 'F') {
      buffer[b] = '\0';
      if (escape == 'C') third = segment;
      if (escape == 'R') {
        second = segment;
        t.rescan = true;
      }
      if (escape == 'F') second = b + 2;
      segment = b + 2;
      b = buffer.find('\\', b + 2);
    } else {
      segment = b + 1;
      b = buffer.find('\\', b + 1);
    }
  }
  auto at = [&buffer](size_t p) { return p == std::string::npos ? std::string() : std::string(buffer.c_str() + p); };
  t.lead = at(lead);
  t.second = at(second);
  t.third = at(third);
  t.blankSecond = !t.second.empty() && t.second.find_first_not_of(' ') == std::string::npos;
  return t;
}

// The items of an INDENT_KEYWORDS / UNDENT_KEYWORDS value: a comma that
// ends a non-empty item separates; the list ends at the first empty item.
std::vector<std::string> IndentItems(const std::string& value) {
  std::vector<std::string> items;
  std::string item;
  for (char c : value) {
    if (c == ',' && !item.empty()) {
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

// The keywords of an INPUT_KEYWORDS value: runs of commas and blanks separate.
std::vector<std::string> InputItems(const std::string& value) {
  std::vector<std::string> items;
  std::string item;
  for (char c : value) {
    if (c == ',' || c == ' ') {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

// The keywords of a HIGHLIGHT_KEYWORD line's text: a comma (or tab) that
// ends a non-empty keyword separates, blanks after it are dropped, and a
// separator at the start of a keyword belongs to it.
std::vector<std::string> HighlightItems(std::string_view text) {
  std::vector<std::string> items;
  std::string item;
  bool afterSeparator = false;
  for (char c : text) {
    if (afterSeparator && c == ' ') continue;
    afterSeparator = false;
    if ((c == ',' || c == '\t') && !item.empty()) {
      items.push_back(item);
      item.clear();
      afterSeparator = true;
      continue;
    }
    item += c;
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

// The strings AddCommaList stores for a written value: the text as written
// from the value's first character, as long as the value is, split at commas.
std::vector<std::string> CommaListItems(const std::string& form) {
  reading::Unquoted u = StripQuotes(form);
  std::string raw = form.substr(u.quoted ? 1 : 0, u.text.size());
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t i = 0; i <= raw.size(); ++i) {
    if (i == raw.size() || raw[i] == ',') {
      items.push_back(raw.substr(start, i - start));
      start = i + 1;
    }
  }
  return items;
}

// The drives of a DISK value: the first character of each token.
std::vector<char> DiskDrives(const std::string& value) {
  std::vector<char> drives;
  for (size_t p = 0; p < value.size();) {
    p = value.find_first_not_of(" \t,", p);
    if (p == std::string::npos) break;
    drives.push_back(value[p]);
    p = value.find_first_of(" \t,", p);
  }
  return drives;
}

// An extension name as EXTENSION stores a token, and the token's pattern flag.
std::pair<std::string, uint32_t> NameOfToken(std::string token) {
  uint32_t pattern = token.size() > 1 && token.find_first_of(".*") != std::string::npos ? 1 : 0;
  size_t dot = token.find('.');
  if (token.size() > 1 && dot != std::string::npos && (dot + 1 == token.size() || token[dot + 1] == '*'))
    token.resize(dot);
  return {token, pattern};
}

std::vector<std::pair<std::string, uint32_t>> ExtensionNames(const std::string& value) {
  std::vector<std::pair<std::string, uint32_t>> names;
  for (size_t p = 0; p < value.size();) {
    p = value.find_first_not_of(" \t,", p);
    if (p == std::string::npos) break;
    size_t e = value.find_first_of(" \t,", p);
    if (e == std::string::npos) e = value.size();
    names.push_back(NameOfToken(value.substr(p, e - p)));
    p = e;
  }
  return names;
}

// What COMMENT_ESCAPE stores for a written value: the value's quote removal
// cuts the line, then the first token loses its quotes and gives its first
// character.
uint8_t CommentEscapeOf(const std::string& form) {
  std::string line = Upper(form);
  reading::Unquoted u = StripQuotes(line);
  std::string cut = u.quoted ? line.substr(0, 1) + u.text + (u.closed ? std::string(1, '\0') + line.substr(u.end) : "")
                             : line;
  std::string token = cut.substr(0, std::min(cut.find_first_of(std::string(" \t,\0", 4)), cut.size()));
  std::string value = StripQuotes(token).text;
  return value.empty() ? 0 : static_cast<uint8_t>(value[0]);
}

// How a MENU or MENUITEM value splits into label and command, as written.
namespace {

// Quote removal on a NUL-terminated buffer, in place, as the compiler does it:
// an escaping backslash is dropped by moving the rest of the text (up to its
// NUL) one to the left, and the closing quote becomes NUL.  Returns where the
// text starts.
char* StripQuotesInPlace(char* text) {
  char quote = text[0];
  if (quote != '"' && quote != '\'') return text;
  for (char* p = text + 1; *p != '\0';) {
    if (p[0] == '\\' && p[1] == quote) {
      std::memmove(p, p + 1, std::strlen(p + 1) + 1);
      ++p;
    } else if (p[0] == '\\' && p[1] == '\\') {
      p += 2;
    } else if (p[0] == quote) {
      *p = '\0';
      break;
    } else {
      ++p;
    }
  }
  return text + 1;
}

}  // namespace

namespace {

// The current line and its message copy as the compiler holds them for the
// line "KEYWORD afterKeyword": the comment cut by a NUL (the bytes behind it
// stay in the buffers), the line upper-cased after the keyword, and the '='
// token cut off by the token cursor.  False when the line is too long, holds
// a tab or a newline, or has no value.
struct HeldLine {
  char line[256] = {};
  char copy[256] = {};
  char* value = nullptr;  // the value's first character in `line`
};

bool HoldLine(const std::string& keyword, const std::string& afterKeyword, HeldLine* h) {
  std::string whole = keyword + " " + afterKeyword;
  if (whole.size() > kLongestLine || whole.back() == '\r' ||
      whole.find_first_of(std::string("\t\n\0", 3)) != std::string::npos)
    return false;
  std::memcpy(h->line, whole.c_str(), whole.size());
  if (char* comment = std::strstr(h->line, "/*")) {
    char* open = std::strchr(h->line, '"');
    char* close = open != nullptr && open < comment ? std::strchr(open + 1, '"') : nullptr;
    if (close == nullptr || close < comment) {
      while (comment > h->line && comment[-1] == ' ') --comment;
      *comment = '\0';
    }
  }
  std::memcpy(h->copy, h->line, sizeof h->copy);
  char* p = h->line + keyword.size();
  for (char* c = p; *c != '\0'; ++c)
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  // The '=' token: the value follows it, or stands in it right after the '='
  // (the token ends at the next blank, which becomes NUL).
  while (*p == ' ') ++p;
  if (*p != '=') return false;
  char* token = p;
  while (*p != '\0' && *p != ' ') ++p;
  char* cursor = p;
  if (*p != '\0') *cursor++ = '\0';
  h->value = token[1] == '\0' ? cursor : token + 1;
  while (*h->value == ' ') ++h->value;
  return *h->value != '\0';
}

// Flag words as the compiler reads them (see ParseFlagList in the compiler).
bool ParseFlags(const char* text, const kformat::FlagWord* table, uint32_t* flags) {
  auto separator = [](char c) { return c == ' ' || c == '|' || c == ',' || c == '\t'; };
  if (*text == '\0') return true;
  for (;;) {
    while (separator(*text)) ++text;
    if (*text == '\0') return false;
    if (*text == ';') return true;
    if (std::strncmp(text, "NONE", 4) == 0) {
      for (const kformat::FlagWord* row = table; row->name != nullptr; ++row) *flags &= ~row->bit;
      text += 4;
    } else {
      const kformat::FlagWord* row = table;
      while (row->name != nullptr && std::strncmp(text, row->name, row->length) != 0) ++row;
      if (row->name == nullptr) return false;
      *flags |= row->bit;
      text += row->length;
    }
    if (*text == '\0') return true;
  }
}

}  // namespace

bool MenuOfLine(const std::string& keyword, const std::string& written, std::string* label, std::string* command) {
  HeldLine h;
  if (!HoldLine(keyword, "= " + written, &h)) return false;
  char* value = StripQuotesInPlace(h.value);
  if (std::strcmp(value, "_RESET") == 0) return false;
  char* text = h.copy + (value - h.line);
  char* rest;
  if (text[-1] == '"' || text[-1] == '\'') {
    char* l = StripQuotesInPlace(text - 1);
    *label = l;
    rest = l + std::strlen(l) + 1;
  } else {
    char* comma = std::strchr(text, ',');
    if (comma == nullptr) {
      *label = text;
      command->clear();
      return true;
    }
    label->assign(text, static_cast<size_t>(comma - text));
    rest = comma;
  }
  if (*rest == ',') ++rest;
  while (*rest == ' ' || *rest == '\t') ++rest;
  *command = StripQuotesInPlace(rest);
  return true;
}

bool StyleWordOfLine(const std::string& afterKeyword, std::string* word, uint32_t* flags) {
  HeldLine h;
  if (!HoldLine("STYLEWORD", afterKeyword, &h)) return false;
  char* value = StripQuotesInPlace(h.value);
  if (std::strcmp(value, "_RESET") == 0 || value == h.value) return false;  // reset, or not quoted
  // The flag words follow the closing quote (the NUL quote removal left there).
  *flags = 0;
  if (!ParseFlags(value + std::strlen(value) + 1, kformat::kStyleWordFlags, flags)) return false;
  // The word as written, from the message copy, kept to its field.
  *word = StripQuotesInPlace(h.copy + (value - h.line) - 1);
  if (word->size() > kformat::style::kWordBytes) word->resize(kformat::style::kWordBytes);
  return true;
}

bool FunctionIdOfLine(const std::string& afterKeyword, FunctionIdLine* out) {
  HeldLine h;
  if (!HoldLine("FUNCTION_ID", afterKeyword, &h)) return false;
  char* value = StripQuotesInPlace(h.value);
  if (std::strcmp(value, "_RESET") == 0 || std::strcmp(value, "_RESET;") == 0) return false;
  if (value == h.value || value[0] == '\0') return false;  // not quoted, or empty
  out->pattern = value;
  // The flag words run from the closing quote to the first comma after the
  // character behind it (or, without one, the first semicolon) -- a search
  // that may run past the end of the line into the bytes behind a comment.
  char* quote = value + std::strlen(value);
  char* separator = std::strchr(quote + 2, ',');
  if (separator == nullptr) separator = std::strchr(quote + 2, ';');
  if (separator == nullptr) return false;
  *separator = '\0';
  out->flags = 0;
  if (!ParseFlags(quote + 1, kformat::kFunctionIdFlags, &out->flags)) return false;
  *out = FunctionIdLine{out->pattern, out->flags};
  auto isSeparator = [](char c) { return c == ',' || c == ';' || c == ' '; };
  for (char* p = separator + 1;;) {
    while (isSeparator(*p)) ++p;
    if (*p == '\0') return true;
    char* token = p;
    while (*p != '\0' && !isSeparator(*p)) ++p;
    char* equals = static_cast<char*>(std::memchr(token, '=', static_cast<size_t>(p - token)));
    if (equals == nullptr) return false;
    char* v = equals + 1;
    while (*v == ' ') ++v;
    p = v;
    while (*p != '\0' && !isSeparator(*p)) ++p;
    std::string key(token, equals), text(v, p);
    if (text.empty()) return false;
    auto number = [](const std::string& t) {
      const char* c = t.c_str();
      while (*c == ' ' || (*c >= '\t' && *c <= '\r')) ++c;
      bool negative = false;
      if (*c == '+' || *c == '-') negative = *c++ == '-';
      int64_t n = 0;
      for (; *c >= '0' && *c <= '9'; ++c) n = std::min<int64_t>(n * 10 + (*c - '0'), int64_t{INT32_MAX} + 1);
      if (negative) n = -n;
      return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
    };
    if (key == "WORDNUM") {
      out->wordNum = number(text);
    } else if (key == "NAME_OFFSET") {
      out->nameOffset = number(text);
    } else if (key == "NAME_LENGTH") {
      out->nameLength = number(text);
    } else if (key == "MAXLINES") {
      out->maxLines = number(text);
    } else if (key == "STARTLINE") {
      out->startLine = number(text);
    } else if (key == "COLUMN") {
      size_t split = text.find('&');
      if (split == std::string::npos) {
        split = text.find('-');
        if (split != std::string::npos) out->flags |= kformat::funcid::kFlagColumnRange;
      }
      auto column = [&number](const std::string& t) {
        int32_t n = number(t);
        return n > 0 ? n - 1 : n;
      };
      out->column1 = column(text.substr(0, split));
      if (split != std::string::npos) out->column2 = column(text.substr(split + 1));
    } else {
      out->unknownKey = true;
    }
  }
}

}  // namespace kprodump::reading
