/* k2utils.h - public interface of the k2utils editor utility library.
 *
 * The editor loads libk2utils.so into its own process, fills a UtilParams
 * block and calls UtilEntry, the library's only export.  This header is
 * plain C (C99 or later) and can be included from C and C++.
 *
 * Layout: every record below is the editor's own memory.  In a 32-bit build
 * (integers and pointers 4 bytes, little-endian) each field sits at the byte
 * offset given in its comment; the reservedN arrays fill the bytes the
 * library does not touch.  A build for another address width keeps the same
 * fields in the same order, with pointers at their native width.
 */
#ifndef K2UTILS_H
#define K2UTILS_H

#include <stdint.h>

#include "k2version.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Version text; the editor's `version` must be exactly this text. */
#define LIBRARY_VERSION K2_VERSION_TEXT

/* Function codes (UtilParams.functionCode).  Every other code, 0 included,
 * is a version check. */
enum {
  UTIL_REINDENT = 1,      /* re-indent the marked lines or the current function */
  UTIL_FUNCTION_VIEW = 2, /* show only the current function */
  UTIL_DIAGNOSTICS = 3,   /* environment report into the file ".KDIAG" */
  UTIL_OPEN_FILE = 4,     /* open the file named on the current line */
  UTIL_MACRO = 9,         /* write the last key recording as a macro */
  UTIL_KEY_COMMAND_BY_NAME = 10,
  UTIL_KEY_NAME = 11,
  UTIL_KEY_CODE = 12,
  UTIL_KEY_COMMAND = 13,
  UTIL_MENU_OPEN = 14,
  UTIL_MENU_KEY = 15,
  UTIL_CLIPBOARD = 16
};

/* Colour areas that WriteScreen accepts for the menu bar. */
enum {
  COLOUR_MENU = 29,
  COLOUR_SUBMENU = 30,
  COLOUR_MENU_EMPHASIS = 31,
  COLOUR_SUBMENU_EMPHASIS = 32
};

/* Key codes are below this limit; the editor's KeyDefinition table has an
 * entry for each of them. */
#define KEY_CODE_LIMIT 478

struct UtilParams;
struct FileRecord;
struct LineRecord;

/* ---- Editor entries ------------------------------------------------------ */

/* Shows the text on the message line. */
typedef void (*ShowMessageFn)(const char *text);
/* Runs the text as one editor command; `one` is always 1. */
typedef void (*RunCommandFn)(const char *command, int32_t one);
/* Paints `length` cells of screen row `row` from `column` (0 = left edge)
 * with the text, blank-filled after its end, in colour area `colourArea`;
 * `zero` is always 0. */
typedef void (*WriteScreenFn)(int32_t row, int32_t column, const char *text, int32_t length,
                              int32_t colourArea, int32_t zero);
/* +1: currentLine becomes the first line after the current function;
 * -1: the function's first line.  `one` is always 1. */
typedef void (*StepFunctionFn)(int32_t direction, int32_t one);
/* Called as (1, 1) after the last line of the diagnostics report. */
typedef void (*FinishReportFn)(int32_t a1, int32_t a2);
/* Called as (-1, 1): currentLine becomes the current function's first line. */
typedef void (*StepToFunctionStartFn)(int32_t direction, int32_t one);
/* The current find string; an empty text when there is none. */
typedef const char *(*GetFindStringFn)(void);
/* Writes the find options at `end` (the NUL ending a text), extending it. */
typedef void (*AppendFindOptionsFn)(char *end);
/* (1, 50) before and (0, 50) after a CUT or PASTE. */
typedef void (*ChangeBracketFn)(int32_t open, int32_t fifty);
/* mode -1: the first non-blank character of the text; mode 0: the first
 * character of the word after the first word and its blanks.  The result
 * points into the given text. */
typedef char *(*WordStartFn)(const char *text, int32_t mode);
/* Adds the text as a new line after the current line of the current file
 * and makes it current; called as (text, 1, 0, 0). */
