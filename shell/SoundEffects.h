#pragma once
// The three sound switches of the options: each button flips its channel's stored switch, and the label shows it
// (struck through while the channel is off); a state label beside each says "On" or "Off" in the game's language.
// The labels get their style before the first frame and follow every flip and every change of the language.

#include "platform/Component.h"
#include "platform/Visuals.h"

class SoundEffects : public platform::Component {
public:
    platform::Text* musicText = nullptr;
    platform::Text* sfxText = nullptr;
    platform::Text* voicesText = nullptr;
    // The state labels beside the switches (optional).
    platform::Text* musicState = nullptr;
    platform::Text* sfxState = nullptr;
    platform::Text* voicesState = nullptr;

    void ChangeMusic();
    void ChangeSFX();
    void ChangeVoices();

    ~SoundEffects() override;
    void Awake() override;
    void Start() override;

private:
    static void Flip(const char* switchKey, platform::Text* label);
    static void ShowSwitch(const char* switchKey, platform::Text* label);
    void ShowStates();
    int listener_ = 0;
};
