/*
 * Gives seconds from a replaceable source, or from the steady clock while none is set; only the
 * difference between two readings has meaning.
 */
#include "play/RoomClock.h"

#include <chrono>
#include <utility>

namespace roomclock {

namespace {
std::function<double()>& Source() {
    static std::function<double()> source;
    return source;
}
} // namespace

double Now() {
    if (Source())
        return Source()();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SetSource(std::function<double()> source) {
    Source() = std::move(source);
}

} // namespace roomclock
