/*
 * Asks POSIX isatty about standard error; any answer but 1 means no terminal.
 */
#include <unistd.h>

#include "terminal.h"

namespace cli {

bool errorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace cli
