// The program's entry: the toolkit starts on X11 and takes its own options (--display and the
// like); the application then hands a file to a copy already running, or runs.
#include "shell/windows/wx_app.h"

int main(int argc, char** argv) { return qv::RunApplication(argc, argv); }
