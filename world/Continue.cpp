/*
 * Records the resume together with the area, then starts the inherited panel-lowering sequence;
 * its fields come from the base class.
 */
#include "world/Continue.h"

#include "records/XapiVerbs.h"

static const platform::ComponentRegistration<Continue> registration("Continue", [](auto& type) {
    PauseMenuFields::DeclareFields<Continue>(type);
    type.Operation("CloseOptionPanel", &Continue::CloseOptionPanel);
});

void Continue::CloseOptionPanel() {
    RecordWithArea(xapiverbs::RESUMED, xapiverbs::RESUMED_ID);
    StartSequence(OptionsDown({}));
}