typedef void (*AddLineFn)(const char *text, int32_t a1, int32_t a2, int32_t a3);
/* Replaces the text of `line` of `file` by a copy of `text`. */
typedef void (*ReplaceLineFn)(struct FileRecord *file, struct LineRecord *line, const char *text);
/* Ends an active key recording so that EditorState.recordedKeys is complete. */
typedef void (*StopRecordingFn)(struct UtilParams *params);
/* Writes the file's API path (from FileRecord.apiPath) into a 200-byte buffer. */
typedef void (*GetApiPathFn)(uint32_t apiPath, char *buffer);
/* Repaints the editor window. */
typedef void (*RefreshFn)(void);
/* -1 when there is no file at the path, any other value when there is. */
typedef int32_t (*QueryFileFn)(const char *path);
/* The variable's value, or NULL when it is not set. */
typedef const char *(*GetEnvFn)(const char *name);
/* Fills two 50-byte buffers: the operating system's name and its version. */
typedef void (*GetOsVersionFn)(char *name, char *version);
/* 0 when the word at the start of the text matches the keyword with at
 * least `minLength` characters, any other value when not. */
typedef int32_t (*CompareWordFn)(const char *text, const char *keyword, int32_t minLength);
/* An entry slot the library never calls. */
typedef void (*UnusedEntryFn)(void);

/* ---- Records --------------------------------------------------------------- */

/* The editor's per-key state; the table is indexed by key code.  12 bytes. */
typedef struct KeyDefinition {
  uint32_t value;   /* 0: kind -1: offset of the command text in the loaded profile; else the typed character */
  uint8_t keyFlags; /* 4: 0x10 types the character in value; 0x40 redefined by the profile */
  uint8_t reserved1[3];
  int32_t kind;     /* 8: -1: the key runs a command text from the profile */
} KeyDefinition;

#define KEYFLAG_TYPES_CHAR 0x10
#define KEYFLAG_MODIFIED 0x40
#define KEYKIND_PROFILE_COMMAND (-1)

/* One block of the loaded profile.  The first block's contents are the
 * compiled profile from its "KPRO" header on; every offset into the profile
 * counts from contents[0] of that block.  The library reads the profile only
 * within that block's `size` bytes: a record or text of the profile that does
 * not lie whole inside them counts as absent (see UtilEntry(3)).
 *
 * `contents` is a flexible array member: standard C99, an extension in C++,
 * marked as such so that C++ builds with -pedantic stay quiet.  Its offset
 * and the record's size are the same in C and C++. */
#if defined(__cplusplus) && defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wc99-extensions"
#endif
typedef struct ProfileBlock {
  struct ProfileBlock *next; /* 0 */
  uint32_t size;             /* 4: the block's size in bytes */
#if defined(__cplusplus) && defined(__GNUC__) && !defined(__clang__)
  __extension__
#endif
  uint8_t contents[];        /* 8 */
} ProfileBlock;
#if defined(__cplusplus) && defined(__clang__)
#pragma clang diagnostic pop
#endif

/* A global work block (EditorState.workBlocks, workCurrent). */
typedef struct WorkBlock {
  uint8_t reserved1[4];
  struct WorkBlock *next; /* 4 */
  uint8_t reserved2[16];
  uint32_t size;          /* 24 */
} WorkBlock;

/* A block of a file's memory (FileRecord.memoryBlocks). */
typedef struct FileMemoryBlock {
  struct FileMemoryBlock *next; /* 0 */
  uint32_t size;                /* 4 */
} FileMemoryBlock;

/* A block of a file's undo stack or scratch area. */
typedef struct StackBlock {
  uint8_t reserved1[4];
  struct StackBlock *next; /* 4 */
  uint8_t reserved2[4];
  uint32_t count;          /* 12: elements in the block */
  uint32_t elementSize;    /* 16 */
} StackBlock;

/* One line of a file.  32 bytes. */
typedef struct LineRecord {
  char *text;         /* 0: NUL-terminated */
  uint8_t reserved1[20];
  uint16_t lineFlags; /* 24: LINE_SENTINEL, LINE_EXCLUDED, LINE_HIDDEN */
  uint8_t reserved2[2];
  int32_t length;     /* 28: characters in text */
} LineRecord;

#define LINE_HIDDEN 0x2
#define LINE_EXCLUDED 0x4
#define LINE_SENTINEL 0x20

/* One of the extension's own key definitions; a keyCode of 0 ends the list. */
typedef struct FileKey {
  uint32_t keyCode;
  const char *command;
} FileKey;

#define FILE_KEY_SLOTS 101

