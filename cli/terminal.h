#pragma once

namespace cli {

// Whether standard error goes to a terminal, where a progress line can redraw itself.
// Each platform's answer in terminal_<platform>.cpp.
[[nodiscard]] bool errorStreamIsTerminal();

}  // namespace cli
