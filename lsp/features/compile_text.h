// A profile text compiled in memory, as `kprofile -W` would compile it as
// a file of its own: the server's compilation (compilation.h) of one input
// that has no file.  Formatting checks its result with it, completion tries
// the lines it would offer, and the tests compile what the server offers.
#ifndef LSP_FEATURES_COMPILE_TEXT_H_
#define LSP_FEATURES_COMPILE_TEXT_H_

#include <string>

#include "compilation.h"

namespace klsp {

// The messages name the input "profile".
Compilation CompileText(const std::string& text);

}  // namespace klsp

#endif  // LSP_FEATURES_COMPILE_TEXT_H_