/* One open file; the files form a ring through `next`. */
typedef struct FileRecord {
  uint8_t *styleWords;                /* 0: first style word record in the loaded profile, or NULL */
  FileMemoryBlock *memoryBlocks;      /* 4 */
  uint8_t reserved1[4];
  struct FileRecord *next;            /* 12: next file of the ring */
  uint8_t reserved2[8];
  LineRecord *lines;                  /* 24: line array, a sentinel line at each end */
  LineRecord *currentLine;            /* 28 */
  StackBlock *undoBlocks;             /* 32 */
  StackBlock *scratchBlocks;          /* 36 */
  uint8_t reserved3[16];
  int32_t *scratchFree;               /* 56: unused scratch memory, or NULL */
  uint8_t reserved4[16];
  uint16_t *fieldTemplate;            /* 76: pairs {column, kind} ended by column 0xFFFF, or NULL */
  FileKey fileKeys[FILE_KEY_SLOTS];   /* 80 */
  uint8_t *menu;                      /* 888: first menu record in the loaded profile, or NULL */
  uint8_t reserved5[28];
  uint8_t viewFlags;                  /* 920 */
  uint8_t syntaxFlags;                /* 921 */
  uint8_t editFlags;                  /* 922 */
  uint8_t stateFlags;                 /* 923: FILE_HIDDEN, FILE_MENU_MODE */
  uint8_t reserved6[16];
  uint8_t saveFlags;                  /* 940 */
  uint8_t reserved7[39];
  int32_t lineSlots;                  /* 980 */
  uint8_t reserved8[8];
  int32_t margins[4];                 /* 992 */
  uint8_t reserved9[8];
  int32_t indentStep;                 /* 1016 */
  uint8_t reserved10[172];
  char *fileName;                     /* 1192 */
  uint8_t reserved11[40];
  uint32_t apiPath;                   /* 1236: handed to GetApiPath unchanged */
  uint8_t reserved12[24];
  char *commentPrefix;                /* 1264 */
  char *commentSuffix;                /* 1268 */
  char *quickComment;                 /* 1272 */
  char *extension;                    /* 1276: without the dot */
} FileRecord;

#define FILE_HIDDEN 0x08
#define FILE_MENU_MODE 0x10

#define RECORDED_KEY_SLOTS 258

/* The editor's global state. */
typedef struct EditorState {
  ProfileBlock *profileBlocks;   /* 0: the loaded profile, or NULL */
  struct FileRecord *markFile;   /* 4: the file holding the mark, or NULL */
  WorkBlock *workBlocks;         /* 8 */
  WorkBlock *workCurrent;        /* 12 */
  uint8_t reserved1[4];
  int32_t *workFree;             /* 20 */
  uint8_t reserved2[12];
  uint32_t settings;             /* 36: SETTING_* */
  uint8_t recordingStart;        /* 40: 0x1 cursor in the data area; 0x4 insert mode */
  uint8_t reserved3[23];
  uint8_t charClass[256];        /* 64: CHARCLASS_FILENAME marks file-name characters */
  char exeDate[32];              /* 320 */
  char exeName[32];              /* 352 */
  char helpFile[64];             /* 384 */
  char kpath[160];               /* 448 */
  char rexxDll[16];              /* 608 */
  int32_t recordedKeys[RECORDED_KEY_SLOTS]; /* 624: ended by a 0 entry */
  int32_t markFirstColumn;       /* 1656: from 1; 0 for a line mark */
  uint8_t reserved4[4];
  int32_t commandStackMemory;    /* 1664 */
  uint8_t reserved5[4];
  int32_t screenColumns;         /* 1672 */
  uint8_t reserved6[4];
  int32_t markLastColumn;        /* 1680 */
  uint8_t reserved7[4];
  int32_t autoBookmarkThreshold; /* 1688 */
  uint8_t reserved8[4];
  int32_t markFirstLine;         /* 1696: index into the marked file's line array */
  int32_t maxLineLength;         /* 1700 */
  int32_t memoryCounter;         /* 1704 */
  int32_t markLineCount;         /* 1708 */
  int32_t autoBookmarkCount;     /* 1712 */
  uint8_t reserved9[8];
  int32_t screenRows;            /* 1724 */
  int32_t cursorColumn;          /* 1728: index from 0 in the current line */
  uint8_t reserved10[4];
  int32_t bookmarkCount;         /* 1736 */
  uint8_t reserved11[4];
  int32_t cmdWindowSize;         /* 1744 */
  int32_t cmdWindowWidth;        /* 1748 */
  uint8_t reserved12[100];
  char *beepSynonym;             /* 1852 */
  char *brackets;                /* 1856: texts one after another, ended by an empty text */
  uint8_t reserved13[4];
  char *currentDirectory;        /* 1864 */
  uint8_t reserved14[8];
  char *editSynonym;             /* 1876 */
  uint8_t reserved15[4];
  char *errorParseSynonym;       /* 1884 */
  char *exePath;                 /* 1888 */
  char *exitSynonym;             /* 1892 */
  uint8_t reserved16[4];
  char *lineInsertedSynonym;     /* 1900 */
  char *loadSynonym;             /* 1904 */
  uint8_t reserved17[8];
  char *newFileSynonym;          /* 1916 */
  char *openFilePaths;           /* 1920: variable names separated by blanks or ";" */
  char *profileName;             /* 1924 */
  uint8_t reserved18[4];
  char *quitSynonym;             /* 1932 */
  char *saveSynonym;             /* 1936 */
  uint8_t reserved19[4];
  char *startupSynonym;          /* 1944 */
  const char *resultText;        /* 1948: written by the library (codes 10, 11, 13) */
  uint8_t reserved20[9];
  char escapeChar;               /* 1961 */
  char linendChar;               /* 1962 */
  char nullChar;                 /* 1963 */
} EditorState;

