#pragma once
// A scripted stand-in for the ink runtime: lines with tags, choices that jump to a line, and global variables, read
// from a small JSON script. Install() makes platform::CreateStory use it, so story assets of tests can be scripts:
//
//   {"lines": [{"text": "Hi", "tags": ["speaker:Tom"]},
//              {"text": "Well?", "choices": [{"text": "Yes", "next": 2}, {"text": "No", "next": -1}]},
//              {"text": "Good.", "set": {"score": 2}}],
//    "variables": {"score": 0, "name": "Ann"}}
//
// A line goes on with the next one, or with "next" (-1 ends the story); "set" changes variables as the line is
// produced, telling the listeners. Continue returns the text with an end-of-line, as ink does.

#include "platform/StoryRuntime.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ScriptedStory : public platform::StoryRuntime {
public:
    struct Choice {
        std::string text;
        int next = -1;
    };
    struct Line {
        std::string text;
        std::vector<std::string> tags;
        std::vector<Choice> choices;
        std::map<std::string, platform::StoryValue> set;
        int next = -2; // -2: the following line
    };

    ScriptedStory(std::vector<Line> lines, std::map<std::string, platform::StoryValue> variables);
    // nullptr after an error line when the text is not a script.
    static std::unique_ptr<ScriptedStory> FromJson(std::string_view json);
    static void Install();
    static void Uninstall();
    // Every story made through the installed factory, newest last (owned by whoever asked for them).
    static std::vector<ScriptedStory*>& Created();

    bool CanContinue() override;
    std::string Continue() override;
    std::vector<std::string> CurrentTags() override { return tags_; }
    std::vector<platform::StoryChoice> CurrentChoices() override;
    void ChooseChoiceIndex(int index) override;
    std::vector<std::string> GlobalVariableNames() override;
    platform::StoryValue GetVariable(const std::string& name) override;
    bool SetVariable(const std::string& name, const platform::StoryValue& value) override;
    int AddVariableListener(VariableListener listener) override;
    void RemoveVariableListener(int id) override;
    ~ScriptedStory() override;

    // As the story would change a variable itself: the listeners hear of it.
    void ChangeVariable(const std::string& name, const platform::StoryValue& value);
    std::vector<int> chosen; // every index passed to ChooseChoiceIndex

private:
    std::vector<Line> lines_;
    std::map<std::string, platform::StoryValue> variables_;
    std::map<int, VariableListener> listeners_;
    int nextListener_ = 1;
    int position_ = 0; // index of the next line; -1 when the story has ended
    std::vector<std::string> tags_;
    std::vector<Choice> choices_;
};
