// The least any analysis of a project must do: find its files, read them and lower-case their
// texts, with the engine's own functions. The analysis is measured against this.
//
//   floor <project folder>

#include <iostream>
#include <vector>

#include "FileSystem.h"
#include "ProjectFiles.h"
#include "Text.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: floor <project folder>\n";
        return 2;
    }
    const auto fs = sweepwell::MakeDiskFileSystem();
    std::vector<sweepwell::CodeFile> files;
    sweepwell::FindCodeFiles(*fs, argv[1], files);
    std::size_t bytes = 0;
    for (const sweepwell::CodeFile& file : files) {
        bytes += sweepwell::ToLower(sweepwell::ReadFileContent(*fs, file)).size();
    }
    std::cout << files.size() << " files, " << bytes << " bytes\n";
    return 0;
}
