#pragma once
// Plain log lines: to standard error and to the trace as `log` events.
// Never to standard output, which belongs to the driver.
#include <string_view>

namespace sq {

void logLine(std::string_view text);
// To standard error only: what tells one machine from another (the GL driver's name), kept out of
// the trace so that a window run's trace matches its headless replay's.
void logUntraced(std::string_view text);

// Tests silence standard error with this; the trace still gets every line.
void setLogToStderr(bool on);

} // namespace sq
