// Generators of large inputs for the benchmarks: editor profiles of several
// shapes, and a message catalogue (.po) of a given size for the comparison
// run against msgfmt.
//
// Every shape is deterministic: the same shape and size give the same bytes.
// Profiles use only keywords and value forms that kprofile accepts, so a
// compilation of any of them prints nothing but its banner and reading lines.
#ifndef TESTS_SUPPORT_PROFILE_GEN_H_
#define TESTS_SUPPORT_PROFILE_GEN_H_

#include <cstddef>
#include <string>
#include <vector>

namespace kbench {

struct Shape {
  const char* name;
  const char* what;       // one line, for --list and the tables
  const char* sizeUnit;   // what the size counts
  size_t benchSize;       // size used by the timing benchmarks
  size_t ratioSize;       // n of the n / 8n instruction-count comparison
  std::string (*generate)(size_t n);
};

// The compiler shapes, in table order.
const std::vector<Shape>& ProfileShapes();
const Shape* FindShape(const std::string& name);

// A realistic profile of about n lines: a global part (switches, numbers,
// colours, strings, synonyms, disks, keys), an all-extensions section, and
// up to 1000 extension sections mixing strings, layout, switches, keys,
// keyword lists, style words, input keywords, expansions, menus and
// function / include-file recognition.
std::string RealisticProfile(size_t lines);

// A message catalogue of at least `bytes` bytes.
std::string MessageCatalogue(size_t bytes);

// Number of lines of a text (a last line without newline counts).
size_t CountLines(const std::string& text);

}  // namespace kbench

#endif  // TESTS_SUPPORT_PROFILE_GEN_H_
