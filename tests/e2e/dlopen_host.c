/* A tiny editor host built against the installed header and pkg-config file:
 * loads the library with dlopen, finds UtilEntry and runs the version check. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <k2utils.h>

/* Static storage starts it out as an empty string, so an empty text after the first call means the
   library reported nothing. */
static char shown[256];

static void ShowMessage(const char *text) { snprintf(shown, sizeof shown, "%s", text); }

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: dlopen_host LIBRARY\n");
    return 2;
  }
  void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  /* ISO C defines no conversion from the void * of dlsym to a function pointer, so the result is
     stored through a void ** view of entry. */
  UtilEntryFn entry;
  *(void **)&entry = dlsym(library, "UtilEntry");
  if (entry == NULL) {
    fprintf(stderr, "dlsym: %s\n", dlerror());
    return 1;
  }
  /* Static storage zeroes the fields that are not set below. */
  static UtilParams params;
  strcpy(params.name, "dlopen_host");
  params.functionCode = 0;
  params.version = LIBRARY_VERSION;
  params.ShowMessage = ShowMessage;
  if (entry(&params) != 1 || shown[0] != '\0') {
    fprintf(stderr, "the matching version was refused: %s\n", shown);
    return 1;
  }
  params.version = "2.01";
  if (entry(&params) != 0 || strcmp(shown, "dlopen_host has incorrect version number 2.01.1") != 0) {
    fprintf(stderr, "an older version was not refused as expected: \"%s\"\n", shown);
    return 1;
  }
  /* Comes after the last call, since entry points into the library. */
  dlclose(library);
  printf("version check passed\n");
  return 0;
}
