/*
 * Shows the label of the current area and leads back to the start scene. Start and ChangeArea both
 * choose a label through ShowLabel, the first from the panels, the second from a word. OpenScene
 * records an abandoned statement, then SceneFalling closes the curtain and loads the scene.
 */
#include "world/Return.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "profile/GlobalVar.h"
#include "profile/InputLock.h"
#include "records/XapiVerbs.h"
#include "world/AreaTable.h"
#include "world/Show.h"
#include "world/Statements.h"

static const platform::ComponentRegistration<Return> registration("Return", [](auto& type) {
    type.Field("myButton", &Return::myButton);
    type.Field("scenePanel", &Return::scenePanel);
    type.Field("mainPanel", &Return::mainPanel);
    type.Field("optionPanel", &Return::optionPanel);
    type.Field("sceneAnimator", &Return::sceneAnimator);
    type.Field("HallPanel", &Return::HallPanel);
    type.Field("MainPanel", &Return::MainPanel);
    type.Field("MathPanel", &Return::MathPanel);
    type.Field("ComputerPanel", &Return::ComputerPanel);
    type.Field("mainText", &Return::mainText);
    type.Field("mathText", &Return::mathText);
    type.Field("computerText", &Return::computerText);
    type.Field("hallText", &Return::hallText);
    type.Operation("ChangeArea", &Return::ChangeArea);
    type.Operation("OpenScene", &Return::OpenScene);
});

void Return::Start() {
    ShowLabel(AreaTable::Current(HallPanel, MainPanel, MathPanel, ComputerPanel));
}

void Return::ChangeArea(std::string area) {
    // A door's tap while something animated is opening (a pan, a move, a dialogue) does not move the pupil; the
    // label stays with the area they are in.
    if (InputLock::IsSomethingActive)
        return;
    // The fallback when no word matches.
    int id = AreaTable::Hall;
    for (int i = 0; i < 4; ++i)
        if (area == AreaTable::WORDS[i])
            id = i;
    ShowLabel(id);
}

// Area 2 shows mathText and hides the other three; a number outside 0 to 3 would hide all four.
void Return::ShowLabel(int area) {
    platform::GameObject* labels[4] = {hallText, mainText, mathText, computerText};
    for (int i = 0; i < 4; ++i)
        world::Show(labels[i], i == area);
}

void Return::OpenScene() {
    // The area is read and recorded before the curtain sequence starts to change the panels.
    const auto area = AreaTable::Current(HallPanel, MainPanel, MathPanel, ComputerPanel);
    world::Record(false, true, xapiverbs::ABANDONED, xapiverbs::ABANDONED_ID, "Game", "game", {"scene"},
                  {AreaTable::SceneValue(area)});
    StartSequence(SceneFalling());
}

platform::Sequence Return::SceneFalling() {
    world::Show(scenePanel, true);
    world::Show(optionPanel, false);
    if (sceneAnimator != nullptr)
        co_await platform::PlayAndWait(*sceneAnimator, "ClosePanel");
    // Hidden only after the wait, when the closing animation has played over it.
    world::Show(mainPanel, false);
    // Back in the start scene the current session goes on: no new session is counted.
    GlobalVar::checkIfLogIn = false;
    platform::LoadScene("UIScene");
}
