// The text of the reference for each keyword: the values, where it may
// stand, an example line and what it does.  The keywords themselves, the
// switch values, descriptions and name lists come from the compiler's
// tables (reference.cc); reference_test.cc fails when a keyword of the
// tables has no entry here, when an entry names no keyword, when an
// example does not compile cleanly where the entry says it may stand, or
// when it compiles where the entry says it may not.
//
// In the texts, {...} marks a profile word or line, shown as code.
#include "reference_entries.h"

// Readers walk this table until the null keyword, so that row must stay last: a row after it would
// never be seen. The header's extern declaration gives this const array external linkage; without
// that include it would be private to this file. Values is null exactly for switches, and each
// example must begin with its keyword. Setup lines go between the test's section start and the
// example: BASE_EXTENSION is compiled as EXTENSION = C, TABS = 8, EXTENSION = H, BASE_EXTENSION =
// C, so C is already defined when H copies it. Adjacent literals join, so a lost comma between two
// texts merges two fields.
const KeywordEntry kKeywordEntries[] = {
    // --- Sections ---------------------------------------------------------
    {"EXTENSION", Where::kAnywhere, "one or more extensions or file patterns, separated by blanks or commas; {*} "
     "for every extension",
     "EXTENSION = C H CPP", nullptr,
     "Starts a section: the lines up to the next EXTENSION or FILE_PATTERN line set what files of these kinds get. "
     "{EXTENSION = *} is the all-extensions section: its settings also go to every extension named before it, and "
     "every later section starts from a copy of it. A name given again starts its new section from its earlier "
     "settings. {C.} and {C.*} both name C as a pattern."},
    {"FILE_PATTERN", Where::kAnywhere, "as EXTENSION", "FILE_PATTERN = MAKEFILE.*", nullptr,
     "The same as EXTENSION."},
    {"BASE_EXTENSION", Where::kSection, "the name of an extension defined before", "BASE_EXTENSION = C",
     "EXTENSION = H", "Copies every setting of that extension into the current section, replacing what the section "
     "set before this line. The copy shares the other extension's key chain: a KEY line after it binds the key for "
     "both (-W warns)."},

    // --- Global switches --------------------------------------------------
    {"RIGHT_ALT_IS_ALTGR", Where::kAnywhere, nullptr, "RIGHT_ALT_IS_ALTGR = ON", nullptr,
     "The right Alt key works as AltGr."},
    {"CMDLINE", Where::kAnywhere, nullptr, "CMDLINE = BOTTOM", nullptr, "The command line stands at the bottom."},
    {"DEFAULT_NEWLINE", Where::kAnywhere, nullptr, "DEFAULT_NEWLINE = LF", nullptr,
     "New files get LF line ends."},
    {"EA", Where::kAnywhere, nullptr, "EA = OFF", nullptr, nullptr},
    {"ENTER_INSERT", Where::kAnywhere, nullptr, "ENTER_INSERT = ON", nullptr, nullptr},
    {"INSERT", Where::kAnywhere, nullptr, "INSERT = ON", nullptr, "The editor starts in insert mode."},
    {"INSERT_EOF", Where::kAnywhere, nullptr, "INSERT_EOF = ON", nullptr, nullptr},
    {"LINEND", Where::kAnywhere, nullptr, "LINEND = OFF", nullptr, nullptr},
    {"POPUP_WRAP", Where::kAnywhere, nullptr, "POPUP_WRAP = ON", nullptr, nullptr},
    {"QUICKMARKS", Where::kAnywhere, nullptr, "QUICKMARKS = ON", nullptr, nullptr},
    {"QUIT_MODRESPONSE", Where::kAnywhere, nullptr, "QUIT_MODRESPONSE = CHARONLY", nullptr,
     nullptr},
    {"STATUS", Where::kAnywhere, nullptr, "STATUS = OFF", nullptr,
     "The status line is hidden. Careful: any value but OFF, {of} or {0FF} too, shows it (-W warns)."},
    {"TAB_INSERT", Where::kAnywhere, nullptr, "TAB_INSERT = OFF", nullptr, nullptr},
    {"WRAP_BEEP", Where::kAnywhere, nullptr, "WRAP_BEEP = ON", nullptr, nullptr},

    // --- Extension switches -----------------------------------------------
    {"END_BLANKS", Where::kSection, nullptr, "END_BLANKS = ON", nullptr, nullptr},
    {"EXPAND_TABS", Where::kSection, nullptr, "EXPAND_TABS = OFF", nullptr, "Tabs are not expanded."},
    {"FINDWORD_ANYCASE", Where::kSection, nullptr, "FINDWORD_ANYCASE = ON", nullptr,
     "Finding a word ignores letter case."},
    {"FLOWTONEW", Where::kSection, nullptr, "FLOWTONEW = ON", nullptr, nullptr},
    {"FUNCTION_HEADER", Where::kSection, nullptr, "FUNCTION_HEADER = TRUE", nullptr, nullptr},
    {"HIGHLIGHT_QUOTES", Where::kSection, nullptr, "HIGHLIGHT_QUOTES = FALSE", nullptr,
     "Quoted text is not highlighted."},
    {"SINGLE_QUOTES", Where::kSection, nullptr, "SINGLE_QUOTES = TRUE", nullptr,
     "Text in single quotes is highlighted too."},
    {"KEYWORD_CASE", Where::kSection, nullptr, "KEYWORD_CASE = EXACT", nullptr,
     "Keywords match only in their exact letter case."},
    {"SHADOW", Where::kSection, nullptr, "SHADOW = OFF", nullptr, nullptr},
    {"SORT_FUNCLIST", Where::kSection, nullptr, "SORT_FUNCLIST = OFF", nullptr, "The function list is not sorted."},
    {"SYNTAX", Where::kSection, nullptr, "SYNTAX = OFF", nullptr, nullptr},
    {"WRAP", Where::kSection, nullptr, "WRAP = OFF", nullptr, "Long lines do not wrap."},
    {"SPLIT_ALIGN_PAREN", Where::kSection, nullptr, "SPLIT_ALIGN_PAREN = ON", nullptr,
     nullptr},

    // --- Global numbers and characters ------------------------------------
    {"CMD_WINDOWSIZE", Where::kAnywhere, "a number", "CMD_WINDOWSIZE = 12", nullptr,
     "Lines of the command window (default 10). Write a blank after the {=}: in {CMD_WINDOWSIZE=12} the number "
     "belongs to the {=} and the line is dropped without a message. A comma ends the number ({12,40} is 12)."},
    {"CMD_WINDOWWIDTH", Where::kAnywhere, "a number", "CMD_WINDOWWIDTH = 60", nullptr,
     "Width of the command window (default 30); read as CMD_WINDOWSIZE."},
    {"BOOKMARKS", Where::kAnywhere, "a number other than 0", "BOOKMARKS = 10", nullptr,
     "Number of bookmarks (default 1); read as CMD_WINDOWSIZE."},
    {"FN_COMPLETION", Where::kAnywhere, "a number", "FN_COMPLETION = 2", nullptr,
     "Threshold of file name completion (default 1); read as CMD_WINDOWSIZE."},
    {"AUTO_BOOKMARKS", Where::kAnywhere, "two numbers, separated by blanks or a comma", "AUTO_BOOKMARKS = 5, 20",
     nullptr, "The two automatic bookmark numbers, in this order (default 0 and 0)."},
    {"CURSOR_INSERT", Where::kAnywhere, "SMALL, MEDIUM or LARGE", "CURSOR_INSERT = LARGE", nullptr,
     "Cursor size in insert mode (default MEDIUM). A number ({3}) is dropped without a message."},
    {"CURSOR_REPLACE", Where::kAnywhere, "SMALL, MEDIUM or LARGE", "CURSOR_REPLACE = MEDIUM", nullptr,
     "Cursor size in replace mode (default SMALL)."},
    {"BIG_CURSOR", Where::kAnywhere, "ON or OFF", "BIG_CURSOR = ON", nullptr,
     "ON makes the cursors MEDIUM (replace) and LARGE (insert); OFF gives SMALL and MEDIUM. Any other value, "
     "{YES} too, is dropped without a message."},
    {"SMALL_CURSOR", Where::kAnywhere, "ON or OFF", "SMALL_CURSOR = ON", nullptr,
     "ON makes both cursors SMALL; OFF gives SMALL and MEDIUM."},
    {"ESCAPE_CHAR", Where::kAnywhere, "one character", "ESCAPE_CHAR = ~", nullptr,
     "The escape character (default the grave accent). The value is upper-cased: {a} stores A."},
    {"LINEND_CHAR", Where::kAnywhere, "one character", "LINEND_CHAR = ^", nullptr,
     "The character shown for line ends (default ^)."},
    {"NULL_CHAR", Where::kAnywhere, "one character", "NULL_CHAR = ?", nullptr,
     "The character shown for NUL bytes (default ?)."},
    {"BRACKETS", Where::kAnywhere, "bracket pairs separated by commas or semicolons; {\\,} and {\\;} stand for "
     "the characters", "BRACKETS = (),[],{},<>", nullptr,
     "The bracket pairs the editor matches. An empty pair ends the list."},

    // --- Extension numbers ------------------------------------------------
    {"AUTOSAVE", Where::kSection, "a number", "AUTOSAVE = 100", nullptr,
     "Automatic saving after this many changes (default 0, never). A word ({fifty}) stores 0 (-W warns)."},
    {"CODE_INDENT", Where::kSection, "a number", "CODE_INDENT = 4", nullptr, "Indentation step (default 2)."},
    {"UNDO_LIMIT", Where::kSection, "a number, -1 for no limit", "UNDO_LIMIT = 500", nullptr,
     "How many changes can be undone (default -1)."},

    // --- Texts of the extension ------------------------------------------
    {"HELPFILE", Where::kSection, "a text", "HELPFILE = c.hlp", nullptr,
     "The help file of the section's files. The global help file is set with {STRING HELPFILE = name}."},
    {"PFLINE", Where::kSection, "a text", "PFLINE = 1=Help 2=Split 3=Quit", nullptr, "The function key line."},
    {"S-PFLINE", Where::kSection, "a text", "S-PFLINE = 1=Left 2=Right", nullptr, "The function key line with Shift."},
    {"A-PFLINE", Where::kSection, "a text", "A-PFLINE = 2=Compare", nullptr, "The function key line with Alt."},
    {"C-PFLINE", Where::kSection, "a text", "C-PFLINE = 3=Upper 4=Mixed", nullptr, "The function key line with Ctrl."},
    {"QUICK_COMMENT", Where::kSection, "a text", "QUICK_COMMENT = //", nullptr,
     "The quick comment start. A {/*} in the value starts a comment of the profile: write it in double quotes."},
    {"COMMENT_PREFIX", Where::kSection, "a text", "COMMENT_PREFIX = \"/*\"", nullptr,
     "The comment start. Unquoted, {COMMENT_PREFIX = /*} is a line whose value is a comment: it is dropped "
     "without a message, while {COMMENT_SUFFIX = */} works, so comments get a suffix and no prefix. Only double "
     "quotes protect a {/*}; single quotes do not."},
    {"COMMENT_SUFFIX", Where::kSection, "a text", "COMMENT_SUFFIX = */", nullptr, "The comment end."},
    {"EOF_TEXT", Where::kSection, "a text", "EOF_TEXT = '*** End of file ***'", nullptr,
     "The text shown after the last line."},
    {"TOF_TEXT", Where::kSection, "a text", "TOF_TEXT = '*** Top of file ***'", nullptr,
     "The text shown before the first line."},
    {"FUNCNAME_CHARS", Where::kSection, "a text", "FUNCNAME_CHARS = _$", nullptr,
     "Characters that belong to function names besides letters and digits."},
    {"TAG_END", Where::kSection, "a text", "TAG_END = >", nullptr, "The end of a highlight tag."},
    {"APIFILE", Where::kSection, "a text", "APIFILE = c.api", nullptr, "The function API file."},
    {"STATUSTEXT", Where::kSection, "a text", "STATUSTEXT = C source", nullptr, "The text of the status line."},
    {"CODE_TYPE", Where::kSection, "a text", "CODE_TYPE = C", nullptr, "The kind of code of the section's files."},
    {"FONT", Where::kSection, "{DATA =} and a font name", "FONT DATA = System VIO", nullptr,
     "The font of the file text."},

    // --- Global texts -----------------------------------------------------
    {"STRING", Where::kAnywhere, "a string keyword name (below), then {=} and a text",
     "STRING SHELL_PROMPT = $ ", nullptr,
     "Sets one of the global texts; the only way to the global help file ({STRING HELPFILE = k.hlp})."},
    {"SYNONYM", Where::kAnywhere, "as STRING", "SYNONYM EDIT = e", nullptr, "The same as STRING."},
    {"SHELL_PROMPT", Where::kAnywhere, "a text", "SHELL_PROMPT = $", nullptr, nullptr},
    {"XWINDOWS_FONT", Where::kAnywhere, "a text", "XWINDOWS_FONT = fixed", nullptr, nullptr},
    {"DEFAULT_LIST", Where::kAnywhere, "a text", "DEFAULT_LIST = *.c", nullptr, nullptr},
    {"NLS_KEYBOARD", Where::kAnywhere, "a text", "NLS_KEYBOARD = UK", nullptr, nullptr},
    {"PATHS", Where::kAnywhere, "a text", "PATHS = c:\\src;c:\\include", nullptr, nullptr},
    {"MSG_ERROR_PARSE", Where::kAnywhere, "a text", "MSG_ERROR_PARSE = error", nullptr,
     nullptr},
    {"BEEP", Where::kAnywhere, "a text", "BEEP = bell", nullptr, nullptr},
    {"CHANGE", Where::kAnywhere, "a text", "CHANGE = c", nullptr, nullptr},
    {"EDIT", Where::kAnywhere, "a text", "EDIT = e", nullptr, nullptr},
    {"ERROR_PARSE", Where::kAnywhere, "a text", "ERROR_PARSE = ep", nullptr, nullptr},
    {"EXIT", Where::kAnywhere, "a text", "EXIT = x", nullptr, nullptr},
    {"LINE_INSERTED", Where::kAnywhere, "a text", "LINE_INSERTED = li", nullptr,
     nullptr},
    {"LOAD", Where::kAnywhere, "a text", "LOAD = l", nullptr, nullptr},
    {"LOCATE", Where::kAnywhere, "a text", "LOCATE = /", nullptr, nullptr},
    {"NEWFILE", Where::kAnywhere, "a text", "NEWFILE = n", nullptr, nullptr},
    {"QUIT", Where::kAnywhere, "a text", "QUIT = q", nullptr, nullptr},
    {"SAVE", Where::kAnywhere, "a text", "SAVE = s", nullptr, nullptr},
    {"STARTUP", Where::kAnywhere, "a text", "STARTUP = ringwin", nullptr, nullptr},
    {"DEFAULT_EXT", Where::kAnywhere, "extensions separated by commas", "DEFAULT_EXT = c,h,cpp", nullptr,
     "The extensions tried for a file name given without one, in this order; letter case as written."},

    // --- Keys -------------------------------------------------------------
    {"KEY", Where::kBoth, "a key name (below), then {=} and a command", "KEY C-F = \"FIND NEXT\"", nullptr,
     "Binds the command to the key: before the first section and in the all-extensions section for every file, "
     "in any other section for the section's files. {KEYIN x} types x. The command keeps its letter case. The "
     "later of two KEY lines for one key wins (-W warns). Key names are written as in the list below: C-A, not "
     "CTRL-A."},

    // --- Colours ----------------------------------------------------------
    {"COLOUR", Where::kAnywhere, "a screen area (below), then {=} and FOREGROUND ON BACKGROUND, or REVERSE",
     "COLOUR DATA = WHITE ON BLUE", nullptr,
     "The colour of a screen area; always global, also inside a section. Colour names may be abbreviated to no "
     "word: a word that begins with a colour name counts as that colour ({BLUEISH} is BLUE)."},
    {"X-COLOUR", Where::kAnywhere, "a colour (below), exactly one blank, {=} and an X Window System colour",
     "X-COLOUR BLUE = MidnightBlue", nullptr,
     "The X Window System colour used for one of the sixteen colours; the text keeps its letter case."},

    // --- Disks ------------------------------------------------------------
    {"DISK", Where::kAnywhere, "drive letters separated by blanks or commas", "DISK = N, U", nullptr,
     "Names the drives the DISK_ lines after it set; only the first character of each word counts."},
    {"DISK_EA", Where::kDisk, "ON or OFF", "DISK_EA = OFF", nullptr,
     "Whether files on these drives keep their extended attributes."},
    {"DISK_LINEND", Where::kDisk, "CR, LF, CRLF or ASIS", "DISK_LINEND = LF", nullptr,
     "The line ends written on these drives."},
    {"DISK_TABS", Where::kDisk, "ON, OFF or ASIS (the same as OFF)", "DISK_TABS = ON", nullptr,
     "Whether tabs are written on these drives."},

    // --- Layout and menus -------------------------------------------------
    {"TABS", Where::kSection, "tab stops in increasing order, optionally a comma and an increment",
     "TABS = 1 9 17,8", nullptr, "The tab stops; a single number is the increment ({TABS = 4})."},
    {"MARGINS", Where::kSection,
     "four numbers separated by blanks: the left margin, the right margin, then two more numbers kept as written",
     "MARGINS = 1 72 1 72", nullptr,
     "The margins (default 1 100 1 77): the left and the right margin are the columns, from 1, between which the "
     "text stands, so the left one is not past the right one."},
    {"SAVE_OPTIONS", Where::kSection, "save options (below), each written with a /", "SAVE_OPTIONS = /CRLF /NOTABS",
     nullptr, "The options of the save command; each line replaces the earlier ones. A word that is no option is "
     "skipped."},
    {"MENU", Where::kSection, "a label, optionally a comma and a command; or _RESET", "MENU = Help,HELP TEXT",
     nullptr, "Adds a menu to the section's menu bar; _RESET removes the inherited menus. Quote a label that holds "
     "a comma."},
    {"MENUITEM", Where::kSection, "a label, a comma and a command", "MENUITEM = Open,OPENFILE", "MENU = File",
     "Adds an item to the last menu."},

    // --- Keyword lists ----------------------------------------------------
    {"HIGHLIGHT_KEYWORD", Where::kSection, "keywords separated by commas; or _RESET",
     "HIGHLIGHT_KEYWORD = if, else, while", nullptr,
     "Keywords highlighted in the section's files; consecutive lines build one list; letter case as written."},
    {"ALT_HIGHLIGHT_KW", Where::kSection, "as HIGHLIGHT_KEYWORD", "ALT_HIGHLIGHT_KW = #include, #define", nullptr,
     "The second list of highlighted keywords."},
    {"INDENT_KEYWORDS", Where::kSection, "keywords separated by commas; or _RESET", "INDENT_KEYWORDS = begin, repeat",
     nullptr, "Keywords after which the next line is indented."},
    {"UNDENT_KEYWORDS", Where::kSection, "as INDENT_KEYWORDS", "UNDENT_KEYWORDS = end, until", nullptr,
     "Keywords that undent their line."},
    {"INPUT_KEYWORDS", Where::kSection, "keywords separated by commas; or _RESET", "INPUT_KEYWORDS = if, while",
     nullptr, "Keywords that run a macro when typed (see INPUT_MACRO)."},
    {"INPUT_MACRO", Where::kSection, "a macro name", "INPUT_MACRO = expand_paren", "INPUT_KEYWORDS = if, while",
     "The macro of the INPUT_KEYWORDS line before it; letter case as written."},
    {"STYLEWORD", Where::kSection, "a quoted word, then style flags (below); or _RESET",
     "STYLEWORD = '{' INDENTNEXT PUSH", nullptr,
     "A word of the re-indentation style and what it does. The word must be quoted; flags may be separated by "
     "blanks, commas or |."},
    {"KEYWORD_TRANS", Where::kSection, "a keyword translation (below)", "KEYWORD_TRANS = UPPER", nullptr,
     "How keywords are translated when typed."},
    {"HIGHLIGHT_TAGS", Where::kSection, "tag characters separated by commas; A-Z stands for every letter",
     "HIGHLIGHT_TAGS = A-Z,<", nullptr, "The characters that start highlight tags."},

    // --- Expansions -------------------------------------------------------
    {"EXPAND_KEYWORD", Where::kSection, "keywords separated by commas, with the field markers \\1, \\2, \\3; or "
     "_RESET", "EXPAND_KEYWORD = if, iff", nullptr,
     "Keywords expanded by the EXPAND_REPLACE or EXPAND_MACRO lines that follow."},
    {"EXPAND_REPLACE", Where::kSection, "a line of text; {\\c} marks the cursor", "EXPAND_REPLACE = if (\\c) {",
     "EXPAND_KEYWORD = if", "Adds a line to the expansion of the keywords before it; letter case as written. "
     "Blanks after the {=} are dropped: quote the line to keep its indentation ({EXPAND_REPLACE = '    \\c'})."},
    {"EXPAND_MACRO", Where::kSection, "a macro name", "EXPAND_MACRO = expand_include", "EXPAND_KEYWORD = inc\\1",
     "The expansion of the keywords before it runs this macro."},

    // --- Identification ---------------------------------------------------
    {"FUNCTION_ID", Where::kSection,
     "a quoted pattern, function flags (below), a comma, then WORDNUM=, COLUMN=, MAXLINES=, STARTLINE=, "
     "NAME_OFFSET=, NAME_LENGTH=; or _RESET",
     "FUNCTION_ID = '(' ANY END_OF_WORD, WORDNUM=1 MAXLINES=3", nullptr,
     "A rule by which the editor finds the lines that define functions."},
    {"OPENFILE_ID", Where::kSection,
     "a quoted pattern with \\F for the file name, then WORDNUM=n or LAST, PATH='...' or PATHSEARCH='...', "
     "DEFAULT_EXT=, NO_BLANKS",
     "OPENFILE_ID = '#include <\\F>' WORDNUM=2 PATHSEARCH='INCLUDE'", nullptr,
     "A rule by which the editor finds a file name in a line and opens that file."},

    // --- Comments ---------------------------------------------------------
    {"COMMENT_FORMATTING", Where::kSection, "comment flags (below)", "COMMENT_FORMATTING = RIGHT UPPERCASE",
     nullptr, "How comments are formatted; LEFT and RIGHT exclude each other."},
    {"COMMENT_COLUMN", Where::kSection, "one or two numbers", "COMMENT_COLUMN = 41, 2", nullptr,
     "The comment column and the second number (defaults 40 and 8)."},
    {"COMMENT_ESCAPE", Where::kSection, "one character, quoted when it is special", "COMMENT_ESCAPE = ';'",
     nullptr, "The comment escape character."},
    {"CONDITIONALS", Where::kSection, "at least three strings separated by commas",
     "CONDITIONALS = #if,#else,#endif", nullptr, "The conditional compilation words; letter case as written."},
    {"FIELDTEMPLATE", Where::kSection, "columns, each followed by U (unprotected) or P (protected)",
     "FIELDTEMPLATE = 1 U 10 U 17 U 41 P", nullptr, "The input fields of the section's files."},

    // --- Retired ----------------------------------------------------------
    {"C_COLUMN", Where::kRetired, "none", "C_COLUMN = 1", nullptr,
     "No longer supported: use FUNCTION_ID. The line only prints a message."},
    {"C_LINES", Where::kRetired, "none", "C_LINES = 1", nullptr,
     "No longer supported: use FUNCTION_ID. The line only prints a message."},
    {nullptr, Where::kAnywhere, nullptr, nullptr, nullptr, nullptr},
};
