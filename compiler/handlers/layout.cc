// Not yet written: every handler here reports failure.
#include "handlers.h"

int Tabs(Compiler&) { return 0; }
int Margins(Compiler&) { return 0; }
int SaveOptions(Compiler&) { return 0; }
int Menu(Compiler&) { return 0; }
int MenuItem(Compiler&) { return 0; }
