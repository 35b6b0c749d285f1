// kbench_gen: writes a generated benchmark input.
//
//   kbench_gen --list                   the shapes: name, benchmark size, ratio size,
//                                       unit and description, separated by tabs
//   kbench_gen SHAPE N FILE             a profile of shape SHAPE and size N
//   kbench_gen SHAPE bench|ratio FILE   ... at the shape's benchmark / ratio size
//   kbench_gen po BYTES FILE            a message catalogue of at least BYTES bytes
//   kbench_gen --peak FILE PROGRAM ARGS  runs PROGRAM, writes its peak resident
//                                       kilobytes to FILE, exits with its status
#include <cstdio>
#include <cstdlib>
#include <string>

#include "profile_gen.h"
#include "spawn.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: kbench_gen --list\n"
               "       kbench_gen SHAPE N|bench|ratio FILE\n"
               "       kbench_gen po BYTES FILE\n");
  return 2;
}

bool WriteFile(const char* path, const std::string& text) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) {
    std::perror(path);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) std::perror(path);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--peak") return kbench::RelayChild(argv[2], argv + 3);
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const kbench::Shape& s : kbench::ProfileShapes()) {
      std::printf("%s\t%zu\t%zu\t%s\t%s\n", s.name, s.benchSize, s.ratioSize, s.sizeUnit, s.what);
    }
    return 0;
  }
  if (argc != 4) return Usage();
  std::string shape = argv[1];
  std::string size = argv[2];
  if (shape == "po") {
    char* end = nullptr;
    unsigned long long bytes = std::strtoull(size.c_str(), &end, 10);
    if (end == size.c_str() || *end != '\0') return Usage();
    return WriteFile(argv[3], kbench::MessageCatalogue(bytes)) ? 0 : 1;
  }
  const kbench::Shape* s = kbench::FindShape(shape);
  if (s == nullptr) {
    std::fprintf(stderr, "kbench_gen: unknown shape %s (try --list)\n", shape.c_str());
    return 2;
  }
  size_t n;
  if (size == "bench") {
    n = s->benchSize;
  } else if (size == "ratio") {
    n = s->ratioSize;
  } else {
    char* end = nullptr;
    n = std::strtoull(size.c_str(), &end, 10);
    if (end == size.c_str() || *end != '\0') return Usage();
  }
  return WriteFile(argv[3], s->generate(n)) ? 0 : 1;
}
