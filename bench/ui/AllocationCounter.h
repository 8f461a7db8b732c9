#pragma once
// Counts every operator new of the process, so a benchmark can show that a steady frame allocates
// nothing.

namespace sq {

long allocationCount();

} // namespace sq
