#pragma once
// Guards of the room rules against strangers and floods, per sender address: the scan limit on unknown room ids
// and the room budgets (rooms per address, module bytes per room and of all rooms). Driven by RoomRules on its
// one thread; Tick() forgets what no longer matters.

#include "server/rooms/RoomRules.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server::rooms {

class RoomGuard {
public:
    enum class Refusal { None, RoomsOfAddress, ModuleTooLarge, ServerFull };

    explicit RoomGuard(const RoomLimits& limits) : limits_(limits) {}

    // False while the address is refused for naming too many unknown rooms.
    bool MayLookUp(const std::string& address, TimePoint now) const;
    // An unknown room id was named. Only ids of the server's own form count: a text that can never be a room id
    // finds nothing. At the limit the address is refused for a while, with one warning line per scan.
    void Missed(const std::string& address, std::string_view roomId, TimePoint now);

    // Large messages cost a parse that small ones do not: their bytes are budgeted per address. False: refuse it.
    bool TakeLargeMessage(const std::string& address, std::size_t bytes, TimePoint now);

    Refusal MayCreate(const std::string& address, std::size_t moduleBytes) const;
    void Created(const std::string& address, std::size_t moduleBytes);
    void Deleted(const std::string& address, std::size_t moduleBytes);

    void Tick(TimePoint now);

    std::size_t TotalModuleBytes() const { return totalBytes_; }

private:
    struct Misses {
        int count = 0;
        TimePoint windowStart{};
        TimePoint refusedUntil{};
        bool refused = false;
    };

    struct Bucket {
        double bytes = 0;
        TimePoint refilled{};
    };

    const RoomLimits& limits_;
    std::unordered_map<std::string, Misses> misses_;
    std::unordered_map<std::string, Bucket> largeBytes_;
    std::unordered_map<std::string, std::size_t> roomsByAddress_;
    std::size_t totalBytes_ = 0;
};

// Whether a message text starts as a "createRoom" does ({"type":"createRoom", blanks allowed): the one message that
// may be large, checked before anything is parsed.
bool IsCreateRoomText(std::string_view text);

// A room id of `digits` decimal digits, never starting with 0, from the kernel's cryptographic random source.
std::string RandomRoomId(int digits);

// 32 hexadecimal digits from the same source: the tokens that let a host or a player come back.
std::string RandomToken();

} // namespace server::rooms
