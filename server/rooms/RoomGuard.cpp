/*
 * Limits what one address can cost the room server: guesses at room ids, bytes of large messages,
 * and rooms with their modules. MayLookUp and MayCreate only answer, while Missed, Created and
 * Deleted record what happened, so callers must pair them. TakeLargeMessage checks and charges in
 * one step. Tick drops entries that no longer affect an answer. The free functions at the end
 * recognise a room creation from its first characters and draw random room ids and tokens.
 */
#include "server/rooms/RoomGuard.h"

#include "platform/Log.h"
#include "server/rooms/RoomMessages.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <sys/random.h>

namespace server::rooms {

namespace {

bool IsRoomIdForm(std::string_view id, int digits) {
    return static_cast<int>(id.size()) == digits &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::uint64_t RandomWord() {
    std::uint64_t value = 0;
    auto* out = reinterpret_cast<unsigned char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        // The call may deliver fewer bytes than asked or be interrupted by a signal; the loop then
        // asks for the rest.
        const ssize_t n = getrandom(out + got, sizeof value - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            platform::LogError("Rooms: the kernel's random source failed, room ids come from the C++ one");
            static thread_local std::random_device fallback;
            return (static_cast<std::uint64_t>(fallback()) << 32) ^ fallback();
        }
    }
    return value;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
        ++at;
    }
    return at;
}

// Skips blanks, then moves the position past the token if it comes next. The position never
// exceeds the text's length, so substr cannot throw.
bool Take(std::string_view text, std::size_t& at, std::string_view token) {
    at = SkipBlanks(text, at);
    if (text.substr(at, token.size()) != token) {
        return false;
    }
    at += token.size();
    return true;
}

} // namespace

bool RoomGuard::MayLookUp(const std::string& address, TimePoint now) const {
    const auto found = misses_.find(address);
    return found == misses_.end() || !found->second.refused || now >= found->second.refusedUntil;
}

// Counts misses in a window that starts with the first one and refuses the address once the limit
// is reached. Ids of the wrong form are not counted, since they could not name a room.
void RoomGuard::Missed(const std::string& address, std::string_view roomId, TimePoint now) {
    if (!IsRoomIdForm(roomId, limits_.roomIdDigits)) {
        return;
    }
    Misses& misses = misses_[address];
    // A refusal that has run out leaves no trace: counting starts again from zero.
    if (misses.refused && now >= misses.refusedUntil) {
        misses = Misses{};
    }
    if (misses.count == 0 || now - misses.windowStart >= limits_.missWindow) {
        misses.count = 0;
        misses.windowStart = now;
    }
    // Misses during a refusal do not extend it, and the warning is logged once per refusal.
    if (++misses.count >= limits_.missesBeforeRefusal && !misses.refused) {
        misses.refused = true;
        misses.refusedUntil = now + limits_.refusalTime;
        platform::LogWarning("Rooms: address refused for naming unknown rooms [" + address + "]");
    }
}

// A token bucket per address, full at first and refilled by elapsed time up to the burst. With a
// burst of 100 and 10 per second, a bucket at 20 holds 50 after 3 seconds. A refused message takes
// nothing out, and one larger than the burst is refused even by a full bucket.
bool RoomGuard::TakeLargeMessage(const std::string& address, std::size_t bytes, TimePoint now) {
    auto [it, added] = largeBytes_.try_emplace(address);
    Bucket& bucket = it->second;
    if (added) {
        bucket.bytes = limits_.largeBytesBurst;
    } else {
        // A time earlier than the last refill counts as no time passed, so it cannot drain the
        // bucket.
        const double seconds = std::max(0.0, std::chrono::duration<double>(now - bucket.refilled).count());
        bucket.bytes = std::min(limits_.largeBytesBurst, bucket.bytes + seconds * limits_.largeBytesPerSecond);
    }
    bucket.refilled = now;
    if (bucket.bytes < static_cast<double>(bytes)) {
        return false;
    }
    bucket.bytes -= static_cast<double>(bytes);
    return true;
}

// Reserves nothing: a room counts only once Created is called, so that must happen before the next
// check.
RoomGuard::Refusal RoomGuard::MayCreate(const std::string& address, std::size_t moduleBytes) const {
    if (moduleBytes > limits_.maxModuleBytes) {
        return Refusal::ModuleTooLarge;
    }
    if (totalBytes_ + moduleBytes > limits_.maxTotalModuleBytes) {
        return Refusal::ServerFull;
    }
    const auto found = roomsByAddress_.find(address);
    if (found != roomsByAddress_.end() && found->second >= limits_.maxRoomsPerAddress) {
        return Refusal::RoomsOfAddress;
    }
    return Refusal::None;
}

void RoomGuard::Created(const std::string& address, std::size_t moduleBytes) {
    ++roomsByAddress_[address];
    totalBytes_ += moduleBytes;
}

// Needs the address and size given to Created, or the totals drift. The subtraction stops at zero
// because an unsigned total would wrap to a huge one.
void RoomGuard::Deleted(const std::string& address, std::size_t moduleBytes) {
    totalBytes_ -= std::min(totalBytes_, moduleBytes);
    const auto found = roomsByAddress_.find(address);
    if (found != roomsByAddress_.end() && --found->second == 0) {
        roomsByAddress_.erase(found);
    }
}

void RoomGuard::Tick(TimePoint now) {
    for (auto it = misses_.begin(); it != misses_.end();) {
        const Misses& m = it->second;
        // The same conditions under which Missed would start afresh, so erasing the entry changes
        // no later decision.
        const bool over = m.refused ? now >= m.refusedUntil : now - m.windowStart >= limits_.missWindow;
        it = over ? misses_.erase(it) : std::next(it);
    }
    // A bucket that has refilled is the same as none.
    for (auto it = largeBytes_.begin(); it != largeBytes_.end();) {
        const double seconds = std::chrono::duration<double>(now - it->second.refilled).count();
        const bool full = it->second.bytes + seconds * limits_.largeBytesPerSecond >= limits_.largeBytesBurst;
        it = full ? largeBytes_.erase(it) : std::next(it);
    }
}

// Looks only at the beginning, without parsing the whole text, so the type must be the first key.
// Blanks between the tokens are accepted.
bool IsCreateRoomText(std::string_view text) {
    std::size_t at = 0;
    return Take(text, at, "{") && Take(text, at, "\"type\"") && Take(text, at, ":") &&
           Take(text, at, std::string("\"") + CREATE_ROOM + "\"");
}

std::string RandomRoomId(int digits) {
    std::uint64_t low = 1;
    for (int i = 1; i < digits; ++i) {
        low *= 10;
    }
    // For 4 digits low is 1000 and span 9000, giving 1000 to 9999. Up to 19 digits fit in 64 bits.
    const std::uint64_t span = low * 9; // first digit 1 to 9
    // Rejection keeps every id equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span, so each remainder has equally many words below it; words
    // from the limit up are drawn again.
    std::uint64_t word = RandomWord();
    while (word >= limit) {
        word = RandomWord();
    }
    return std::to_string(low + word % span);
}

std::string RandomToken() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string token;
    // Two 64-bit words give 32 hex digits, lowest nibble first: a word ending in 2f starts with
    // "f2".
    for (int word = 0; word < 2; ++word) {
        std::uint64_t value = RandomWord();
        for (int nibble = 0; nibble < 16; ++nibble, value >>= 4) {
            token.push_back(HEX[value & 0xF]);
        }
    }
    return token;
}

} // namespace server::rooms
