/* host.c - the smallest editor host of libk2utils, a starting point for an
 * editor that wants the library's services.
 *
 *   host FILE [LIBRARY]     re-indents FILE and writes the result to stdout
 *
 * It loads the library with dlopen (LIBRARY, default libk2utils.so.2), finds
 * UtilEntry, checks that the library is the version of the header it was
 * built with, and runs one service, the re-indentation (UTIL_REINDENT), on
 * the lines of FILE, all of them marked.  The library's message ("N line(s)
 * processed") goes to stderr.  A real editor fills the same block from its
 * own state; every field and entry is described in UtilEntry(3).  The style
 * words are records of the loaded K.PRO (kprofile writes them for STYLEWORD
 * lines), and the library reads them only inside the profile block the
 * editor hands over; here that block holds a profile of two style words: a
 * line that begins with "{" indents the lines after it, a line that begins
 * with "}" moves back itself; the step is 4 columns.
 *
 * Build it against the installed library, with pkg-config (the run path
 * lets dlopen find the library of that prefix):
 *   cc -std=c99 $(pkg-config --cflags k2utils) host.c -o host -ldl \
 *      -Wl,-rpath,$(pkg-config --variable=libdir k2utils)
 * or with CMake (the CMakeLists.txt beside this file):
 *   cmake -S . -B build -DCMAKE_PREFIX_PATH=<the install prefix> && cmake --build build
 */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <k2utils.h>

#define INDENT_STEP 4
#define STYLE_WORD_SIZE 24 /* tag 19, the word from byte 1, flags at byte 20 */
#define HEADER_SIZE 12     /* "KPRO2.01.1", a NUL, a fill byte */
#define PROFILE_SIZE (HEADER_SIZE + 2 * STYLE_WORD_SIZE + 1) /* ended by the end byte 27 */

static void ShowMessage(const char *text) { fprintf(stderr, "host: %s\n", text); }

/* mode -1: the first non-blank character; mode 0: the start of the second word. */
static char *WordStart(const char *text, int32_t mode) {
  const char *p = text + strspn(text, " \t");
  if (mode == 0) {
    p += strcspn(p, " \t");
    p += strspn(p, " \t");
  }
  return (char *)p;
}

static void ReplaceLine(struct FileRecord *file, struct LineRecord *line, const char *text) {
  char *copy = strdup(text);
  (void)file;
  if (copy == NULL) return; /* out of memory: the line stays as it was */
  free(line->text);
  line->text = copy;
  line->length = (int32_t)strlen(copy);
}

static void AddStyleWord(uint8_t *record, const char *word, uint32_t flags) {
  record[0] = 19;
  strncpy((char *)record + 1, word, 16);
  record[20] = (uint8_t)flags; /* little-endian 32-bit flag word */
  record[21] = (uint8_t)(flags >> 8);
}

int main(int argc, char **argv) {
  static UtilParams params;
  static EditorState state;
  static FileRecord file;
  static char none[1] = ""; /* the sentinel lines' text */
  ProfileBlock *profile;
  uint8_t *styleWords;
  LineRecord *lines = NULL;
  int32_t count = 0, longest = 0, i;
  char *text = NULL;
  size_t size = 0;
  ssize_t length;
  UtilEntryFn entry;
  void *library, *symbol;
  FILE *in;

  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: host FILE [LIBRARY]\n");
    return 2;
  }
  library = dlopen(argc > 2 ? argv[2] : "libk2utils.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == NULL || (symbol = dlsym(library, "UtilEntry")) == NULL) {
    fprintf(stderr, "host: %s\n", dlerror());
    return 1;
  }
  memcpy(&entry, &symbol, sizeof entry); /* POSIX: a data pointer to a function pointer */

  strcpy(params.name, "host");
  params.version = LIBRARY_VERSION;
  params.ShowMessage = ShowMessage; /* any code without an operation: the version check */
  if (entry(&params) != 1) return 1; /* the library said why */

  if ((in = fopen(argv[1], "r")) == NULL) {
    perror(argv[1]);
    return 1;
  }
  /* The line array begins and ends with a sentinel line; the text lines are 1..count. */
  lines = calloc(1, sizeof *lines);
  while (lines != NULL && (length = getline(&text, &size, in)) >= 0) {
    LineRecord *grown = realloc(lines, (size_t)(count + 3) * sizeof *lines);
    if (grown == NULL) break;
    lines = grown;
    if (length > 0 && text[length - 1] == '\n') text[--length] = '\0';
    memset(&lines[count + 1], 0, sizeof *lines);
    if ((lines[count + 1].text = strdup(text)) == NULL) break;
    lines[++count].length = (int32_t)length;
    if (length > longest) longest = (int32_t)length;
  }
  free(text);
  fclose(in);
  if (lines == NULL) return 1;
  lines[0].lineFlags = lines[count + 1].lineFlags = LINE_SENTINEL;
  lines[0].text = lines[count + 1].text = none;

  /* The loaded profile: one block, the compiled profile from its header on. */
  if ((profile = calloc(1, sizeof *profile + PROFILE_SIZE)) == NULL) return 1;
  profile->size = PROFILE_SIZE;
  memcpy(profile->contents, "KPRO2.01.1\0\x16", HEADER_SIZE);
  styleWords = profile->contents + HEADER_SIZE;
  AddStyleWord(styleWords, "{", 0x8);                     /* INDENTNEXT */
  AddStyleWord(styleWords + STYLE_WORD_SIZE, "}", 0x200); /* UNDENTTHIS */
  styleWords[2 * STYLE_WORD_SIZE] = 27;                   /* not 19: the words end */
  state.profileBlocks = profile;
  file.styleWords = styleWords;
  file.lines = lines;
  file.currentLine = &lines[1];
  file.indentStep = INDENT_STEP;
  file.next = &file; /* a ring of one file */
  state.markFile = &file; /* every line marked */
  state.markFirstLine = 1;
  state.markLineCount = count;
  state.maxLineLength = longest + 256; /* room for the new indentation */

  params.functionCode = UTIL_REINDENT;
  params.WordStart = WordStart;
  params.ReplaceLine = ReplaceLine;
  params.currentFile = &file;
  params.state = &state;
  entry(&params);

  for (i = 1; i <= count; ++i) {
    printf("%s\n", lines[i].text);
    free(lines[i].text);
  }
  free(lines);
  free(profile);
  dlclose(library);
  return 0;
}
