#pragma once
// The ink runtime behind the engine's story-runtime interface: platform::CreateStory makes a platform::ink::Story
// once this is installed as the story factory. The story's errors and warnings go to the log as they happen.

#include "platform/StoryRuntime.h"

#include <memory>
#include <string_view>

namespace platform::ink {

// nullptr after an error line when the text is not a story the runtime can play.
std::unique_ptr<StoryRuntime> CreateInkStory(std::string_view storyJson);
// Makes CreateInkStory the factory of platform::CreateStory.
void InstallInkStoryRuntime();

} // namespace platform::ink
