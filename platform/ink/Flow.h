#pragma once
// One flow of a story: its own call stack, output and current choices. Variables and visit counts are shared by all
// flows of the story.

#include "platform/ink/CallStack.h"
#include "platform/ink/Value.h"

#include <string>
#include <vector>

namespace platform::ink {

// A choice as the story holds it: the public text and tags plus where it leads and the thread it was made on.
struct ChoiceInstance {
    std::string text;
    std::vector<std::string> tags;
    std::string sourcePath;
    std::string targetPath;
    Container* target = nullptr;
    bool isInvisibleDefault = false;
    int originalThreadIndex = 0;
    CallStackThread threadAtGeneration;
};

struct Flow {
    Flow(std::string flowName, Container* root) : name(std::move(flowName)), callStack(root) {}

    std::string name;
    CallStack callStack;
    std::vector<Value> outputStream;
    std::vector<ChoiceInstance> currentChoices;
};

} // namespace platform::ink
