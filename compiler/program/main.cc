// kprofile: compiles editor profiles (kprofile.def by default) into K.PRO.
#include "program.h"

int main(int argc, char** argv) { return ProgramMain(argc, argv, nullptr); }
