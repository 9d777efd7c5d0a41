/*
 * Keeps one map of global story values in step with the story that is open. The constructor fills
 * the map from the globals story, and no method here adds a name later. StartListening pushes the
 * values into a story and subscribes to it, VariableChanged writes its changes back, and
 * StopListening ends the subscription. One story is followed at a time, so values travel from
 * story to story through the map.
 */
#include "dialogue/DialogueVariables.h"

#include "platform/Log.h"

#include <set>

DialogueVariables::DialogueVariables(const platform::StoryAsset& loadGlobalsJSON) {
    if (loadGlobalsJSON.text.empty()) {
        platform::LogWarning("Dialogue: no globals asset, no global story variables [" + loadGlobalsJSON.path + "]");
        return;
    }
    // This story only serves to read the declarations.
    std::unique_ptr<platform::StoryRuntime> globals = platform::CreateStory(loadGlobalsJSON.text);
    // The map then stays empty: nothing is copied into stories and their changes are ignored.
    if (globals == nullptr)
        return;
    for (const std::string& name : globals->GlobalVariableNames()) {
        platform::StoryValue value = globals->GetVariable(name);
        variables[name] = value;
        platform::LogInfo("Initialized global dialogue variable: " + name + " = " + value.ToString());
    }
}

void DialogueVariables::StartListening(platform::StoryRuntime& story) {
    VariablesToStory(story);
    // The previous story is still called here, so it must be alive; call StopListening before
    // destroying a followed story.
    if (listenedStory_ != nullptr && listenedStory_ != &story)
        listenedStory_->RemoveVariableListener(listenerId_);
    listenedStory_ = &story;
    // The listener captures this, so the object must stay in place while subscribed.
    listenerId_ = story.AddVariableListener(
        [this](const std::string& name, const platform::StoryValue& value) { VariableChanged(name, value); });
}

void DialogueVariables::StopListening(platform::StoryRuntime& story) {
    // A late call for an already replaced story must not cut off its successor.
    if (listenedStory_ != &story)
        return;
    story.RemoveVariableListener(listenerId_);
    listenedStory_ = nullptr;
    listenerId_ = 0;
}

void DialogueVariables::VariableChanged(const std::string& name, const platform::StoryValue& value) {
    auto found = variables.find(name);
    if (found == variables.end())
        return;
    found->second = value;
}

void DialogueVariables::VariablesToStory(platform::StoryRuntime& story) {
    // A story that does not declare one of the globals keeps to its own variables; setting it would be an error.
    std::vector<std::string> declared = story.GlobalVariableNames();
    std::set<std::string> names(declared.begin(), declared.end());
    for (const auto& [name, value] : variables)
        if (names.contains(name))
            story.SetVariable(name, value);
}
