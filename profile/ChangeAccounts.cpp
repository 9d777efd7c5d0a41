/*
 * Swaps panels in one operation, showing the login panel first and then hiding the back and
 * closing panels; a field that is not set is skipped and the others still change.
 */
#include "profile/ChangeAccounts.h"

#include "platform/ComponentRegistry.h"

static const platform::ComponentRegistration<ChangeAccounts> registration("ChangeAccounts", [](auto& type) {
    type.Field("loginPanel", &ChangeAccounts::loginPanel);
    type.Field("closingPanel", &ChangeAccounts::closingPanel);
    type.Field("backPanel", &ChangeAccounts::backPanel);
    type.Operation("changeAccount", &ChangeAccounts::changeAccount);
});

void ChangeAccounts::changeAccount() {
    if (loginPanel != nullptr)
        loginPanel->SetActive(true);
    if (backPanel != nullptr)
        backPanel->SetActive(false);
    if (closingPanel != nullptr)
        closingPanel->SetActive(false);
}
