/*
 * Puts an ink Story behind the engine's StoryRuntime interface and translates values in both
 * directions at that boundary. CreateInkStory builds the Story from JSON and gives it to an
 * InkStory adapter, which owns it from then on and forwards play, choice and variable calls to it.
 * Values leaving ink go through ToStoryValue and values coming in go through ToInkValue, with
 * InkValuePayload carrying what the engine has no kind for. InstallInkStoryRuntime has to run
 * before the engine's factory can reach this code.
 */
#include "platform/ink/InkStoryRuntime.h"

#include "platform/Log.h"
#include "platform/ink/Story.h"

#include <limits>
#include <string>

namespace platform::ink {

namespace {

// An ink value that the engine's StoryValue has no kind for (lists, divert targets, ints beyond 32 bits), carried
// unchanged so that it can be handed to another story.
class InkValuePayload : public StoryValuePayload {
public:
    explicit InkValuePayload(Value inkValue) : value(std::move(inkValue)) {}
    std::string ToString() const override { return value.ToString(); }
    // A payload of another runtime fails the dynamic_cast and so compares unequal.
    bool Equals(const StoryValuePayload& other) const override {
        const auto* ink = dynamic_cast<const InkValuePayload*>(&other);
        return ink != nullptr && ink->value == value;
    }
    Value value;
};

StoryValue ToStoryValue(const Value& value) {
    switch (value.type()) {
    case ValueType::Void:
        return {};
    case ValueType::Bool:
        return StoryValue::Bool(value.asBool());
    case ValueType::Int:
        // Ink ints are 64-bit: 2147483647 goes out as an engine Int, while 2147483648 leaves the
        // switch and travels as a payload, so no digits are lost.
        if (value.asInt() >= std::numeric_limits<int>::min() && value.asInt() <= std::numeric_limits<int>::max())
            return StoryValue::Int(static_cast<int>(value.asInt()));
        break;
    case ValueType::Float:
        return StoryValue::Float(value.asFloat());
    case ValueType::String:
        return StoryValue::String(value.asString());
    default:
        break;
    }
    return StoryValue::FromPayload(std::make_shared<InkValuePayload>(value));
}

// nullopt means there is nothing ink could store: an empty value, or a payload made by another
// runtime. SetVariable turns that into a refusal.
std::optional<Value> ToInkValue(const StoryValue& value) {
    switch (value.kind()) {
    case StoryValue::Kind::None:
        return std::nullopt;
    case StoryValue::Kind::Int:
        return Value::Int(value.AsInt());
    case StoryValue::Kind::Float:
        return Value::Float(value.AsFloat());
    case StoryValue::Kind::Bool:
        return Value::Bool(value.AsBool());
    case StoryValue::Kind::String:
        return Value::String(value.AsString());
    case StoryValue::Kind::Other:
        // Unwraps what ToStoryValue wrapped, so a list or a wide int comes back as it left.
        if (const auto* ink = dynamic_cast<const InkValuePayload*>(value.payload()))
            return ink->value;
        return std::nullopt;
    }
    return std::nullopt;
}

// Passed to Story as its message handler; whatever is not a Warning is logged as an error.
void Report(const std::string& message, ErrorType type) {
    if (type == ErrorType::Warning)
        LogWarning("Ink: " + message);
    else
        LogError("Ink: " + message);
}

class InkStory : public StoryRuntime {
public:
    explicit InkStory(std::unique_ptr<Story> story) : story_(std::move(story)) {}

    bool CanContinue() override { return story_->canContinue(); }
    std::string Continue() override { return story_->Continue(); }
    std::vector<std::string> CurrentTags() override { return story_->currentTags(); }
    std::vector<StoryChoice> CurrentChoices() override {
        std::vector<StoryChoice> choices;
        // The story's own index goes along with the text, because ChooseChoiceIndex passes it back
        // unchanged.
        for (const Choice& choice : story_->currentChoices())
            choices.push_back({choice.text, choice.index});
        return choices;
    }
    void ChooseChoiceIndex(int index) override { story_->ChooseChoiceIndex(index); }

    std::vector<std::string> GlobalVariableNames() override { return story_->GlobalVariableNames(); }
    StoryValue GetVariable(const std::string& name) override {
        std::optional<Value> value = story_->GetVariable(name);
        // A missing variable and a Void one look alike to the caller: both give a default
        // StoryValue.
        return value ? ToStoryValue(*value) : StoryValue();
    }
    bool SetVariable(const std::string& name, const StoryValue& value) override {
        std::optional<Value> ink = ToInkValue(value);
        if (!ink) {
            LogError("Ink: a value of another runtime cannot be set [" + name + "]");
            return false;
        }
        return story_->SetVariable(name, *ink);
    }
    int AddVariableListener(VariableListener listener) override {
        // The listener moves into the closure, so it stays alive as long as the story holds the
        // observer. The returned id is the story's own and is what RemoveVariableListener expects.
        return story_->AddVariableObserver(
            [listener = std::move(listener)](const std::string& name, const Value& value) {
                listener(name, ToStoryValue(value));
            });
    }
    void RemoveVariableListener(int id) override { story_->RemoveVariableObserver(id); }

private:
    std::unique_ptr<Story> story_;
};

} // namespace

std::unique_ptr<StoryRuntime> CreateInkStory(std::string_view storyJson) {
    auto story = std::make_unique<Story>(storyJson, Report);
    // A Story object exists even when its JSON was refused, so this has to be asked before the
    // story is used.
    if (!story->isLoaded()) {
        LogError("Ink: story could not be loaded: " + story->loadError());
        return nullptr;
    }
    // The game binds no external functions: a story that declares one plays its ink fallback, as the compiler's own
    // player does.
    story->SetAllowExternalFunctionFallbacks(true);
    return std::make_unique<InkStory>(std::move(story));
}

void InstallInkStoryRuntime() {
    SetStoryFactory(CreateInkStory);
}

} // namespace platform::ink
