/*
 * Records one launched statement from Start, with no extra fields: both lists keep their empty
 * defaults.
 */
#include "world/SceneEntering.h"

#include "platform/ComponentRegistry.h"
#include "records/XapiVerbs.h"
#include "world/Statements.h"

static const platform::ComponentRegistration<SceneEntering> registration("SceneEntering");

void SceneEntering::Start() {
    world::Record(false, true, xapiverbs::LAUNCHED, xapiverbs::LAUNCHED_ID, "Game", "game");
}
