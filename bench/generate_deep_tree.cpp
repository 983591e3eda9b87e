// Writes a chain of folders DEPTH levels deep below an output folder, each named NAME, with a
// small class file holding one unused private method at every level: the deepest trees a walk
// must take. The chain is made through descriptors, so it may go past the system's path limit.
//
//   generate_deep_tree <output folder> <depth> [name, default "d"]

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool WriteClass(int folder, int level) {
    const std::string name = "Level" + std::to_string(level);
    const std::string text = "#tag Class\nProtected Class " + name +
                             "\n\t#tag Method, Flags = &h21\n\t\tPrivate Sub Tidy()\n\t\tEnd "
                             "Sub\n\t#tag EndMethod\n\nEnd Class\n#tag EndClass\n";
    const std::string file = name + ".xojo_code";
    const int fd = openat(folder, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: generate_deep_tree <output folder> <depth> [name]\n", stderr);
        return 2;
    }
    const int depth = std::atoi(argv[2]);
    const char* name = argc > 3 ? argv[3] : "d";
    mkdir(argv[1], 0755);
    int folder = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t pathBytes = std::strlen(argv[1]);
    for (int level = 0; level < depth && folder >= 0; ++level) {
        if (!WriteClass(folder, level) || (mkdirat(folder, name, 0755) != 0 && errno != EEXIST)) {
            std::perror(argv[1]);
            return 1;
        }
        const int next = openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(folder);
        folder = next;
        pathBytes += 1 + std::strlen(name);
    }
    if (folder < 0) {
        std::perror(argv[1]);
        return 1;
    }
    close(folder);
    std::printf("%d levels, %d files, deepest folder path %zu bytes\n", depth, depth, pathBytes);
    return 0;
}
