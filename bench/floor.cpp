// The least any analysis of a project must do, done as cheaply as the system allows: walk the
// tree by the directory entries' own types, read every project file with open/fstat/read into
// one reused buffer and lower-case its ASCII letters in place, 16 bytes a step with SSE2. The
// lowered bytes are folded into a checksum (their sum), so nothing can be skipped. Every analysis
// is measured against this.
//
//   floor <project folder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Lowers ASCII letters in place and gives the sum of the lowered bytes; the scalar loop only
// serves the tail of a buffer and machines without SSE2.
std::uint64_t LowerAndSumScalar(unsigned char* bytes, std::size_t size) {
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const unsigned char c = bytes[k];
        bytes[k] = static_cast<unsigned char>(c - 'A') < 26
                       ? static_cast<unsigned char>(c + ('a' - 'A'))
                       : c;
        sum += bytes[k];
    }
    return sum;
}

// A plain byte loop with a running 64-bit sum is not vectorised by the compiler (it reloads the
// buffer and branches per byte), which made the floor twice as slow as reading needs: hence SSE2,
// with the sum taken by psadbw (eight bytes into one 64-bit lane) so it costs one instruction.
std::uint64_t LowerAndSum(unsigned char* bytes, std::size_t size) {
#if defined(__SSE2__)
    const __m128i shift = _mm_set1_epi8(static_cast<char>(0x80 - 'A'));  // 'A'..'Z' to -128..-103
    const __m128i belowZ = _mm_set1_epi8(static_cast<char>(-128 + 26));
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    std::size_t k = 0;
    for (; k + 16 <= size; k += 16) {
        auto* at = reinterpret_cast<__m128i*>(bytes + k);
        const __m128i v = _mm_loadu_si128(at);
        const __m128i upper = _mm_cmplt_epi8(_mm_add_epi8(v, shift), belowZ);
        const __m128i lowered = _mm_add_epi8(v, _mm_and_si128(upper, caseBit));
        _mm_storeu_si128(at, lowered);
        sums = _mm_add_epi64(sums, _mm_sad_epu8(lowered, zero));
    }
    std::uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sums);
    return lanes[0] + lanes[1] + LowerAndSumScalar(bytes + k, size - k);
#else
    return LowerAndSumScalar(bytes, size);
#endif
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
        totals.Checksum += LowerAndSum(reinterpret_cast<unsigned char*>(buffer.data()), got);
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
