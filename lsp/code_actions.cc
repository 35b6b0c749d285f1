/*
 * Turns diagnostics into text edits. FixesFor picks the builders by message kind, and each builder
 * compares the message text with the document line and gives nullopt when they do not fit. A
 * hint's span comes from the message's column or, without one, from MistypedWord, which is fed
 * with the arguments MessageArguments cuts out of the line's errors. Applied and ActionJson take a
 * finished Fix to the changed text and to JSON. Spans are byte positions in the document as it
 * stood, so both need the same document the fix was built from.
 */
#include "code_actions.h"

#include <algorithm>
#include <cstring>

#include "hints.h"
#include "kcommon.h"

namespace klsp {

namespace {

// These pieces are matched byte for byte against message texts, so a message that is reworded
// loses its fix without any error.
constexpr std::string_view kHintPrefix = "did you mean ";
constexpr std::string_view kBlanksMarker = " dropped from the value: quote it to keep them (";
constexpr std::string_view kCutPrefix = "the \"/*\" in ";
constexpr std::string_view kCutSuffix = " starts a comment: the line is cut before it";
constexpr std::string_view kNoValuePrefix = "the \"/*\" starts a comment, so ";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A hyphen is not a delimiter, so CTRL-A stays one word.
bool IsWordDelimiter(char ch) { return std::strchr(" \t=,;'\"()", ch) != nullptr || ch == '\0'; }

// Byte offsets into the text; end is one past the last character.
struct Word {
  size_t start, end;
};

std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsWordDelimiter(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsWordDelimiter(text[i])) ++i;
    // Delimiters at the end of the text leave start at its size, which must not add an empty word.
    if (i > start) words.push_back({start, i});
  }
  return words;
}

// Whether word stands in text as a whole word (between blanks or ends).
bool Names(std::string_view text, std::string_view word) {
  // The search resumes one byte on, so a hit inside a longer word does not hide a later whole one:
  // KEY in "KEYS KEY" fails at 0 and is found at 5.
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    bool before = at == 0 || text[at - 1] == ' ';
    bool after = at + word.size() == text.size() || text[at + word.size()] == ' ';
    if (before && after) return true;
  }
  return false;
}

// The line's text up to its comment, as the compiler cuts it; nullopt when
// the line has a tab (its columns are not the compiler's).
std::optional<std::string> UpToComment(std::string_view text) {
  if (text.find('\t') != std::string_view::npos || text.find('\0') != std::string_view::npos) return std::nullopt;
  std::string line(text);
  // RemoveComment is given a bare pointer and no size, hence the refusal of a NUL inside the text;
  // it works on the copy, not on the document.
  size_t length = RemoveComment(line.data());
  line.resize(length);
  return line;
}

std::optional<Fix> HintFix(const Compilation& c, const Document& doc, const DiagnosticEntry& entry) {
  const Message& m = c.messages[entry.message];
  // A hint, or a warning that ends "(did you mean NAME?)".
  size_t at = m.text.find(kHintPrefix);
  // Without the prefix, at is npos and this search gives npos as well. A hint must begin with the
  // prefix, while a warning may carry it further on.
  size_t end = m.text.find('?', at);
  if (at == std::string::npos || end == std::string::npos || (m.kind == MessageEvent::Kind::kHint && at != 0)) {
    return std::nullopt;
  }
  std::string name = m.text.substr(at + kHintPrefix.size(), end - at - kHintPrefix.size());
  if (name.empty()) return std::nullopt;
  size_t line = entry.span.start.line;
  std::optional<Span> span;
  if (m.column > 0) {
    span = entry.span;
  } else {
    // With no column only the line is known, so the errors on the same line of the same input
    // supply the words to look among. Their format is needed to take the arguments out, so
    // messages without one are passed over.
    std::vector<std::string> named;
    for (const Message& other : c.messages) {
      // "Syntax error in key definition line:" names the kind of line, not a word of it.
      if (other.kind == MessageEvent::Kind::kError && other.input == m.input && other.line == m.line &&
          other.format != nullptr && std::strcmp(other.format, "Syntax error in %s line:") != 0) {
        for (std::string& argument : MessageArguments(other.format, other.text)) named.push_back(std::move(argument));
      }
    }
    span = MistypedWord(line, doc.Line(line), name, named);
  }
  if (!span) return std::nullopt;
  return Fix{"Change to " + name, {{*span, name}}, 0};
}

