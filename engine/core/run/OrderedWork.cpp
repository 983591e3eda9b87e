/*
 * Settles the thread count; hardware_concurrency may give 0, hence the floor.
 */
#include "run/OrderedWork.h"

namespace sweepwell {

std::size_t WorkerCount(std::size_t asked) {
    if (asked != 0) {
        return asked;
    }
    return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

}  // namespace sweepwell
