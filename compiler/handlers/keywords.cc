// Not yet written: every handler here reports failure.
#include "handlers.h"

int KeywordList(Compiler&, int) { return 0; }
int IndentKeywords(Compiler&) { return 0; }
int UndentKeywords(Compiler&) { return 0; }
int InputKeywords(Compiler&) { return 0; }
int InputMacro(Compiler&) { return 0; }
int StyleWord(Compiler&) { return 0; }
int KeywordTranslation(Compiler&) { return 0; }
int HighlightTags(Compiler&) { return 0; }
