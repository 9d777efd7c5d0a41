#pragma once
// Small components for the engine's own tests: one with a field of every kind, one that records its lifecycle.

#include "platform/ComponentRegistry.h"

#include <string>
#include <vector>

// Every call of every Recorder, in order: "Name.Awake", "Name.Start", "Name.Update".
std::vector<std::string>& LifecycleCalls();

class Recorder : public platform::Component {
public:
    std::string label;
    int clicks = 0;
    std::string lastText;
    int lastNumber = 0;
    int pointerDowns = 0, pointerUps = 0;

    void Awake() override { LifecycleCalls().push_back(label + ".Awake"); }
    void Start() override { LifecycleCalls().push_back(label + ".Start"); }
    void Update() override { LifecycleCalls().push_back(label + ".Update"); }
    void OnPointerDown() override { ++pointerDowns; }
    void OnPointerUp() override { ++pointerUps; }

    void Click() { ++clicks; }
    void TakeText(std::string text) { lastText = std::move(text); }
    void TakeNumber(int number) { lastNumber = number; }
};

class AllFields : public platform::Component {
public:
    int count = 7;
    float speed = 0.5f;
    bool flag = false;
    std::string word = "default";
    platform::GameObject* panel = nullptr;
    platform::Text* label = nullptr;
    platform::Animator* animator = nullptr;
    platform::Button* button = nullptr;
    std::vector<platform::GameObject*> panels;
    std::vector<platform::Text*> labels;
    Recorder* recorder = nullptr;
    platform::StoryAsset story;
    platform::Sprite sprite;
    platform::AudioClip clip;
};
