#pragma once
// The error that unwinds one evaluation step of the story; the story's public entry points catch it and report it.

#include <string>

namespace platform::ink {

struct StoryError {
    std::string message;
};

} // namespace platform::ink
