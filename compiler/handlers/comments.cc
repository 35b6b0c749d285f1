// Not yet written: every handler here reports failure.
#include "handlers.h"

int CommentFormatting(Compiler&) { return 0; }
int CommentColumn(Compiler&) { return 0; }
int CommentEscape(Compiler&) { return 0; }
int Conditionals(Compiler&) { return 0; }
int FieldTemplate(Compiler&) { return 0; }
int Font(Compiler&) { return 0; }
