// The least any analysis of a project must do, done as cheaply as the system allows: walk the
// tree by the directory entries' own types, read every project file with open/fstat/read into
// one reused buffer and lower-case its ASCII letters in place. The bytes are folded into a
// checksum, so nothing can be skipped. Every analysis is measured against this.
//
//   floor <project folder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Totals {
    std::size_t Files = 0;
    std::size_t Bytes = 0;
    std::uint64_t Checksum = 0;
};

bool EndsWithNoCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) {
        return false;
    }
    name.remove_prefix(name.size() - suffix.size());
    for (std::size_t k = 0; k < suffix.size(); ++k) {
        const char c = name[k];
        if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != suffix[k]) {
            return false;
        }
    }
    return true;
}

bool IsProjectFile(std::string_view name) {
    return EndsWithNoCase(name, ".xojo_code") || EndsWithNoCase(name, ".xojo_window");
}

void ReadFile(int folder, const char* name, std::vector<char>& buffer, Totals& totals) {
    const int fd = openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const auto size = static_cast<std::size_t>(status.st_size);
        if (buffer.size() < size) {
            buffer.resize(size);
        }
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = read(fd, buffer.data() + got, size - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        // A plain sum, which the compiler vectorises along with the lowering: the floor must not
        // be slowed by its own checksum.
        std::uint64_t sum = 0;
        for (std::size_t k = 0; k < got; ++k) {
            char& c = buffer[k];
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
            sum += static_cast<unsigned char>(c);
        }
        totals.Checksum += sum;
        totals.Bytes += got;
        ++totals.Files;
    }
    close(fd);
}

void Walk(int folder, std::vector<char>& buffer, Totals& totals) {
    DIR* dir = fdopendir(folder);
    if (dir == nullptr) {
        close(folder);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        if (entry->d_type == DT_DIR) {
            const int child = openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (child >= 0) {
                Walk(child, buffer, totals);
            }
        } else if (entry->d_type == DT_REG && IsProjectFile(name)) {
            ReadFile(dirfd(dir), entry->d_name, buffer, totals);
        }
    }
    closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: floor <project folder>\n", stderr);
        return 2;
    }
    const int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<char> buffer;
    Totals totals;
    Walk(root, buffer, totals);
    std::printf("%zu files, %zu bytes, checksum %016llx\n", totals.Files, totals.Bytes,
                static_cast<unsigned long long>(totals.Checksum));
    return 0;
}
