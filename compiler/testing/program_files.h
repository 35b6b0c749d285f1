// Files and folders for the tests that run kprofile as a program: a scratch
// folder of the test's own, whole files read and written, and the contents
// of a folder as one comparable value.
#ifndef COMPILER_TESTING_PROGRAM_FILES_H_
#define COMPILER_TESTING_PROGRAM_FILES_H_

#include <filesystem>
#include <map>
#include <string>

#include "scratch_dir.h"

namespace testing_kprofile {

std::string ReadAll(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Every entry under dir by its relative name: a regular file as its bytes,
// a link as "-> target", a directory as "/", a FIFO as "(fifo)", anything
// else as "(device)".
using Tree = std::map<std::string, std::string>;
Tree ReadTree(const std::filesystem::path& dir);
// The tree one entry a line, for failure messages.
std::string Describe(const Tree& tree);

using ktest::ScratchDir;

}  // namespace testing_kprofile

#endif  // COMPILER_TESTING_PROGRAM_FILES_H_
