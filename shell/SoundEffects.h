#pragma once
// The three sound switches of the options: each button flips its channel's stored switch, and the label shows it
// (struck through while the channel is off). The labels get their style before the first frame.

#include "platform/Component.h"
#include "platform/Visuals.h"

class SoundEffects : public platform::Component {
public:
    platform::Text* musicText = nullptr;
    platform::Text* sfxText = nullptr;
    platform::Text* voicesText = nullptr;

    void ChangeMusic();
    void ChangeSFX();
    void ChangeVoices();

    void Start() override;

private:
    static void Flip(const char* switchKey, platform::Text* label);
    static void ShowSwitch(const char* switchKey, platform::Text* label);
};
