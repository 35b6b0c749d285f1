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

struct DiagnosticEntry {
  size_t message;  // index of its first message in the compilation
  Span span;
  nlohmann::json json;
};

// uris: the URI of each input of the compilation (for related places).
// Messages about no line that concern the document (it could not be read)
// or the whole run (the profile is too large) stand on its first line.
std::vector<DiagnosticEntry> DiagnosticsOf(const Compilation& compilation, int input, const Document& doc,
                                           Encoding encoding, const std::vector<std::string>& uris);
nlohmann::json DiagnosticsJson(const std::vector<DiagnosticEntry>& entries);

}  // namespace klsp

#endif  // LSP_DIAGNOSTICS_H_
