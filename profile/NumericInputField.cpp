/*
 * Filters a text field to a limited number of digits by listening to its changes. Start finds the
 * field and registers a handler; OnChanged rewrites the text.
 */
#include "profile/NumericInputField.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <string>

static const platform::ComponentRegistration<NumericInputField> registration("NumericInputField", [](auto& type) {
    type.Field("inputField", &NumericInputField::inputField);
    type.Field("maxCharacters", &NumericInputField::maxCharacters);
});

NumericInputField::~NumericInputField() {
    *alive_ = false;
}

void NumericInputField::Start() {
    // A field on the same object wins over one assigned beforehand, which serves only as a
    // fallback.
    if (platform::InputField* own = gameObject().inputField())
        inputField = own;
    if (inputField == nullptr) {
        platform::LogError("NumericInputField: no text field on the object [" + gameObject().Path() + "]");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    inputField->onValueChanged.push_back([this, alive](const std::string&) {
        if (auto token = alive.lock(); token && *token)
            OnChanged();
    });
}

// With a limit of 4, "12a345" becomes "12345" and then "1234".
void NumericInputField::OnChanged() {
    std::string digits;
    for (char c : inputField->text())
        if (c >= '0' && c <= '9')
            digits += c;
    // A negative limit counts as 0; cast directly, it would become a huge size and lift the limit.
    const auto limit = static_cast<std::size_t>(std::max(maxCharacters, 0));
    if (digits.size() > limit)
        digits.resize(limit);
    // Writing back notifies again; the second pass finds nothing to change and stops.
    inputField->SetText(digits);
}