#define SETTING_INSERT 0x4
#define SETTING_RECORDING 0x10
#define SETTING_STATUS_OFF 0x80
#define SETTING_LINEND_OFF 0x1000
#define SETTING_EA_OFF 0x80000
#define SETTING_MESSAGES_OFF 0x800000
#define SETTING_CMDLINE_BOTTOM 0x20000000

#define CHARCLASS_FILENAME 0x10
#define REDRAW_ALL 0x10

/* The block handed to UtilEntry. */
typedef struct UtilParams {
  char name[256];                          /* 0: subject of the version message */
  uint8_t functionCode;                    /* 256 */
  uint8_t reserved1[3];
  const char *version;                     /* 260: the editor's version text */
  ShowMessageFn ShowMessage;               /* 264 */
  UnusedEntryFn reserved2;                 /* 268 */
  RunCommandFn RunCommand;                 /* 272 */
  WriteScreenFn WriteScreen;               /* 276 */
  StepFunctionFn StepFunction;             /* 280 */
  FinishReportFn FinishReport;             /* 284 */
  StepToFunctionStartFn StepToFunctionStart; /* 288 */
  UnusedEntryFn reserved3[4];              /* 292 */
  GetFindStringFn GetFindString;           /* 308 */
  AppendFindOptionsFn AppendFindOptions;   /* 312 */
  ChangeBracketFn ChangeBracket;           /* 316 */
  WordStartFn WordStart;                   /* 320 */
  AddLineFn AddLine;                       /* 324 */
  ReplaceLineFn ReplaceLine;               /* 328 */
  StopRecordingFn StopRecording;           /* 332 */
  GetApiPathFn GetApiPath;                 /* 336 */
  RefreshFn Refresh;                       /* 340 */
  QueryFileFn QueryFile;                   /* 344 */
  GetEnvFn GetEnv;                         /* 348 */
  GetOsVersionFn GetOsVersion;             /* 352 */
  CompareWordFn CompareWord;               /* 356 */
  UnusedEntryFn reserved4;                 /* 360 */
  struct FileRecord *currentFile;          /* 364 */
  KeyDefinition *keyDefinitions;           /* 368: KEY_CODE_LIMIT entries */
  EditorState *state;                      /* 372 */
  uint8_t *redrawFlags;                    /* 376: REDRAW_ALL asks for a full redraw */
  const char *lineText;                    /* 380: the current line (code 4) */
  const char *argument;                    /* 384: argument of the calling command */
  int32_t result;                          /* 388: written by codes 10, 12, 13, 16 */
} UtilParams;

#if defined(__GNUC__)
#define K2UTILS_API __attribute__((visibility("default")))
#else
#define K2UTILS_API
#endif

/* The library's entry: runs the operation of params->functionCode. */
K2UTILS_API int32_t UtilEntry(UtilParams *params);
typedef int32_t (*UtilEntryFn)(UtilParams *params);

#ifdef __cplusplus
}
#endif

#endif /* K2UTILS_H */
