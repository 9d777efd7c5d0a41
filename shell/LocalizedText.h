#pragma once
// Shows one entry of the localization service's string tables in the text label of its object, and follows the
// selected locale.

#include "platform/Component.h"

#include <string>

class LocalizedText : public platform::Component {
public:
    std::string key; // entry of assets/locales/<code>.json

    ~LocalizedText() override;
    void Awake() override;
    void Refresh();

private:
    int listener_ = 0;
};
