#pragma once
// What the dialogue needs of a story runtime for compiled ink stories: create from the asset text, continue line by
// line, tags, choices, and the global variables with a change listener. StoryValue carries any value of the runtime
// unchanged (numbers, texts, lists, divert targets) so it can be copied from one story into another.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a runtime puts inside a StoryValue. The runtime derives its own payload and gets it back with dynamic_cast.
class StoryValuePayload {
public:
    virtual ~StoryValuePayload() = default;
    virtual std::string ToString() const = 0;
    virtual bool Equals(const StoryValuePayload& other) const = 0;
};

class StoryValue {
public:
    enum class Kind { None, Int, Float, Bool, String, Other };

    StoryValue() = default;
    static StoryValue Int(int value);
    static StoryValue Float(float value);
    static StoryValue Bool(bool value);
    static StoryValue String(std::string value);
    static StoryValue FromPayload(std::shared_ptr<const StoryValuePayload> payload);

    Kind kind() const { return kind_; }
    bool IsNone() const { return kind_ == Kind::None; }
    int AsInt() const { return kind_ == Kind::Int ? int_ : kind_ == Kind::Bool ? (bool_ ? 1 : 0) : 0; }
    float AsFloat() const { return kind_ == Kind::Float ? float_ : static_cast<float>(AsInt()); }
    bool AsBool() const { return kind_ == Kind::Bool ? bool_ : AsInt() != 0; }
    const std::string& AsString() const { return string_; }
    const StoryValuePayload* payload() const { return payload_.get(); }
    // The value as the story would print it.
    std::string ToString() const;

    friend bool operator==(const StoryValue& a, const StoryValue& b);

private:
    Kind kind_ = Kind::None;
    int int_ = 0;
    float float_ = 0;
    bool bool_ = false;
    std::string string_;
    std::shared_ptr<const StoryValuePayload> payload_; // for Kind::Other, shared: copies are cheap and unchanged
};

struct StoryChoice {
    std::string text;
    int index = 0; // position in the current choices
};

class StoryRuntime {
public:
    using VariableListener = std::function<void(const std::string& name, const StoryValue& value)>;
    virtual ~StoryRuntime() = default;

    virtual bool CanContinue() = 0;
    // The next line, with its end-of-line; an error is reported by the runtime and gives an empty text.
    virtual std::string Continue() = 0;
    virtual std::vector<std::string> CurrentTags() = 0;
    virtual std::vector<StoryChoice> CurrentChoices() = 0;
    virtual void ChooseChoiceIndex(int index) = 0;

    virtual std::vector<std::string> GlobalVariableNames() = 0;
    // A None value when there is no such variable.
    virtual StoryValue GetVariable(const std::string& name) = 0;
    // False (after an error line) when the story has no such variable or refuses the value.
    virtual bool SetVariable(const std::string& name, const StoryValue& value) = 0;
    virtual int AddVariableListener(VariableListener listener) = 0;
    virtual void RemoveVariableListener(int id) = 0;
};

// The runtime the game uses: the app installs the ink runtime, tests may install a double. A story that cannot be
// read gives nullptr after an error line.
using StoryFactory = std::function<std::unique_ptr<StoryRuntime>(std::string_view storyJson)>;
void SetStoryFactory(StoryFactory factory);
std::unique_ptr<StoryRuntime> CreateStory(std::string_view storyJson);

} // namespace platform
