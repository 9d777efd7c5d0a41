/*
 * Turns the seven avatar indexes into one comma-separated preference string and back. Save and
 * Load agree on the key through Key, and on the order by array position. LoadIntoSharedState looks
 * up the current player, reads through Load and copies the result to ModCodeHolder only after the
 * whole text has parsed, so a damaged entry cannot leave half an avatar there.
 */
#include "avatar/AvatarStore.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModCodeHolder.h"

#include <charconv>

void AvatarStore::Save(std::string_view player, const Indexes& indexes) {
    std::string text;
    for (std::size_t i = 0; i < indexes.size(); ++i)
        text += (i == 0 ? "" : ",") + std::to_string(indexes[i]);
    platform::Prefs().SetString(Key(player), text);
}

std::optional<AvatarStore::Indexes> AvatarStore::Load(std::string_view player) {
    const std::string key = Key(player);
    if (!platform::Prefs().HasKey(key))
        return std::nullopt;
    const std::string text = platform::Prefs().GetString(key, "");
    Indexes indexes{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (i > 0) {
            // Every number after the first needs a comma before it. With "4,0,2" the text is used
            // up at i = 3, so the null pointer marks the failure and the parse below is skipped.
            if (at == end || *at != ',')
                at = nullptr;
            else
                ++at;
        }
        std::from_chars_result parsed{};
        if (at != nullptr)
            parsed = std::from_chars(at, end, indexes[i]);
        // from_chars takes no leading space or plus sign and reports a number too large for int,
        // so such text is refused here too.
        if (at == nullptr || parsed.ec != std::errc()) {
            platform::LogError("Avatar: the stored avatar could not be read [" + key + "]");
            return std::nullopt;
        }
        at = parsed.ptr;
    }
    // Seven numbers must use up the whole text: "1,2,3,4,5,6,7,8" stops before ",8" and is
    // refused.
    if (at != end) {
        platform::LogError("Avatar: the stored avatar could not be read [" + key + "]");
        return std::nullopt;
    }
    return indexes;
}

bool AvatarStore::LoadIntoSharedState() {
    const std::string player = PreferenceKeys::CurrentPlayer();
    if (player == PreferenceKeys::INVALID_USER)
        return false;
    std::optional<Indexes> stored = Load(player);
    if (!stored)
        return false;
    // Out-of-range indexes are brought back by the composer's first load, as for any stored index.
    ModCodeHolder::currentUpperBodyIndex = (*stored)[0];
    ModCodeHolder::currentHairIndex = (*stored)[1];
    ModCodeHolder::currentBackHairIndex = (*stored)[2];
    ModCodeHolder::currentExpressionIndex = (*stored)[3];
    ModCodeHolder::currentGlassesIndex = (*stored)[4];
    ModCodeHolder::currentTrousersIndex = (*stored)[5];
    ModCodeHolder::currentShoesIndex = (*stored)[6];
    return true;
}
