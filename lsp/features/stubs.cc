// Answers of a server that knows nothing yet about the language: every
// request gets the protocol's empty reply.
#include "requests.h"

namespace klsp {

// The nested pairs with a string first become a JSON object. With isIncomplete false, the client
// may take the empty list as final and need not ask again while the word is typed on.
nlohmann::json Completion(const FeatureContext&, Pos) { return {{"isIncomplete", false}, {"items", nlohmann::json::array()}}; }
nlohmann::json Hover(const FeatureContext&, Pos) { return nullptr; }
// The list requests answer with an empty array rather than null.
nlohmann::json DocumentSymbols(const FeatureContext&) { return nlohmann::json::array(); }
nlohmann::json FoldingRanges(const FeatureContext&) { return nlohmann::json::array(); }
nlohmann::json Definition(const FeatureContext&, Pos) { return nullptr; }
nlohmann::json PrepareRename(const FeatureContext&, Pos) { return nullptr; }
// The message is stored without testing the pointer, so callers must pass a valid error string.
nlohmann::json Rename(const FeatureContext&, Pos, const std::string&, std::string* error) {
  *error = "nothing to rename here";
  return nullptr;
}
nlohmann::json DocumentColors(const FeatureContext&) { return nlohmann::json::array(); }
nlohmann::json ColorPresentations(const FeatureContext&, Span, double, double, double) { return nlohmann::json::array(); }
nlohmann::json Formatting(const FeatureContext&) { return nlohmann::json::array(); }

}  // namespace klsp
