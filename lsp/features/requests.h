// The answers to the language requests about one document: each a
// function of the document (and of what it compiled to) to the JSON of the
// reply as the protocol defines it.  The server's core (framing, the
// document store, diagnostics) calls them; positions come and go in the
// client's encoding through the Document.
#ifndef LSP_FEATURES_REQUESTS_H_
#define LSP_FEATURES_REQUESTS_H_

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "document.h"

namespace klsp {

struct FeatureContext {
  const Document& doc;
  Encoding encoding = Encoding::kUtf16;
  std::string uri;                               // the document's URI, for locations and edits
  const std::vector<uint8_t>* compiled = nullptr;  // K.PRO of the document's last compilation; nullptr: none
};

// textDocument/completion: a CompletionList.
nlohmann::json Completion(const FeatureContext& context, Pos pos);
// textDocument/hover: a Hover, or null where there is nothing to show.
nlohmann::json Hover(const FeatureContext& context, Pos pos);
// textDocument/documentSymbol: DocumentSymbol[].
nlohmann::json DocumentSymbols(const FeatureContext& context);
// textDocument/foldingRange: FoldingRange[].
nlohmann::json FoldingRanges(const FeatureContext& context);
// textDocument/definition: a Location, or null.
nlohmann::json Definition(const FeatureContext& context, Pos pos);
// textDocument/prepareRename: a Range, or null where nothing can be renamed.
nlohmann::json PrepareRename(const FeatureContext& context, Pos pos);
// textDocument/rename: a WorkspaceEdit; *error receives a message (and the
// result is null) when the name cannot be renamed or the new name is not valid.
nlohmann::json Rename(const FeatureContext& context, Pos pos, const std::string& newName, std::string* error);
// textDocument/documentColor: ColorInformation[].
nlohmann::json DocumentColors(const FeatureContext& context);
// textDocument/colorPresentation: ColorPresentation[] for the colour picked
// (components 0 to 1) at range.
nlohmann::json ColorPresentations(const FeatureContext& context, Span range, double red, double green, double blue);
// textDocument/formatting: TextEdit[] (empty when nothing changes).
nlohmann::json Formatting(const FeatureContext& context);

}  // namespace klsp

#endif  // LSP_FEATURES_REQUESTS_H_
