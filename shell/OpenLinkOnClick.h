#pragma once
// A button that opens a web page in the system's browser. Only http and https links are handed on.

#include "platform/Component.h"

#include <string>

class OpenLinkOnClick : public platform::Component {
public:
    std::string linkUrl;

    void OpenLink(); // bound to the button
};
