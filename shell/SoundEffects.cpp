/*
 * Ties three stored switches to two sets of labels. A stored 0, or no entry, means the channel is
 * on, and any other value means off. Each button operation calls Flip, which writes the preference
 * and restyles the switch label, and then ShowStates, which reads the preferences back for the
 * state labels. The localization listener also calls ShowStates.
 */
#include "shell/SoundEffects.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "profile/PreferenceKeys.h"

#include <utility>

static const platform::ComponentRegistration<SoundEffects> registration("SoundEffects", [](auto& type) {
    type.Field("musicText", &SoundEffects::musicText);
    type.Field("sfxText", &SoundEffects::sfxText);
    type.Field("voicesText", &SoundEffects::voicesText);
    type.Field("musicState", &SoundEffects::musicState);
    type.Field("sfxState", &SoundEffects::sfxState);
    type.Field("voicesState", &SoundEffects::voicesState);
    type.Operation("ChangeMusic", &SoundEffects::ChangeMusic);
    type.Operation("ChangeSFX", &SoundEffects::ChangeSFX);
    type.Operation("ChangeVoices", &SoundEffects::ChangeVoices);
});

SoundEffects::~SoundEffects() {
    // The listener captures this and must be removed with it; 0 means none was added.
    if (listener_ != 0)
        platform::Localization::Shared().RemoveListener(listener_);
}

void SoundEffects::Awake() {
    // The scene's language selector reads the tables; the states follow when it has.
    listener_ = platform::Localization::Shared().AddListener([this] { ShowStates(); });
}

void SoundEffects::Start() {
    // The switch labels are read from the preferences just once, here; later Flip alone restyles
    // them, as a strike-through does not depend on the language.
    ShowSwitch(PreferenceKeys::MUSIC, musicText);
    ShowSwitch(PreferenceKeys::SFX, sfxText);
    ShowSwitch(PreferenceKeys::VOICES, voicesText);
    ShowStates();
}

void SoundEffects::ChangeMusic() {
    // Flip has to come first, because ShowStates reads the value that it stores.
    Flip(PreferenceKeys::MUSIC, musicText);
    ShowStates();
}

void SoundEffects::ChangeSFX() {
    Flip(PreferenceKeys::SFX, sfxText);
    ShowStates();
}

void SoundEffects::ChangeVoices() {
    Flip(PreferenceKeys::VOICES, voicesText);
    ShowStates();
}

void SoundEffects::ShowStates() {
    const auto& localization = platform::Localization::Shared();
    for (auto [switchKey, label] :
         {std::pair{PreferenceKeys::MUSIC, musicState}, std::pair{PreferenceKeys::SFX, sfxState},
          std::pair{PreferenceKeys::VOICES, voicesState}}) {
        if (label == nullptr)
            continue;
        const bool off = platform::Prefs().GetInt(switchKey, 0) != 0;
        // Until the tables are read, fixed English words fill the labels; the listener's call
        // replaces them.
        if (localization.initialized())
            label->text = localization.Get(off ? "options.off" : "options.on");
        else
            label->text = off ? "Off" : "On";
    }
}

void SoundEffects::ShowSwitch(const char* switchKey, platform::Text* label) {
    if (label == nullptr)
        return;
    label->bold = true;
    label->strikethrough = platform::Prefs().GetInt(switchKey, 0) != 0;
}

void SoundEffects::Flip(const char* switchKey, platform::Text* label) {
    platform::PreferenceStore& prefs = platform::Prefs();
    // From 0 the flip stores 1 and strikes the label through; the next one stores 0 and clears it.
    // The preference changes even when the label is null.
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
