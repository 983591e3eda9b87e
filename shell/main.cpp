/*
 * Tunes the allocator before App exists, then returns App's exit status.
 */
#include "App.h"
#include "run/MemoryTuning.h"

int main(int argc, char* argv[]) {
    sweepwell::TuneAllocatorForRuns();
    sweepwell::shell::App app(argc, argv);
    return app.Run();
}
