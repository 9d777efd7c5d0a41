#pragma once
// The scene's copy of the global story variables: filled from the globals asset when the DialogManager is created,
// copied into every story it opens and updated from the open story's variable changes (StartListening/StopListening).

#include "platform/ComponentRegistry.h"
#include "platform/StoryRuntime.h"

#include <map>
#include <string>

class DialogueVariables {
public:
    std::map<std::string, platform::StoryValue> variables;

    explicit DialogueVariables(const platform::StoryAsset& loadGlobalsJSON);

    // Copies the values into the story, then follows its changes (the copy itself is not reported back).
    void StartListening(platform::StoryRuntime& story);
    void StopListening(platform::StoryRuntime& story);
    // A change that the followed story made; names the globals asset does not declare are ignored.
    void VariableChanged(const std::string& name, const platform::StoryValue& value);
    void VariablesToStory(platform::StoryRuntime& story);

private:
    platform::StoryRuntime* listenedStory_ = nullptr;
    int listenerId_ = 0;
};
