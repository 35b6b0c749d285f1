// Which files compile together.  A workspace may name an ordered list of
// profile files: the initialization option "files" (an array of names,
// relative to the workspace root or absolute) or, without it, the file
// kprofile.files in the root (one name a line; blank lines and lines
// starting with '#' are skipped).  A document in the list compiles with
// the whole list, in its order, as `kprofile FILE...` would read it; any
// other document compiles on its own.
#ifndef LSP_WORKSPACE_H_
#define LSP_WORKSPACE_H_

#include <string>
#include <string_view>
#include <vector>

#include "compilation.h"

namespace klsp {

inline constexpr std::string_view kListFileName = "kprofile.files";

class Workspace {
 public:
  // root: the workspace folder's path (empty: none).  files: the names of
  // the initialization option, or nullptr when it was not given.
  void Configure(std::string root, const std::vector<std::string>* files);
  // Reads kprofile.files again (after it changed), unless the option named
  // the list.  Returns whether the list changed.
  bool Reload();

  // The inputs a document compiles with, in order (the document among them).
  std::vector<Input> InputsFor(const std::string& path, const std::string& fallbackName) const;
  bool Listed(const std::string& path) const;
  const std::vector<Input>& list() const { return list_; }
  const std::string& root() const { return root_; }
  // The path of the list file, or empty when the option names the list.
  std::string ListFilePath() const;

 private:
  std::vector<Input> FromNames(const std::vector<std::string>& names) const;

  std::string root_;
  bool fromOption_ = false;
  std::vector<Input> list_;
};

// The names of a list file's text.
std::vector<std::string> ParseListFile(std::string_view text);

}  // namespace klsp

#endif  // LSP_WORKSPACE_H_
