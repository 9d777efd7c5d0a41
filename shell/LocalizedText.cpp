/*
 * Keeps its object's label equal to the table entry under key. Awake subscribes to the
 * localization service and calls Refresh, which the service's notifications call again later.
 */
#include "shell/LocalizedText.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"

static const platform::ComponentRegistration<LocalizedText> registration("LocalizedText", [](auto& type) {
    type.Field("key", &LocalizedText::key);
});

LocalizedText::~LocalizedText() {
    // The subscribed lambda holds this, so it must not outlive the component.
    if (listener_ != 0)
        platform::Localization::Shared().RemoveListener(listener_);
}

void LocalizedText::Awake() {
    auto& localization = platform::Localization::Shared();
    localization.Initialize();
    listener_ = localization.AddListener([this] { Refresh(); });
    // The direct call covers tables that are already loaded, when no notification may follow.
    Refresh();
}

void LocalizedText::Refresh() {
    platform::Text* label = gameObject().text();
    if (label == nullptr) {
        platform::LogError("LocalizedText: no text label [" + gameObject().Path() + "]");
        return;
    }
    // Before the tables are read the label keeps the text the scene gave it.
    if (platform::Localization::Shared().initialized())
        label->text = platform::Localization::Shared().Get(key);
}