// The message ends with the quoted value and ")", so its second last character is the quote to
// use. In "A=  b" the first blank after '=' stays outside: start is 3, end is 5, and the result is
// "A= ' b'".
std::optional<Fix> BlanksFix(const Message& m, const Document& doc, size_t line) {
  size_t marker = m.text.find(kBlanksMarker);
  if (marker == std::string::npos || m.text.size() < 3 || m.text.back() != ')') return std::nullopt;
  std::optional<std::string> text = UpToComment(doc.Line(line));
  if (!text) return std::nullopt;
  size_t equals = text->find('=');
  if (equals == std::string::npos || equals + 1 >= text->size() || (*text)[equals + 1] != ' ') return std::nullopt;
  size_t start = equals + 2;
  size_t end = text->find_last_not_of(' ');
  // In a value of blanks alone the last other character is the '=' or stands before it, so end
  // falls below start.
  if (end == std::string::npos || end < start) return std::nullopt;
  ++end;
  char quote = m.text[m.text.size() - 2];
  std::string quoted = std::string(1, quote) + text->substr(start, end - start) + quote + ")";
  // The message shows the line it asks for: the fix writes exactly that.
  if (m.text.size() < quoted.size() || m.text.compare(m.text.size() - quoted.size(), quoted.size(), quoted) != 0) {
    return std::nullopt;
  }
  std::string q(1, quote);
  // Both edits are insertions: their spans are empty, and no text of the line is replaced.
  return Fix{"Quote the value to keep its leading blanks", {{{{line, start}, {line, start}}, q}, {{{line, end}, {line, end}}, q}}, 0};
}

std::optional<Fix> CommentFix(const Message& m, const Document& doc, size_t line) {
  std::string_view raw = doc.Line(line);
  if (raw.find('\t') != std::string_view::npos) return std::nullopt;
  size_t at = raw.find("/*");
  if (at == std::string_view::npos) return std::nullopt;
  size_t start = raw.rfind(' ', at);
  start = start == std::string_view::npos ? 0 : start + 1;
  size_t end = raw.find(' ', at);
  if (end == std::string_view::npos) end = raw.size();
  std::string_view word = raw.substr(start, end - start);
  // A double quote within the word would end the new quoting early.
  if (word.find('"') != std::string_view::npos) return std::nullopt;
  if (StartsWith(m.text, kCutPrefix)) {
    std::string_view rest = std::string_view(m.text).substr(kCutPrefix.size());
    if (!StartsWith(rest.substr(word.size()), kCutSuffix) || rest.substr(0, word.size()) != word) return std::nullopt;
  } else if (!StartsWith(m.text, kNoValuePrefix) || start != at || end != raw.size()) {
    return std::nullopt;  // a "/*" with more after it may well be a comment
  }
  Fix fix{"Write the value in double quotes to keep its \"/*\"", {}, 0};
  // Single quotes around the word are exchanged for double ones rather than wrapped in them. The
  // size test keeps a lone quote from counting as both ends.
  if (word.size() >= 2 && word.front() == '\'' && word.back() == '\'') {
    fix.edits = {{{{line, start}, {line, start + 1}}, "\""}, {{{line, end - 1}, {line, end}}, "\""}};
  } else {
    fix.edits = {{{{line, start}, {line, start}}, "\""}, {{{line, end}, {line, end}}, "\""}};
  }
  return fix;
}

}  // namespace

// Walks format and text in step and returns the arguments found so far at the first mismatch. For
// "Key %s not supported" and "Key CTRL-A not supported", the literal after the conversion is found
// at 10, so the argument is bytes 4 to 9.
std::vector<std::string> MessageArguments(std::string_view format, std::string_view text) {
  std::vector<std::string> arguments;
  size_t f = 0, t = 0;
  while (f < format.size()) {
    if (format[f] != '%') {
      if (t >= text.size() || text[t] != format[f]) return arguments;
      ++f, ++t;
      continue;
    }
    // A conversion: its end, then the literal text after it.
    size_t conversion = format.find_first_of("sdiu", f + 1);
    if (conversion == std::string_view::npos) return arguments;
    f = conversion + 1;
    size_t next = format.find('%', f);
    std::string_view literal = format.substr(f, next == std::string_view::npos ? std::string_view::npos : next - f);
    // With no literal before the next conversion or the end, the argument takes all the remaining
    // text.
    size_t until = literal.empty() ? text.size() : text.find(literal, t);
    if (until == std::string_view::npos) return arguments;
    std::string argument(text.substr(t, until - t));
    while (!argument.empty() && argument.back() == ' ') argument.pop_back();
    // Upper case, because MistypedWord looks up its upper-cased words in these.
    arguments.push_back(UpperCased(argument));
    // Both positions now stand at the literal, which the loop then checks character by character.
    t = until;
  }
  return arguments;
}

