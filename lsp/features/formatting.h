// The rules of formatting, apart from the request: which lines change and
// how.  Formatting (requests.h) applies them only when the result compiles
// as the original does; the tests and the compiler fuzzer check that the
// rules alone never change what a profile compiles to.
#ifndef LSP_FEATURES_FORMATTING_H_
#define LSP_FEATURES_FORMATTING_H_

#include <string>
#include <utility>
#include <vector>

#include "compile_text.h"
#include "document.h"

namespace klsp {

struct FormatPlan {
  std::vector<std::pair<size_t, std::string>> lines;  // each changed line and its new text, in order
  Compilation original;  // of the document (compiled only when a line changes)
};

FormatPlan PlanFormatting(const Document& doc);

// The document with the plan's lines replaced.
std::string FormattedText(const Document& doc, const FormatPlan& plan);

// Whether two compilations of a text and its formatted form agree: the
// same bytes (or neither compiled), and the same messages on the same
// lines (their columns aside, which the leading blanks move).
bool CompileAlike(const Compilation& a, const Compilation& b);

}  // namespace klsp

#endif  // LSP_FEATURES_FORMATTING_H_
