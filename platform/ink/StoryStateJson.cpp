#include "platform/ink/StoryState.h"

namespace platform::ink {

std::string StoryState::ToJson() const {
    return "{}";
}

std::optional<std::string> StoryState::LoadJson(std::string_view) {
    return std::string("not yet");
}

} // namespace platform::ink