// Compares every candidate with the name in upper case by edit distance, first among those named
// in the messages. The span returned refers to the text as written.
std::optional<Span> MistypedWord(size_t line, std::string_view text, std::string_view name,
                                 const std::vector<std::string>& named) {
  std::vector<Word> words = WordsOf(text);
  // Candidates: each word, and each word with the next when only blanks
  // stand between them ("LIGHT GRAY").
  std::vector<Word> candidates;
  for (size_t i = 0; i < words.size(); ++i) {
    candidates.push_back(words[i]);
    if (i + 1 < words.size()) {
      std::string_view between = text.substr(words[i].end, words[i + 1].start - words[i].end);
      if (between.find_first_not_of(' ') == std::string_view::npos) candidates.push_back({words[i].start, words[i + 1].end});
    }
  }
  auto textOf = [&](const Word& w) {
    std::string upper = UpperCased(text.substr(w.start, w.end - w.start));
    // Runs of blanks shrink to one, so a pair of words set wide apart still compares equal to a
    // name with a single blank.
    upper.erase(std::unique(upper.begin(), upper.end(), [](char a, char b) { return a == ' ' && b == ' '; }), upper.end());
    return upper;
  };
  std::string target = UpperCased(name);
  auto best = [&](bool onlyNamed) -> std::optional<Span> {
    std::optional<Span> found;
    size_t bestDistance = SIZE_MAX;
    for (const Word& w : candidates) {
      std::string word = textOf(w);
      // A word that already is the name has distance 0 and would win over the mistyped one.
      if (word == target) continue;
      if (onlyNamed && std::none_of(named.begin(), named.end(), [&](const std::string& n) { return Names(n, word); })) {
        continue;
      }
      // The nearest; of two as near, the longer (CTRL-A rather than KEY for C-A).
      size_t d = EditDistance(word, target);
      // At equal distance and equal length the earlier candidate stays.
      if (d < bestDistance || (d == bestDistance && found && w.end - w.start > found->end.byte - found->start.byte)) {
        bestDistance = d;
        found = Span{{line, w.start}, {line, w.end}};
      }
    }
    return found;
  };
  // With an empty named list the first pass finds nothing, and the second considers all
  // candidates.
  std::optional<Span> span = best(true);
  return span ? span : best(false);
}

std::vector<Fix> FixesFor(const Compilation& compilation, const Document& doc,
                          const std::vector<DiagnosticEntry>& entries, size_t first, size_t last) {
  std::vector<Fix> fixes;
  for (size_t i = 0; i < entries.size(); ++i) {
    const DiagnosticEntry& entry = entries[i];
    const Message& m = compilation.messages[entry.message];
    size_t line = entry.span.start.line;
    if (line < first || line > last || m.line == 0) continue;
    std::optional<Fix> fix;
    if (m.kind == MessageEvent::Kind::kHint) {
      fix = HintFix(compilation, doc, entry);
    } else if (m.kind == MessageEvent::Kind::kWarning) {
      // The first builder that accepts the warning wins; each recognises its own wording. Errors
      // and continuation messages get no fix of their own.
      fix = BlanksFix(m, doc, line);
      if (!fix) fix = CommentFix(m, doc, line);
      if (!fix) fix = HintFix(compilation, doc, entry);
    }
    if (!fix) continue;
    // The builders do not know the position in entries, so it is filled in here.
    fix->entry = i;
    fixes.push_back(std::move(*fix));
  }
  return fixes;
}

// Works on a Document of its own, so the caller's stays unchanged.
std::string Applied(const Document& doc, const Fix& fix) {
  Document copy(doc.text());
  // From the last edit back, so that each span still holds.
  std::vector<TextEdit> edits = fix.edits;
  // With insertions at 3 and 5, doing the one at 3 first would move the other's place to 6.
  std::sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
    return a.span.start.line != b.span.start.line ? a.span.start.line > b.span.start.line
                                                  : a.span.start.byte > b.span.start.byte;
  });
  for (const TextEdit& edit : edits) copy.Replace(edit.span, edit.text);
  return copy.text();
}

nlohmann::json ActionJson(const Fix& fix, const Document& doc, Encoding encoding, const std::string& uri,
                          const DiagnosticEntry& entry) {
  nlohmann::json edits = nlohmann::json::array();
  // Spans count bytes; RangeJson gets the encoding to express them for the client, and needs the
  // unfixed line for that.
  for (const TextEdit& edit : fix.edits) edits.push_back({{"range", doc.RangeJson(edit.span, encoding)}, {"newText", edit.text}});
  return {{"title", fix.title},
          {"kind", "quickfix"},
          {"diagnostics", nlohmann::json::array({DiagnosticJson(entry, doc, encoding)})},
          {"isPreferred", true},
          {"edit", {{"changes", {{uri, std::move(edits)}}}}}};
}

}  // namespace klsp
