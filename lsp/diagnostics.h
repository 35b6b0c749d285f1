// The diagnostics of one document from a compilation: every message about
// one of its lines, in the order printed, with the text `kprofile -W -l`
// prints (without "FILE:LINE: " and without "warning: " or "hint: ", which
// the severity says), the further lines of a message joined to it by "\n",
// the range of the word it is about (the whole line where it is about the
// line), a stable code and the other place it names.
#ifndef LSP_DIAGNOSTICS_H_
#define LSP_DIAGNOSTICS_H_

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "compilation.h"
#include "document.h"

namespace klsp {

namespace severity {
inline constexpr int kError = 1;
inline constexpr int kWarning = 2;
inline constexpr int kInformation = 3;
}  // namespace severity

// One diagnostic as data; two are equal when a client would show them alike.
struct DiagnosticEntry {
  size_t message = 0;  // index of its first message in the compilation
  Span span;
  int severity = severity::kError;
  std::string code;
  std::string text;  // the further lines joined with "\n"
  std::string relatedUri;  // empty: no related place
  size_t relatedLine = 0;  // from 0
  const char* relatedText = "";  // what the related place is
  friend bool operator==(const DiagnosticEntry& a, const DiagnosticEntry& b) {
    return a.span == b.span && a.severity == b.severity && a.code == b.code && a.text == b.text &&
           a.relatedUri == b.relatedUri && a.relatedLine == b.relatedLine;
  }
};

// uris: the URI of each input of the compilation (for related places).
// Messages about no line that concern the document (it could not be read)
// or the whole run (the profile is too large) stand on its first line.
std::vector<DiagnosticEntry> DiagnosticsOf(const Compilation& compilation, int input, const Document& doc,
                                           const std::vector<std::string>& uris);
// The LSP Diagnostic of an entry, and of all.
nlohmann::json DiagnosticJson(const DiagnosticEntry& entry, const Document& doc, Encoding encoding);
nlohmann::json DiagnosticsJson(const std::vector<DiagnosticEntry>& entries, const Document& doc, Encoding encoding);
// Makes `sent`, the diagnostics JSON of an earlier publish (or anything
// else), that of entries, as DiagnosticsJson would build it: each object
// kept is changed in place, its strings keeping their room, so a publish
// that moves every diagnostic builds and frees almost nothing.
void UpdateDiagnosticsJson(nlohmann::json& sent, const std::vector<DiagnosticEntry>& entries, const Document& doc,
                           Encoding encoding);

}  // namespace klsp

#endif  // LSP_DIAGNOSTICS_H_
