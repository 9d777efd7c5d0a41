/*
 * Polls one key every frame; the scene's integer is cast to platform::Key unchanged, so it must be
 * one of that type's values.
 */
#include "shell/QuitGameOnKeypress.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

static const platform::ComponentRegistration<QuitGameOnKeypress> registration("QuitGameOnKeypress", [](auto& type) {
    type.Field("key", &QuitGameOnKeypress::key);
});

void QuitGameOnKeypress::Update() {
    if (platform::IsKeyDown(static_cast<platform::Key>(key)))
        platform::Quit();
}
