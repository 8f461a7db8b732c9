#pragma once
// Counts every operator new of the process (the benchmark replaces the global one), so that a
// benchmark can show that a per-frame call does not allocate.
namespace sq {

long allocationCount();

} // namespace sq
