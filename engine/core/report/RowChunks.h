#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "report/ResultRow.h"

namespace sweepwell {

// Rows in the order they came, in chunks of a fixed number: the chunks grow without copying
// what they hold or keeping room for as many again, which matters for a row's size (hundreds of
// bytes before its texts) when a large project lists hundreds of thousands. A deque would give
// each row an allocation of its own.
class RowChunks {
public:
    [[nodiscard]] std::size_t Size() const { return size_; }

    // Adds the row; gives its number.
    std::size_t Append(ResultRow row) {
        if (size_ % kChunkRows == 0) {
            chunks_.emplace_back().reserve(kChunkRows);
        }
        chunks_.back().push_back(std::move(row));
        return size_++;
    }

    [[nodiscard]] ResultRow& operator[](std::size_t row) {
        return chunks_[row / kChunkRows][row % kChunkRows];
    }

    // Moves every row onto the end of rows, each chunk let go as soon as it is moved; this
    // holds no row afterwards.
    void MoveInto(std::vector<ResultRow>& rows) {
        rows.reserve(rows.size() + size_);
        for (std::vector<ResultRow>& chunk : chunks_) {
            for (ResultRow& row : chunk) {
                rows.push_back(std::move(row));
            }
            std::vector<ResultRow>().swap(chunk);
        }
        Clear();
    }

    // Lets every row go, and the room they took.
    void Clear() {
        std::vector<std::vector<ResultRow>>().swap(chunks_);
        size_ = 0;
    }

private:
    static constexpr std::size_t kChunkRows = 1024;
    std::vector<std::vector<ResultRow>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace sweepwell
