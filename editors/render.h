// The editor files rendered from the syntax families: the Vim syntax file
// and filetype detection, and the Emacs major mode.
#ifndef EDITORS_RENDER_H_
#define EDITORS_RENDER_H_

#include <string>
#include <vector>

#include "syntax_families.h"

namespace editors {

std::string RenderVimSyntax(const std::vector<Family>& families);
std::string RenderVimFiletype();
std::string RenderEmacsMode(const std::vector<Family>& families);

}  // namespace editors

#endif  // EDITORS_RENDER_H_
