// Not yet written: every handler here reports failure.
#include "handlers.h"

int FunctionId(Compiler&) { return 0; }
int OpenFileId(Compiler&) { return 0; }
