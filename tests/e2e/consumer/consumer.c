/* A program that links the installed library (built once through pkg-config
 * and once through the CMake package) and calls UtilEntry for the version
 * check: the header's own version is accepted silently, another one is
 * refused with the library's message. */
#include <stdio.h>
#include <string.h>

#include <k2utils.h>

static char shown[256];

static void ShowMessage(const char *text) { snprintf(shown, sizeof shown, "%s", text); }

int main(void) {
  static UtilParams params;
  strcpy(params.name, "consumer");
  params.functionCode = 0;
  params.version = LIBRARY_VERSION;
  params.ShowMessage = ShowMessage;
  if (UtilEntry(&params) != 1 || shown[0] != '\0') {
    fprintf(stderr, "the matching version was refused: %s\n", shown);
    return 1;
  }
  params.version = "2.01";
  if (UtilEntry(&params) != 0 || strcmp(shown, "consumer has incorrect version number 2.01.1") != 0) {
    fprintf(stderr, "an older version was not refused as expected: \"%s\"\n", shown);
    return 1;
  }
  printf("version check passed\n");
  return 0;
}
