// Helpers of the source printer's parts: texts, and the forms of values that
// several kinds of line share.
#include "source_writer.h"

#include "dump.h"

namespace kprodump::printer {

std::string Abbreviated(std::string_view text) {
  constexpr size_t kShown = 40;
  return Quote(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

std::vector<std::string> Owned(const std::vector<std::string_view>& views) {
  return std::vector<std::string>(views.begin(), views.end());
}

// Forms a value may take when something follows it on the line: closed quotes.
std::vector<std::string> ClosedForms(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& f : ValueForms(text, {})) {
    reading::Unquoted u = StripQuotes(f);
    if (u.quoted && u.closed && u.end == f.size()) out.push_back(f);
  }
  return out;
}

std::optional<std::string> StringListText(const std::vector<std::string>& items) {
  if (items.empty()) return ",";
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string item;
    for (char c : items[i]) item += (c == ',' || c == ';') ? std::string("\\") + c : std::string(1, c);
    if (i + 1 < items.size() && EndsWith(item, "\\")) return std::nullopt;
    text += (i ? "," : "") + item;
  }
  return text;
}

namespace {

// Forms of a DEFAULT_EXT or CONDITIONALS value, which the compiler copies as
// written, from the value's first character, as long as the value is: the
// usual forms, and a text between quotes left as it is (an escape there
// shortens the value and so keeps the character before it in the copy).
std::vector<std::string> CommaListForms(const std::string& text) {
  std::vector<std::string> forms = ValueForms(text, {false, true});
  for (char q : {'"', '\''}) {
    // Each escaped quote of the text shortens the value by one: as many
    // characters after the text make up for them.
    size_t escapes = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) escapes += text[i] == '\\' && text[i + 1] == q;
    std::string pad(escapes, 'X');
    std::string open = std::string(1, q) + text + pad;
    forms.insert(forms.end(), {open + q, open});
  }
  return forms;
}

}  // namespace

// A DEFAULT_EXT or CONDITIONALS line.  The value as written is the last
// form: against the '=' it may keep a "/*" from starting a comment.
std::string CommaListLine(const std::string& keyword, const std::vector<std::string>& items) {
  std::string text = Join(items, ",");
  std::vector<std::string> forms = CommaListForms(text);
  if (!text.empty() && text[0] != '"' && text[0] != '\'') forms.push_back(text);
  return FirstValueLine({keyword}, forms, [&](const std::string& f) { return CommaListItems(f) == items; });
}

std::string ValueOf(const std::string& form, bool upper) {
  return StripQuotes(upper ? UpperCased(form) : form).text;
}

}  // namespace kprodump::printer
