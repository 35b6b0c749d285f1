// kprofile: compiles editor profiles (kprofile.def by default) into K.PRO.
#include <cstdio>
#include <new>

#include "compiler.h"
#include "driver.h"

int main(int argc, char** argv) {
  RunOptions options;
  for (int i = 1; i < argc; ++i) options.inputs.emplace_back(argv[i]);
  try {
    Compiler compiler;
    return RunCompiler(compiler, options);
  } catch (const std::bad_alloc&) {
    std::printf("Out of memory\n");
    return -1;
  }
}
