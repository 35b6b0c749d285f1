/*
 * Reads and writes whole files as bytes and turns a folder into a sorted map from relative name to
 * content, so that two folders can be compared with one ==. Describe prints such a map for a
 * failed comparison.
 */
#include "program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace testing_kprofile {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

Tree ReadTree(const fs::path& dir) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::string name = entry.path().lexically_relative(dir).string();
    struct stat st;
    // lstat does not follow links, so a link is recorded by its target even when it dangles. An
    // entry that can no longer be looked at is left out.
    if (lstat(entry.path().c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (S_ISDIR(st.st_mode)) {
      tree[name] = "/";
    } else if (S_ISFIFO(st.st_mode)) {
      tree[name] = "(fifo)";
    } else if (S_ISREG(st.st_mode)) {
      // Regular files alone are opened: a FIFO without a writer would block the test.
      tree[name] = ReadAll(entry.path());
    } else {
      tree[name] = "(device)";
    }
  }
  return tree;
}

std::string Describe(const Tree& tree) {
  std::string s;
  for (const auto& [name, content] : tree) {
    s += "  " + name + " (" + std::to_string(content.size()) + " bytes)";
    if (content.size() < 40) s += ": " + content;
    s += "\n";
  }
  return s;
}

}  // namespace testing_kprofile
