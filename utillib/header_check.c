/* The public header on its own, in the build's native address width: it is
 * the first and only include, and this file is compiled as C99, C11, C++11
 * and C++20 with -Wall -Wextra -pedantic -Werror (-Wstrict-prototypes for
 * C).  What a host names is used once: the entry and its type, the codes,
 * the records and the flexible profile block. */
#include "k2utils.h"

static void ShowMessage(const char *text) { (void)text; }

int32_t HeaderCheck(UtilParams *params);
int32_t HeaderCheck(UtilParams *params) {
  UtilEntryFn entry = UtilEntry;
  const ProfileBlock *block = params->state->profileBlocks;
  int32_t first = block != 0 && block->size > 0 ? block->contents[0] : 0;
  params->functionCode = UTIL_MENU_OPEN;
  params->version = LIBRARY_VERSION;
  params->ShowMessage = ShowMessage;
  if (params->currentFile->lines[0].lineFlags & LINE_SENTINEL) first += COLOUR_MENU;
  return entry(params) + first + params->keyDefinitions[KEY_CODE_LIMIT - 1].kind;
}
