/*
 * Keeps the ordered list of files that compile together and answers which inputs a document needs.
 * Configure fixes the root and the source of the list; when that source is the list file, Reload
 * reads it again and tells whether anything changed. Both sources pass through FromNames, so paths
 * are compared in normal form.
 */
#include "workspace.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace klsp {

namespace {

// A list file larger than this is not a list of names (1 MiB).
constexpr std::uintmax_t kMaxListFile = 1 << 20;

std::string Normal(const std::filesystem::path& path) { return path.lexically_normal().string(); }

}  // namespace

std::vector<std::string> ParseListFile(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline; then the rest of the text is consumed and the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    // Only a '#' that comes first on the line starts a comment; a later one belongs to the name.
    if (first == std::string_view::npos || line[first] == '#') continue;
    size_t last = line.find_last_not_of(" \t");
    names.emplace_back(line.substr(first, last - first + 1));
  }
  return names;
}

std::vector<Input> Workspace::FromNames(const std::vector<std::string>& names) const {
  std::vector<Input> inputs;
  for (const std::string& name : names) {
    if (name.empty() || name.find('\0') != std::string::npos) continue;
    std::filesystem::path path(name);
    if (path.is_relative()) {
      if (root_.empty()) continue;  // relative to nothing
      path = std::filesystem::path(root_) / path;
    }
    inputs.push_back({name, Normal(path)});
  }
  return inputs;
}

void Workspace::Configure(std::string root, const std::vector<std::string>* files) {
  root_ = root.empty() ? std::string() : Normal(root);
  // Set, like root_, before the list is built: FromNames resolves names against root_, and Reload
  // does nothing when the option is in force.
  fromOption_ = files != nullptr;
  list_.clear();
  if (fromOption_) {
    list_ = FromNames(*files);
  } else {
    Reload();
  }
}

std::string Workspace::ListFilePath() const {
  if (fromOption_ || root_.empty()) return {};
  return Normal(std::filesystem::path(root_) / kListFileName);
}

bool Workspace::Reload() {
  std::string file = ListFilePath();
  if (file.empty()) return false;
  std::vector<Input> inputs;
  std::error_code error;
  // A file that is missing, too large or of unknown size gives an empty list, so deleting it
  // counts as a change if names were listed before.
  if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) <= kMaxListFile) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    inputs = FromNames(ParseListFile(text.str()));
  }
  bool changed = inputs != list_;
  list_ = std::move(inputs);
  return changed;
}

bool Workspace::Listed(const std::string& path) const {
  if (path.empty()) return false;
  for (const Input& input : list_) {
    if (input.path == path) return true;
  }
  return false;
}

std::vector<Input> Workspace::InputsFor(const std::string& path, const std::string& fallbackName) const {
  if (Listed(path)) return list_;
  std::string name = fallbackName;
  if (!path.empty() && !root_.empty()) {
    std::filesystem::path relative = std::filesystem::path(path).lexically_relative(root_);
    // With root "/w", "/w/a/b.def" is named "a/b.def"; "/x/b.def" would become "../x/b.def", so it
    // keeps the fallback name.
    if (!relative.empty() && relative.native().rfind("..", 0) != 0) name = relative.string();
  }
  return {{name, path}};
}

}  // namespace klsp
