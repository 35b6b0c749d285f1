// Not yet written: every handler here reports failure.
#include "handlers.h"

int Colour(Compiler&) { return 0; }
int XColour(Compiler&) { return 0; }
