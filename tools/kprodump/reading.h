// How kprofile reads a profile line, for the source printer: which lines it
// takes whole, and how it reads the values the source writes.  The printer
// tries the ways of writing a value in turn and keeps the first one that
// these rules read back as the value.  The rules are the language module's,
// the ones the compiler applies; this adapts them to the printer's questions
// (the items a value gives as strings, the ways of writing a value).
#ifndef TOOLS_KPRODUMP_READING_H_
#define TOOLS_KPRODUMP_READING_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kprodump::reading {

// The longest line without tabs the compiler takes (200 less the margin of
// its tab expansion).
inline constexpr size_t kLongestLine = 192;

// Whether the compiler takes the line as written: short enough, no tab, no
// newline or NUL, no carriage return at its end, and no "/*" comment that
// would cut it.
bool ReadsWhole(std::string_view line);

// Quote removal: a text that starts with a double or single quote loses it,
// "\" before that quote keeps the quote, "\\" stays as it is, and the next
// quote ends the text (the rest of the line is dropped).
struct Unquoted {
  std::string text;
  bool quoted = false;
  bool closed = false;
  size_t end = 0;      // index in the written text after the closing quote (or its end)
  size_t removed = 0;  // backslashes removed
};
Unquoted StripQuotes(std::string_view written);

// Whether the text holds a-z, which the compiler upper-cases in most values.
bool HasLowerCase(std::string_view text);

// Ways of writing `text` so that quote removal gives it back, in the order
// the printer prefers them: as it is (when it needs no quotes), in double
// quotes, in single quotes, then the forms a caller may allow: a double quote
// after the closing single quote (it keeps a "/*" of the text from starting
// a comment; the compiler drops text after a closing quote), and without the
// closing quote (the value then runs to the end of the line).
struct FormOptions {
  bool trailingIgnored = false;  // the handler ignores what follows a closing quote
  bool mayLeaveOpen = false;     // nothing follows the value on its line
};
std::vector<std::string> ValueForms(std::string_view text, FormOptions options);

// The list items of a BRACKETS or HIGHLIGHT_TAGS value as the compiler
// stores them: split at commas and semicolons ("\," and "\;" keep theirs),
// ended at the first empty item; for highlight tags the first "A-Z" of the
// first item stands for every letter.
std::vector<std::string> StringListItems(std::string_view value, bool highlightTags);

// The keywords of an EXPAND_KEYWORD value: cut at each comma that has no
// backslash before it (the backslash is dropped), blanks after a comma
// skipped.
std::vector<std::string> ExpansionKeywords(std::string_view value);

// The items of an INDENT_KEYWORDS or UNDENT_KEYWORDS value: a comma that
// ends a non-empty item separates (one at an item's start belongs to it).
std::vector<std::string> IndentItems(const std::string& value);

// The keywords of an INPUT_KEYWORDS value: runs of commas and blanks separate.
std::vector<std::string> InputItems(const std::string& value);

// The keywords of a HIGHLIGHT_KEYWORD line's text (the line as written from
// its value's first character): a comma that ends a non-empty keyword
// separates, blanks after it are dropped.
std::vector<std::string> HighlightItems(std::string_view text);

// The strings of a DEFAULT_EXT or CONDITIONALS value as written: the line's
// text from the value's first character, as long as the value is, split at
// commas.
std::vector<std::string> CommaListItems(const std::string& written);

// The drives of a DISK value: the first character of each token.
std::vector<char> DiskDrives(const std::string& value);

// The names of an EXTENSION value, with their pattern flags.
std::pair<std::string, uint32_t> NameOfToken(std::string token);
std::vector<std::pair<std::string, uint32_t>> ExtensionNames(const std::string& value);

// The character COMMENT_ESCAPE stores for a written value (0 when the
// line fails).
uint8_t CommentEscapeOf(const std::string& written);

// What a MENU or MENUITEM line gives: its label and command (empty: none);
// false when the line is too long, holds a tab or a newline, or its value
// is none or _RESET.  Unlike the other values it may take a comment: a
// quoted label left open before a "/*" ends at the cut, and the command is
// then read from the bytes behind it.
bool MenuOfLine(const std::string& line, std::string* label, std::string* command);

// What a STYLEWORD line gives (its value may stand against the '=': the
// value's first blank then ends it): the word as stored (16 characters at
// most) and its flags; false when the line fails or is _RESET.
bool StyleWordOfLine(const std::string& line, std::string* word, uint32_t* flags);

// What a FUNCTION_ID line gives (its value may stand against the '=': the
// value's first blank then ends the pattern), or false when it fails or is
// _RESET; as for MENU, the flag words and settings may be read from behind
// a comment that cut the pattern.
struct FunctionIdLine {
  std::string pattern;
  uint32_t flags = 0;
  int32_t wordNum = 0, column1 = -1, column2 = -1, maxLines = -1, startLine = 1, nameOffset = -99, nameLength = -1;
  bool unknownKey = false;  // a setting the compiler reports and ignores
};
bool FunctionIdOfLine(const std::string& line, FunctionIdLine* out);

}  // namespace kprodump::reading

#endif  // TOOLS_KPRODUMP_READING_H_
