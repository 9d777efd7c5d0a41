/*
 * Builds a name in the label key by key, checks it and stores it as a preference. The label text
 * is the only copy of the name until EnterName writes it, so AddCharacter, DeleteText and
 * CheckValidity work on nameText directly. A name that passes swaps the panels; a failed check
 * only shows a message.
 */
#include "profile/Username.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "shell/LocaleSelector.h"

#include <algorithm>

static const platform::ComponentRegistration<Username> registration("Username", [](auto& type) {
    type.Field("nameText", &Username::nameText);
    type.Field("validityText", &Username::validityText);
    type.Field("closingPanel", &Username::closingPanel);
    type.Field("openingPanel", &Username::openingPanel);
    type.Operation("AddCharacter", &Username::AddCharacter);
    type.Operation("DeleteText", &Username::DeleteText);
    type.Operation("CheckValidity", &Username::CheckValidity);
    type.Operation("EnterName", &Username::EnterName);
});

namespace {

constexpr std::size_t MAX_LENGTH = 9;
constexpr std::size_t MIN_LENGTH = 6;

// Characters, not bytes: a Greek letter counts once.
std::size_t CountCharacters(const std::string& text) {
    // Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx): "Αβ" has four bytes, two
    // of them lead bytes, so the result is 2.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Username::Username() : userNameArray{"QWERTY", "ASDFG", "ZXCVB", "12345"} {}

void Username::Start() {
    if (nameText != nullptr)
        nameText->text.clear();
    SetMessage("");
}

void Username::AddCharacter(std::string character) {
    if (nameText == nullptr) {
        platform::LogError("Username: the name label is not set [" + gameObject().Path() + "]");
        return;
    }
    // Tested before the append: eight characters accept one more, nine refuse it. The limit holds
    // as long as a call adds a single character.
    if (CountCharacters(nameText->text) >= MAX_LENGTH) {
        SetMessage("Username cannot be more than 9 characters long");
        return;
    }
    nameText->text += character;
}

void Username::DeleteText() {
    if (nameText != nullptr)
        nameText->text.clear();
}

void Username::CheckValidity() {
    const std::string name = Name();
    const std::size_t length = CountCharacters(name);
    if (length == 0) {
        SetMessage("Your username is empty");
        return;
    }
    if (length < MIN_LENGTH) {
        SetMessage("Your username must be more than 5 charcters");
        return;
    }
    // Exact comparison, case included. Entries of five characters, such as "ASDFG", were already
    // turned away by the length check.
    if (std::find(userNameArray.begin(), userNameArray.end(), name) != userNameArray.end()) {
        SetMessage("Username is already taken please choose another");
        return;
    }
    EnterName(name);
}

// Stores the name without checks of its own; CheckValidity calls it last, but it is also
// registered as an operation.
void Username::EnterName(std::string name) {
    platform::LogInfo(name);
    platform::PreferenceStore& prefs = platform::Prefs();
    prefs.SetString(PreferenceKeys::USERNAME, name);
    platform::LogInfo(prefs.GetString(PreferenceKeys::USERNAME, "no user name given yet"));
    if (openingPanel != nullptr)
        openingPanel->SetActive(true);
    if (closingPanel != nullptr)
        closingPanel->SetActive(false);
}

std::string Username::Name() const {
    return nameText != nullptr ? nameText->text : std::string();
}

void Username::SetMessage(const std::string& text) {
    if (validityText != nullptr)
        validityText->text = GameText(text);
}
