/*
 * Registers the test components under the names that scene files use for them, and holds the
 * shared list of lifecycle calls. The registrations are static objects, so they are constructed
 * without any test calling them.
 */
#include "tests/platform/TestComponents.h"

std::vector<std::string>& LifecycleCalls() {
    // Created on first use, so it exists whenever a caller needs it. All recorders share it, so it
    // must be cleared between tests.
    static std::vector<std::string> calls;
    return calls;
}

// Only these members can be reached from a scene; the counters are read directly by tests.
static const platform::ComponentRegistration<Recorder> recorderType("Recorder", [](auto& type) {
    type.Field("label", &Recorder::label);
    type.Operation("Click", &Recorder::Click);
    type.Operation("TakeText", &Recorder::TakeText);
    type.Operation("TakeNumber", &Recorder::TakeNumber);
});

static const platform::ComponentRegistration<AllFields> allFieldsType("AllFields", [](auto& type) {
    type.Field("count", &AllFields::count);
    type.Field("speed", &AllFields::speed);
    type.Field("flag", &AllFields::flag);
    type.Field("word", &AllFields::word);
    type.Field("panel", &AllFields::panel);
    type.Field("label", &AllFields::label);
    type.Field("animator", &AllFields::animator);
    type.Field("button", &AllFields::button);
    type.Field("panels", &AllFields::panels);
    type.Field("labels", &AllFields::labels);
    type.Field("recorder", &AllFields::recorder);
    type.Field("story", &AllFields::story);
    type.Field("sprite", &AllFields::sprite);
    type.Field("clip", &AllFields::clip);
});
