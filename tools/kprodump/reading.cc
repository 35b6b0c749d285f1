#include "reading.h"

#include <cstring>
#include <optional>

#include "comma_list.h"
#include "comment_escape.h"
#include "disk_drives.h"
#include "expansion_keywords.h"
#include "extension_name.h"
#include "flag_list.h"
#include "format.h"
#include "function_id.h"
#include "keyword_items.h"
#include "line_state.h"
#include "line_value.h"
#include "menu_value.h"
#include "style_word.h"
#include "line_text.h"
#include "quotes.h"
#include "string_list.h"
#include "vocabulary.h"

namespace kprodump::reading {

bool ReadsWhole(std::string_view line) {
  if (line.empty() || line.size() > kLongestLine || line.back() == '\r') return false;
  if (line.find_first_of(std::string_view("\n\0\t", 3)) != std::string_view::npos) return false;
  // The compiler's comment cut leaves it as it is.
  char buffer[LineState::kBufferSize] = {};
  std::memcpy(buffer, line.data(), line.size());
  return RemoveComment(buffer) == line.size();
}

Unquoted StripQuotes(std::string_view written) {
  Unquoted u;
  std::string buffer(written);
  QuoteScan scan;
  u.text = ::StripQuotes(buffer.data(), &scan);
  u.quoted = scan.quoted;
  u.closed = scan.closed;
  u.removed = scan.removed;
  // The opening quote, the text as written (with the backslashes removed)
  // and the closing quote.
  u.end = scan.closed ? 1 + u.text.size() + scan.removed + 1 : written.size();
  return u;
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
  // A quote character the text does not hold before one it would have to
  // escape: the line then does not depend on how the text after an escaped
  // quote is read.
  bool singleFirst = text.find('"') != std::string_view::npos && text.find('\'') == std::string_view::npos;
  add(InQuotes(text, singleFirst ? '\'' : '"', true));
  add(InQuotes(text, singleFirst ? '"' : '\'', true));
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

namespace {

// The items of a split list in bytes[0, size), up to its first empty one.
std::vector<std::string> ItemsOf(const char* bytes, size_t size) {
  std::vector<std::string> items;
  for (size_t p = 0; p < size && bytes[p] != '\0'; p += items.back().size() + 1) items.emplace_back(bytes + p);
  return items;
}

}  // namespace

std::vector<std::string> StringListItems(std::string_view value, bool highlightTags) {
  bool endsEmpty = false;
  std::string list = ::StringListItems(value, &endsEmpty);
  list += '\0';
  if (!endsEmpty) list += '\0';
  if (highlightTags) MarkAllLetters(list.data());
  return ItemsOf(list.c_str(), StringListSize(list.data(), list.size()));
}

std::vector<std::string> ExpansionKeywords(std::string_view value) {
  std::string text(value);
  std::vector<std::string> out;
  CutExpansionKeywords(
      text.data(), text.size(), [](char) {},
      [&out](const char* keyword, const char* end) { out.emplace_back(keyword, static_cast<size_t>(end - keyword)); });
  return out;
}

std::vector<std::string> IndentItems(const std::string& value) {
  std::string items = value;
  SplitIndentItems(items.data());
  return ItemsOf(items.c_str(), items.size());
}

std::vector<std::string> InputItems(const std::string& value) {
  std::string items(value.size() + 1, '\0');
  char* end = SplitInputKeywords(value.c_str(), items.data());
  return ItemsOf(items.c_str(), static_cast<size_t>(end - items.c_str()));
}

std::vector<std::string> HighlightItems(std::string_view text) {
  std::string source(text);
  std::string items(source.size() + 1, '\0');
  // Read through the text's NUL, written within the text's length + 1.
  size_t used = SplitHighlightKeywords(source.c_str(), source.c_str() + source.size() + 1, items.data(),
                                       items.data() + items.size());
  return ItemsOf(items.c_str(), used);
}

// The strings AddCommaList stores for a written value: the text as written
// from the value's first character, as long as the value is, split at commas.
std::vector<std::string> CommaListItems(const std::string& form) {
  reading::Unquoted u = StripQuotes(form);
  std::string raw = form.substr(u.quoted ? 1 : 0, u.text.size());
  uint32_t count = SplitCommaList(raw.data(), raw.size());
  std::vector<std::string> items;
  for (const char* p = raw.c_str(); count-- > 0; p += std::strlen(p) + 1) items.emplace_back(p);
  return items;
}

// The drives of a DISK value: the first character of each token.
std::vector<char> DiskDrives(const std::string& value) { return DiskDriveLetters(value); }

// An extension name as EXTENSION stores a token, and the token's pattern flag.
std::pair<std::string, uint32_t> NameOfToken(std::string token) {
  ExtensionNameToken read = ReadExtensionName(token.data());
  // A token the compiler refuses ("." before '*' or at its end) stores no name.
  return {read.emptyName ? std::string() : std::string(token.c_str()), read.patternFlag};
}

std::vector<std::pair<std::string, uint32_t>> ExtensionNames(const std::string& value) {
  std::vector<std::pair<std::string, uint32_t>> names;
  for (size_t p = 0; p < value.size();) {
    p = value.find_first_not_of(kExtensionNameSeparators, p);
    if (p == std::string::npos) break;
    size_t e = value.find_first_of(kExtensionNameSeparators, p);
    if (e == std::string::npos) e = value.size();
    names.push_back(NameOfToken(value.substr(p, e - p)));
    p = e;
  }
  return names;
}

namespace {

// The current line and its message copy as the compiler holds them for a
// line of the keyword: the comment cut by a NUL (the bytes behind it stay
// in the buffers), the line upper-cased after the keyword, and the value
// taken as the handlers take it.  False when the line is too long, holds a
// tab or a newline, does not start with the keyword followed by a blank or
// '=', or has no value.
struct HeldLine {
  LineState l;
  char* value = nullptr;  // the value in l.line, its quotes removed
};

bool HoldLine(std::string_view keyword, const std::string& whole, HeldLine* h) {
  if (whole.compare(0, keyword.size(), keyword) != 0 || whole.find_first_of(" =", keyword.size()) != keyword.size())
    return false;
  if (whole.size() > kLongestLine || whole.back() == '\r' ||
      whole.find_first_of(std::string("\t\n\0", 3)) != std::string::npos)
    return false;
  LineState& l = h->l;
  if (!l.Load(whole.c_str(), whole.size(), false)) return false;
  l.CutComment();
  l.TakeCopy();
  l.cursor = l.line + keyword.size();
  l.UpperCaseFrom(l.cursor);
  h->value = TakeValue(l, [] {});
  return h->value != nullptr;
}

}  // namespace

// What COMMENT_ESCAPE stores for a written value, read as the compiler
// reads the line; 0 when the line fails.
uint8_t CommentEscapeOf(const std::string& form) {
  HeldLine h;
  if (!HoldLine("COMMENT_ESCAPE", "COMMENT_ESCAPE = " + form, &h)) return 0;
  char escape = 0;
  if (!ReadCommentEscape(h.l, &escape)) return 0;
  return static_cast<uint8_t>(escape);
}

bool MenuOfLine(const std::string& line, std::string* label, std::string* command) {
  HeldLine h;
  std::string_view keyword = line.rfind("MENUITEM", 0) == 0 ? "MENUITEM" : "MENU";
  if (!HoldLine(keyword, line, &h) || IsReset(h.value)) return false;
  MenuText t = SplitMenuValue(h.l, h.value);
  *label = t.label;
  *command = t.command;
  return true;
}

bool StyleWordOfLine(const std::string& line, std::string* word, uint32_t* flags) {
  HeldLine h;
  const char* written = nullptr;
  if (!HoldLine("STYLEWORD", line, &h) ||
      ReadStyleWordValue(h.l, h.value, flags, &written) != StyleWordValue::kWord)
    return false;
  // Kept to its field.
  *word = written;
  if (word->size() > kformat::style::kWordBytes) word->resize(kformat::style::kWordBytes);
  return true;
}

bool FunctionIdOfLine(const std::string& line, FunctionIdLine* out) {
  HeldLine h;
  if (!HoldLine("FUNCTION_ID", line, &h)) return false;
  uint32_t flags = 0;
  FunctionIdSettings s;
  bool unknownKey = false;
  // An unknown key of the settings is reported there and passed over.
  if (ReadFunctionIdValue(h.value, &flags, &s, [&unknownKey](std::string_view) { unknownKey = true; }) !=
      FunctionIdValue::kEntry)
    return false;
  *out = FunctionIdLine{h.value,      flags,       s.wordNum,    s.column1,    s.column2,
                        s.maxLines,   s.startLine, s.nameOffset, s.nameLength, unknownKey};
  return true;
}

}  // namespace kprodump::reading
