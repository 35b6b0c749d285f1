// Shared by the feature tests: a document with a cursor mark, the labels of
// a reply's items, and applying a reply's edits to a text.
#ifndef LSP_FEATURES_FEATURE_TESTING_H_
#define LSP_FEATURES_FEATURE_TESTING_H_

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "document.h"
#include "requests.h"

namespace klsp::testing {

// A text with one '|' where the cursor stands: the text without it and the place.
struct Marked {
  std::string text;
  Pos pos;
};
inline Marked Mark(const std::string& marked) {
  Marked m;
  size_t at = marked.find('|');
  m.text = marked.substr(0, at) + marked.substr(at + 1);
  size_t lineStart = marked.rfind('\n', at == 0 ? 0 : at - 1);
  lineStart = lineStart == std::string::npos || at == 0 ? 0 : lineStart + 1;
  m.pos = Pos{static_cast<size_t>(std::count(marked.begin(), marked.begin() + static_cast<long>(at), '\n')), at - lineStart};
  return m;
}

inline std::vector<std::string> Labels(const nlohmann::json& items) {
  std::vector<std::string> labels;
  for (const auto& item : items) labels.push_back(item["label"].get<std::string>());
  return labels;
}

inline bool Has(const std::vector<std::string>& labels, const std::string& label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// The text with the TextEdits applied (ranges in UTF-8 bytes = characters of ASCII text).
inline std::string ApplyEdits(const std::string& text, const nlohmann::json& edits) {
  Document doc(text);
  std::vector<nlohmann::json> sorted(edits.begin(), edits.end());
  auto key = [](const nlohmann::json& e) {
    return std::make_pair(e["range"]["start"]["line"].get<size_t>(), e["range"]["start"]["character"].get<size_t>());
  };
  std::sort(sorted.begin(), sorted.end(), [&key](const auto& a, const auto& b) { return key(a) > key(b); });
  for (const auto& e : sorted) {
    const auto& r = e["range"];
    Span span{doc.FromClient(r["start"]["line"], r["start"]["character"], Encoding::kUtf8),
              doc.FromClient(r["end"]["line"], r["end"]["character"], Encoding::kUtf8)};
    doc.Replace(span, e["newText"].get<std::string>());
  }
  return doc.text();
}

}  // namespace klsp::testing

#endif  // LSP_FEATURES_FEATURE_TESTING_H_
