// Writes the nested-expression projects into a folder as fuzz seeds, one input per construct:
// the project's files joined at NUL bytes, as the targets that take a project split them.
//
//   WriteNestedSeeds <folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "NestedExpressions.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: WriteNestedSeeds <folder>\n", stderr);
        return 2;
    }
    // Deeper than the stack held before the reader bounded it under the sanitizers, and within
    // the fuzzers' 64 KiB inputs for every construct.
    constexpr int kDepth = 4'000;
    int count = 0;
    for (const auto& nested : sweepwell::testing::NestedExpressions()) {
        std::ofstream seed(std::string(argv[1]) + "/nested-" + std::to_string(++count),
                           std::ios::binary);
        std::string joined;
        for (const auto& [name, text] : sweepwell::testing::NestedProject(nested, kDepth)) {
            joined += (joined.empty() ? "" : std::string(1, '\0')) + text;
        }
        if (!(seed << joined)) {
            std::perror(argv[1]);
            return 1;
        }
    }
    return 0;
}
