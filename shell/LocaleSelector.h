#pragma once
// Keeps the localization service and the stored locale index in step: applies the stored index before the first
// frame, and the language buttons pick another one through ChangeLocale. LocaleMarks shows which language is chosen;
// GameText gives the texts the code chooses in the chosen language.

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

class LocaleSelector : public platform::Component {
public:
    bool active = false; // a change is in progress

    void Start() override;
    // Bound to the language buttons (0 English, 1 Dutch, 2 Greek, 3 Italian); ignored while a change is in progress.
    void ChangeLocale(int localeID);
    platform::Sequence SetLocale(int localeID);
};

// Beside a row of language buttons: shows the mark of the chosen language (`marks` in the order English, Dutch,
// Greek, Italian) and hides the others, when created and after every change of the language.
class LocaleMarks : public platform::Component {
public:
    std::vector<platform::GameObject*> marks;

    ~LocaleMarks() override;
    void Awake() override;
    void Refresh();

private:
    int listener_ = 0;
};

// A text that the code writes into a label, in the language of the locale index: in English the fixed text exactly
// as it is; in the other languages the string table's entry for it ("game.*" keys, see GameTextKey). A text without
// an entry (an error message from outside) is shown as it is.
std::string GameText(std::string_view english);
// The string-table key of a fixed English text; empty when it has none.
std::string_view GameTextKey(std::string_view english);
