#include "shell/SoundEffects.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "profile/PreferenceKeys.h"

static const platform::ComponentRegistration<SoundEffects> registration("SoundEffects", [](auto& type) {
    type.Field("musicText", &SoundEffects::musicText);
    type.Field("sfxText", &SoundEffects::sfxText);
    type.Field("voicesText", &SoundEffects::voicesText);
    type.Operation("ChangeMusic", &SoundEffects::ChangeMusic);
    type.Operation("ChangeSFX", &SoundEffects::ChangeSFX);
    type.Operation("ChangeVoices", &SoundEffects::ChangeVoices);
});

void SoundEffects::Start() {
    ShowSwitch(PreferenceKeys::MUSIC, musicText);
    ShowSwitch(PreferenceKeys::SFX, sfxText);
    ShowSwitch(PreferenceKeys::VOICES, voicesText);
}

void SoundEffects::ChangeMusic() {
    Flip(PreferenceKeys::MUSIC, musicText);
}

void SoundEffects::ChangeSFX() {
    Flip(PreferenceKeys::SFX, sfxText);
}

void SoundEffects::ChangeVoices() {
    Flip(PreferenceKeys::VOICES, voicesText);
}

void SoundEffects::ShowSwitch(const char* switchKey, platform::Text* label) {
    if (label == nullptr)
        return;
    label->bold = true;
    label->strikethrough = platform::Prefs().GetInt(switchKey, 0) != 0;
}

void SoundEffects::Flip(const char* switchKey, platform::Text* label) {
    platform::PreferenceStore& prefs = platform::Prefs();
    if (prefs.GetInt(switchKey, 0) != 0) {
        prefs.SetInt(switchKey, 0);
        if (label != nullptr)
            label->strikethrough = false;
    } else {
        prefs.SetInt(switchKey, 1);
        if (label != nullptr) {
            label->bold = true;
            label->strikethrough = true;
        }
    }
}
