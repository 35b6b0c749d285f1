// file: URIs and the paths they name.
#ifndef LSP_URI_H_
#define LSP_URI_H_

#include <string>
#include <string_view>

namespace klsp {

// The absolute path of a file: URI (percent escapes decoded, the path made
// lexically normal); empty for any other URI.
std::string UriToPath(std::string_view uri);
// The file: URI of an absolute path.
std::string PathToUri(std::string_view path);

}  // namespace klsp

#endif  // LSP_URI_H_
