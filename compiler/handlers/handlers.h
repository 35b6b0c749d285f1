// The keyword handlers, one source per keyword family:
//   strings.cc         STRING, SYNONYM, global and per-extension strings, DEFAULT_EXT
//   switches.cc        switches, global numbers and characters, BRACKETS, AUTOSAVE, ...
//   colours.cc         COLOUR, X-COLOUR
//   keydefs.cc         KEY
//   disks.cc           DISK, DISK_EA, DISK_LINEND, DISK_TABS
//   layout.cc          TABS, MARGINS, SAVE_OPTIONS, MENU, MENUITEM
//   keywords.cc        keyword lists, INPUT_KEYWORDS, STYLEWORD, KEYWORD_TRANS, HIGHLIGHT_TAGS
//   expansions.cc      EXPAND_KEYWORD, EXPAND_REPLACE, EXPAND_MACRO
//   identification.cc  FUNCTION_ID, OPENFILE_ID
//   comments.cc        COMMENT_*, CONDITIONALS, FIELDTEMPLATE, FONT
// Every handler returns 1 when the line was applied and 0 when it failed.
#ifndef COMPILER_HANDLERS_HANDLERS_H_
#define COMPILER_HANDLERS_HANDLERS_H_

#include <cstdint>

struct Compiler;

// strings.cc
int StringKeyword(Compiler& c, const char* name, bool synonym);
int ExtensionString(Compiler& c, uint32_t field, const char* description);
int DefaultExtensions(Compiler& c);

// switches.cc
int GlobalSwitch(Compiler& c, const char* setValue, uint32_t mask, const char* description);
int ExtensionSwitch(Compiler& c, const char* setValue, uint32_t mask, const char* description);
int ExtensionSwitch2(Compiler& c, const char* setValue, uint32_t mask, const char* description);
int NumberSetting(Compiler& c, const char* description, uint32_t field);
int CharacterSetting(Compiler& c, const char* description, uint32_t field);
int CursorSetting(Compiler& c, bool big);
int ExtensionNumber(Compiler& c, uint32_t field, const char* description);
int UndoLimit(Compiler& c);
int AutoBookmarks(Compiler& c);
int Brackets(Compiler& c);
// Writes a string list (items split at unescaped ',' and ';', ended by an
// empty item) at the write position.
void AddStringList(Compiler& c, const char* text);
// Ends the string list that starts at `list` with its first empty item: a
// reader stops there, and a record walker would take the bytes of later
// items for records.  The bytes dropped are zeroed again.
void EndStringListAtFirstEmptyItem(Compiler& c, uint32_t list);
// Position of the GlobalSettings record, written with its defaults if needed.
uint32_t EnsureGlobalSettings(Compiler& c);

// colours.cc
int Colour(Compiler& c);
int XColour(Compiler& c);

// keydefs.cc
int DefineKey(Compiler& c);

// disks.cc
int Disk(Compiler& c);
int DiskEa(Compiler& c);
int DiskLinend(Compiler& c);
int DiskTabs(Compiler& c);

// layout.cc
int Tabs(Compiler& c);
int Margins(Compiler& c);
int SaveOptions(Compiler& c);
int Menu(Compiler& c);
int MenuItem(Compiler& c);

// keywords.cc
int KeywordList(Compiler& c, int listNumber);
// Closes keyword run 0 (HIGHLIGHT_KEYWORD) or 1 (ALT_HIGHLIGHT_KW) when it is
// open: the write position moves past the list's final NUL.
void CloseKeywordRun(Compiler& c, int run);
int IndentKeywords(Compiler& c);
int UndentKeywords(Compiler& c);
int InputKeywords(Compiler& c);
int InputMacro(Compiler& c);
int StyleWord(Compiler& c);
int KeywordTranslation(Compiler& c);
int HighlightTags(Compiler& c);

// expansions.cc
int ExpandKeyword(Compiler& c);
int ExpandReplace(Compiler& c);
int ExpandMacro(Compiler& c);

// identification.cc
int FunctionId(Compiler& c);
int OpenFileId(Compiler& c);

// comments.cc
int CommentFormatting(Compiler& c);
int CommentColumn(Compiler& c);
int CommentEscape(Compiler& c);
int Conditionals(Compiler& c);
int FieldTemplate(Compiler& c);
int Font(Compiler& c);

#endif  // COMPILER_HANDLERS_HANDLERS_H_
