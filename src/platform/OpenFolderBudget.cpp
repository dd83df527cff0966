#include "platform/OpenFolderBudget.h"

#include <algorithm>
#include <sys/resource.h>

namespace {

// The fewest a walk needs: its location, the folder walked and one to reopen from.
constexpr std::size_t MIN_BUDGET = 4;
constexpr std::size_t MAX_BUDGET = 1024;

} // namespace

std::size_t OpenFolderBudget() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return MAX_BUDGET;
    }
    return std::clamp(static_cast<std::size_t>(limit.rlim_cur / 2), MIN_BUDGET, MAX_BUDGET);
}
