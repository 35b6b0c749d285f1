// Quick fixes for the messages of a compilation: every "did you mean NAME?"
// (a hint, or a warning that ends with one) replaces the mistyped word by
// NAME, and two warnings whose repair is certain get it: a text value that
// loses its leading blanks is quoted, and a "/*" that cuts a word of a
// value goes inside double quotes.  The server offers a fix only after
// compiling the fixed text shows that it repairs its message (Repairs in
// server_requests.cc).
#ifndef LSP_CODE_ACTIONS_H_
#define LSP_CODE_ACTIONS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "compilation.h"
#include "diagnostics.h"
#include "document.h"

namespace klsp {

struct TextEdit {
  Span span;
  std::string text;
};

struct Fix {
  std::string title;
  std::vector<TextEdit> edits;  // against the document as it is, not overlapping
  size_t entry = 0;             // the diagnostic it repairs (index into the entries)
};

// The fixes of the diagnostics on lines first to last (from 0).
std::vector<Fix> FixesFor(const Compilation& compilation, const Document& doc,
                          const std::vector<DiagnosticEntry>& entries, size_t first, size_t last);

// The document's text after the fix.
std::string Applied(const Document& doc, const Fix& fix);

// The CodeAction of a fix (kind quickfix, preferred), with its diagnostic.
nlohmann::json ActionJson(const Fix& fix, const Document& doc, Encoding encoding, const std::string& uri,
                          const DiagnosticEntry& entry);

// The span of the word a hint's NAME replaces, found in the line's text:
// among the words (and pairs of words) that the line's error messages
// name, or else among all the line's words, the one nearest to name.
std::optional<Span> MistypedWord(size_t line, std::string_view text, std::string_view name,
                                 const std::vector<std::string>& named);

// The arguments of a message: the parts of its text that stand where its
// format has a conversion ("Key %s not supported" -> {"CTRL-A"}).
std::vector<std::string> MessageArguments(std::string_view format, std::string_view text);

}  // namespace klsp

#endif  // LSP_CODE_ACTIONS_H_
