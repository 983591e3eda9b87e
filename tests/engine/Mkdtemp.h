#pragma once

#include <stdlib.h>

#ifdef _WIN32
#include <direct.h>
#include <io.h>

// Windows has no mkdtemp: the same, from the name _mktemp makes unique.
inline char* mkdtemp(char* pattern) {
    return _mktemp(pattern) != nullptr && _mkdir(pattern) == 0 ? pattern : nullptr;
}
#endif
