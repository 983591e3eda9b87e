#pragma once

namespace sweepwell {

// Sets the C library's allocator up for analysis runs, once at the start of a program that
// runs them; where the library offers no such settings it does nothing.
void TuneAllocatorForRuns();

}  // namespace sweepwell
