/*
 * Plays a story from a list of lines, with position_ pointing at the line that Continue will
 * produce next. Continue hands out a line's text and leaves its tags and choices as the current
 * ones; while choices are open the story waits, and ChooseChoiceIndex moves position_ and clears
 * them. Variable changes, whether by a line or from outside, all pass through ChangeVariable,
 * which tells the listeners. Install puts a factory in place that parses scripts and notes each
 * story in Created.
 */
#include "tests/support/ScriptedStory.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

platform::StoryValue ValueOf(const nlohmann::json& j) {
    if (j.is_boolean())
        return platform::StoryValue::Bool(j.get<bool>());
    // Integers are asked for before numbers in general, because is_number is true for both: 2
    // becomes an Int and 2.0 a Float. Null, arrays and objects end as a default value.
    if (j.is_number_integer())
        return platform::StoryValue::Int(j.get<int>());
    if (j.is_number())
        return platform::StoryValue::Float(j.get<float>());
    if (j.is_string())
        return platform::StoryValue::String(j.get<std::string>());
    return {};
}

// The member, or null when absent; iterating a null value visits nothing.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    // Static, so that the reference returned for an absent member outlives the call.
    static const nlohmann::json none;
    auto found = object.find(key);
    return found == object.end() ? none : *found;
}

} // namespace

ScriptedStory::ScriptedStory(std::vector<Line> lines, std::map<std::string, platform::StoryValue> variables)
    : lines_(std::move(lines)), variables_(std::move(variables)) {
    // A script without lines has ended from the start.
    if (lines_.empty())
        position_ = -1;
}

ScriptedStory::~ScriptedStory() {
    // Takes the story out of the list, so Created holds no pointer to a destroyed one. For a story
    // made without the factory this removes nothing.
    std::erase(Created(), this);
}

std::vector<ScriptedStory*>& ScriptedStory::Created() {
    static std::vector<ScriptedStory*> created;
    return created;
}

std::unique_ptr<ScriptedStory> ScriptedStory::FromJson(std::string_view json) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next check
    // turns into an error line and nullptr.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    // A missing "lines" is accepted and gives a story that is already over; only a "lines" of
    // another type is refused.
    if (root.is_discarded() || !root.is_object() || (root.contains("lines") && !root["lines"].is_array())) {
        platform::LogError("ScriptedStory: not a script");
        return nullptr;
    }
    std::vector<Line> lines;
    for (auto& l : Member(root, "lines")) {
        Line line;
        line.text = l.value("text", "");
        for (auto& tag : Member(l, "tags"))
            line.tags.push_back(tag.get<std::string>());
        for (auto& c : Member(l, "choices"))
            line.choices.push_back({c.value("text", ""), c.value("next", -1)});
        for (auto& [name, value] : Member(l, "set").items())
            line.set[name] = ValueOf(value);
        line.next = l.value("next", -2);
        lines.push_back(std::move(line));
    }
    std::map<std::string, platform::StoryValue> variables;
    for (auto& [name, value] : Member(root, "variables").items())
        variables[name] = ValueOf(value);
    return std::make_unique<ScriptedStory>(std::move(lines), std::move(variables));
}

void ScriptedStory::Install() {
    platform::SetStoryFactory([](std::string_view json) -> std::unique_ptr<platform::StoryRuntime> {
        auto story = FromJson(json);
        // The list gets a plain pointer only; ownership goes to the caller with the return value.
        if (story)
            Created().push_back(story.get());
        return story;
    });
}

void ScriptedStory::Uninstall() {
    platform::SetStoryFactory(nullptr);
}

bool ScriptedStory::CanContinue() {
    // Open choices block the story even when position_ is valid, until one of them is chosen.
    return choices_.empty() && position_ >= 0 && position_ < static_cast<int>(lines_.size());
}

std::string ScriptedStory::Continue() {
    if (!CanContinue()) {
        platform::LogError("ScriptedStory: cannot continue");
        return {};
    }
    const Line& line = lines_[static_cast<std::size_t>(position_)];
    tags_ = line.tags;
    choices_ = line.choices;
    // In a script of three lines, the last one without "next" gives 2 + 1 = 3, which is past the
    // end and becomes -1. A jump beyond the last line ends the story the same way.
    position_ = line.next == -2 ? position_ + 1 : line.next;
    if (position_ >= static_cast<int>(lines_.size()))
        position_ = -1;
    // Runs after position, tags and choices are updated, so a listener that looks at the story
    // sees this line's state. Unlike SetVariable, a line may also create a variable that was not
    // declared.
    for (auto& [name, value] : line.set)
        ChangeVariable(name, value);
    return line.text + "\n";
}

std::vector<platform::StoryChoice> ScriptedStory::CurrentChoices() {
    std::vector<platform::StoryChoice> result;
    for (std::size_t i = 0; i < choices_.size(); ++i)
        result.push_back({choices_[i].text, static_cast<int>(i)});
    return result;
}

void ScriptedStory::ChooseChoiceIndex(int index) {
    // A refused index changes nothing and is not added to chosen; the choices stay open.
    if (index < 0 || index >= static_cast<int>(choices_.size())) {
        platform::LogError("ScriptedStory: choice out of range");
        return;
    }
    chosen.push_back(index);
    // The target must be read before the choices are cleared below. Clearing them is what lets
    // CanContinue be true again.
    position_ = choices_[static_cast<std::size_t>(index)].next;
    if (position_ >= static_cast<int>(lines_.size()))
        position_ = -1;
    choices_.clear();
    tags_.clear();
}

std::vector<std::string> ScriptedStory::GlobalVariableNames() {
    std::vector<std::string> names;
    for (auto& [name, value] : variables_)
        names.push_back(name);
    return names;
}

platform::StoryValue ScriptedStory::GetVariable(const std::string& name) {
    auto found = variables_.find(name);
    // An unknown name gives a default value without an error line, while setting one is refused
    // with an error.
    return found == variables_.end() ? platform::StoryValue() : found->second;
}

bool ScriptedStory::SetVariable(const std::string& name, const platform::StoryValue& value) {
    auto found = variables_.find(name);
    if (found == variables_.end()) {
        platform::LogError("ScriptedStory: no variable '" + name + "'");
        return false;
    }
    // Set from outside: ink tells its listeners of this too.
    ChangeVariable(name, value);
    return true;
}

void ScriptedStory::ChangeVariable(const std::string& name, const platform::StoryValue& value) {
    variables_[name] = value;
    // Iterates over a copy, so a listener may add or remove listeners while it is called. One
    // removed during the round still hears of this change.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        listener(name, value);
}

int ScriptedStory::AddVariableListener(VariableListener listener) {
    // Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void ScriptedStory::RemoveVariableListener(int id) {
    listeners_.erase(id);
}
