/*
 * Compiles by answering each input request with the caller's string.
 */
#include "compile_text.h"

namespace klsp {

Compilation CompileText(const std::string& text) {
  return Compile({{"profile", ""}}, [&text](const Input&) { return &text; });
}

}  // namespace klsp
