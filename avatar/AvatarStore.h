#pragma once
// Keeps each player's confirmed avatar in the preference store ("Avatar_" + player: the seven layer indexes as decimal
// text separated by commas, in the composer's order), so that it is still there after the game restarts.

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct AvatarStore {
    using Indexes = std::array<int, 7>; // upper body, hair, back hair, expression, glasses, trousers, shoes

    static std::string Key(std::string_view player) { return "Avatar_" + std::string(player); }
    static void Save(std::string_view player, const Indexes& indexes);
    // The stored avatar; nullopt when none was confirmed or the stored text is damaged (with an error line).
    static std::optional<Indexes> Load(std::string_view player);
    // The current player's stored avatar into the shared module state, where the composer and the room join read it;
    // false (the state unchanged) when there is none.
    static bool LoadIntoSharedState();
};
