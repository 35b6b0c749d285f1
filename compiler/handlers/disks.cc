// Not yet written: every handler here reports failure.
#include "handlers.h"

int Disk(Compiler&) { return 0; }
int DiskEa(Compiler&) { return 0; }
int DiskLinend(Compiler&) { return 0; }
int DiskTabs(Compiler&) { return 0; }
