// Not yet written: every handler here reports failure.
#include "handlers.h"

int ExpandKeyword(Compiler&) { return 0; }
int ExpandReplace(Compiler&) { return 0; }
int ExpandMacro(Compiler&) { return 0; }
const char* ExpansionKeywordText(Compiler&, const uint8_t*) { return ""; }
