// Not yet written: every handler here reports failure.
#include "handlers.h"

int DefineKey(Compiler&) { return 0; }
