#include "SearchTextBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Text.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace sweepwell::classic {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

// A growing block of bytes. Grown by realloc, which moves a large block's pages instead of copying
// them; on Linux it asks for huge pages, since the block is written once and faulting it in
// 4 KB pages costs about as much as lowering the text that fills it.
class SearchTextBuilder::Buffer {
public:
    void Append(std::string_view bytes) {
        if (bytes.empty()) {
            return;  // nothing to copy, and no block yet perhaps
        }
        if (bytes.size() > capacity_ - size_) {
            Grow(size_ + bytes.size());
        }
        std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    [[nodiscard]] std::string_view View() const { return {data_.get(), size_}; }

private:
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };
    static constexpr std::size_t kFirstCapacity = std::size_t{1} << 16;

    void Grow(std::size_t needed) {
        const std::size_t capacity = std::max({needed, capacity_ * 2, kFirstCapacity});
        void* grown = std::realloc(data_.get(), capacity);
        if (grown == nullptr) {
            throw std::bad_alloc();
        }
        static_cast<void>(data_.release());
        data_.reset(static_cast<char*>(grown));
        capacity_ = capacity;
#ifdef __linux__
        // The whole pages around the block, so its mapping stays one piece that realloc can move.
        constexpr std::uintptr_t kPage = 4096;
        const auto begin = reinterpret_cast<std::uintptr_t>(grown) & ~(kPage - 1);
        const auto end =
            (reinterpret_cast<std::uintptr_t>(grown) + capacity + kPage - 1) & ~(kPage - 1);
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint only
#endif
    }

    std::unique_ptr<char, Free> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

SearchTextBuilder::SearchTextBuilder() : combined_(std::make_unique<Buffer>()) {}

SearchTextBuilder::~SearchTextBuilder() = default;

void SearchTextBuilder::Add(std::string_view text) {
    if (added_++ > 0) {
        combined_->Append(kLineEnd);
    }
    lowered_.clear();
    AppendLower(lowered_, text);
    combined_->Append(lowered_);
}

std::string_view SearchTextBuilder::Text() const {
    return combined_->View();
}

std::string CombineSearchText(std::span<const std::string> texts) {
    SearchTextBuilder combined;
    for (const std::string& text : texts) {
        combined.Add(text);
    }
    return std::string(combined.Text());
}

}  // namespace sweepwell::classic
