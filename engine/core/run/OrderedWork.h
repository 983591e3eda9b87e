#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace sweepwell {

// How many worker threads to use when asked for `asked` (0: one per core the system reports).
[[nodiscard]] std::size_t WorkerCount(std::size_t asked);

// Items 0, 1, ... count - 1 done by worker threads, their results taken in item order by one
// thread: the one that reports, while the workers never touch anything but their own item. The
// workers run at most `ahead` items beyond the last one taken, so results wait in memory only for
// their turn. Destroying the object stops the workers after their current item and joins them.
template <typename Result>
class OrderedWork {
public:
    using Work = std::function<Result(std::size_t)>;

    // work is called on the workers, for several items at once.
    OrderedWork(std::size_t count, std::size_t workers, std::size_t ahead, Work work)
        : count_(count), slots_(ahead == 0 ? 1 : ahead), work_(std::move(work)) {
        const std::size_t threads = std::min(workers == 0 ? 1 : workers, count);
        threads_.reserve(threads);
        for (std::size_t k = 0; k < threads; ++k) {
            threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
        }
    }
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;
    ~OrderedWork() {
        for (std::jthread& thread : threads_) {
            thread.request_stop();  // all first, so that none waits for another's join
        }
    }

    // The result of the next item, once it is done; rethrows what its work threw.
    Result Take() {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[taken_ % slots_.size()];
        if (!slot.Done) {
            taking_ = true;
            done_.wait(lock, [&] { return slot.Done; });
            taking_ = false;
        }
        slot.Done = false;
        ++taken_;
        std::optional<Result> value = std::move(slot.Value);
        const std::exception_ptr error = std::exchange(slot.Error, nullptr);
        slot.Value.reset();
        // Waiting workers are woken once half the items they may run ahead are free again, not
        // for every item taken: a wake-up costs more than the small wait for it.
        const std::size_t running = next_ - taken_;
        const bool waiting = waitingWorkers_ > 0 && running <= slots_.size() - Refill();
        lock.unlock();
        if (waiting) {
            room_.notify_all();
        }
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }

private:
    [[nodiscard]] std::size_t Refill() const { return std::max<std::size_t>(1, slots_.size() / 2); }

    struct Slot {
        std::optional<Result> Value;
        std::exception_ptr Error;
        bool Done = false;
    };

    void Run(const std::stop_token& stop) {
        for (;;) {
            std::size_t item = 0;
            {
                std::unique_lock lock(mutex_);
                ++waitingWorkers_;
                room_.wait(lock, stop,
                           [&] { return next_ == count_ || next_ < taken_ + slots_.size(); });
                --waitingWorkers_;
                if (stop.stop_requested() || next_ == count_) {
                    return;
                }
                item = next_++;
            }
            std::optional<Result> value;
            std::exception_ptr error;
            try {
                value.emplace(work_(item));
            } catch (...) {
                error = std::current_exception();
            }
            bool wanted = false;
            {
                const std::lock_guard lock(mutex_);
                Slot& slot = slots_[item % slots_.size()];
                if (value) {
                    slot.Value.emplace(std::move(*value));
                }
                slot.Error = error;
                slot.Done = true;
                wanted = taking_ && item == taken_;
            }
            if (wanted) {
                done_.notify_one();
            }
        }
    }

    const std::size_t count_;
    std::mutex mutex_;
    std::condition_variable done_;      // a slot was filled
    std::condition_variable_any room_;  // an item was taken, or the work stops
    std::vector<Slot> slots_;           // item k waits in slot k % size
    std::size_t next_ = 0;              // the next item to start
    std::size_t taken_ = 0;             // items taken so far
    // Who waits, so that nobody is woken for nothing: the taker, for item taken_, and workers.
    bool taking_ = false;
    std::size_t waitingWorkers_ = 0;
    Work work_;
    std::vector<std::jthread> threads_;  // last: joined before anything they use goes
};

}  // namespace sweepwell
