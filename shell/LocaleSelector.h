#pragma once
// Keeps the localization service and the stored locale index in step: applies the stored index before the first
// frame, and the language buttons pick another one through ChangeLocale.

#include "platform/Component.h"

class LocaleSelector : public platform::Component {
public:
    bool active = false; // a change is in progress

    void Start() override;
    // Bound to the language buttons (0 English, 1 Dutch, 2 Greek, 3 Italian); ignored while a change is in progress.
    void ChangeLocale(int localeID);
    platform::Sequence SetLocale(int localeID);
};
