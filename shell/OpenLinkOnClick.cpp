/*
 * Offers OpenLink to the scene as an operation that hands linkUrl to the system browser once it
 * has passed the web-link check.
 */
#include "shell/OpenLinkOnClick.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SystemBrowser.h"

static const platform::ComponentRegistration<OpenLinkOnClick> registration("OpenLinkOnClick", [](auto& type) {
    type.Field("linkUrl", &OpenLinkOnClick::linkUrl);
    type.Operation("OpenLink", &OpenLinkOnClick::OpenLink);
});

void OpenLinkOnClick::OpenLink() {
    if (!platform::IsWebLink(linkUrl)) {
        // The refused address is logged so that the scene's entry can be found.
        platform::LogError("OpenLinkOnClick: only http and https links are opened [" + linkUrl + "]");
        return;
    }
    platform::OpenURL(linkUrl);
}
