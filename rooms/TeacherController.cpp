/*
 * Looks up a module by its typed code and prepares the shared room data from the reply. CheckMod
 * starts Lookup as a sequence, which sends the request, waits across frames and reports a failed
 * call or the found module in resultText. Once reply and content have both been read, the module's
 * values go into ModCodeHolder, gems the scene cannot show are taken out of the gem list, and the
 * first room panel is offered. That order matters, because the gem filter works on the list
 * already stored in ModCodeHolder.
 */
#include "rooms/TeacherController.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Url.h"
#include "play/GemImageMapper.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/ModuleRecords.h"
#include "rooms/RoomHolder.h"

// The quoted names are what scene data binds to, so a renamed member must keep its string here.
// PORT and API are not registered and keep their defaults from the header unless code sets them.
static const platform::ComponentRegistration<TeacherController> registration("TeacherController", [](auto& type) {
    type.Field("modCodeInput", &TeacherController::modCodeInput);
    type.Field("resultText", &TeacherController::resultText);
    type.Field("roomHolder", &TeacherController::roomHolder);
    type.Field("findModButton", &TeacherController::findModButton);
    type.Operation("CheckMod", &TeacherController::CheckMod);
});

namespace {

// English, Dutch, Greek, Italian.
const std::string FOUND[4] = {"Mod Found.", "Mod gevonden.", "ΒΡΕΘΗΚΕ MOD.", "Cerca modifica."};
const std::string NOT_FOUND[4] = {"Mod Not Found.", "Mod niet gevonden.", "ΔΕΝ ΒΡΕΘΗΚΕ MOD.", "Modifica non trovata."};
const std::string RETRY[4] = {"Please try again", "Probeer het opnieuw", "ΠΡΟΣΠΑΘΗΣΤΕ ΞΑΝΑ", "Per favore riprova"};

// The module service answers within this or the lookup counts as failed (the teacher can tap again).
constexpr long LOOKUP_TIMEOUT_MS = 15000;

} // namespace

void TeacherController::CheckMod() {
    StartSequence(Lookup(modCodeInput != nullptr ? modCodeInput->text() : std::string()));
}

// The code is taken by value because the sequence outlives the call: CheckMod's temporary string
// is gone by the time the reply arrives, and the code is still needed then for ModCodeHolder.
platform::Sequence TeacherController::Lookup(std::string code) {
    const std::string base =
        platform::Prefs().GetString(PreferenceKeys::COMPLETE_URL, PreferenceKeys::COMPLETE_URL_DEFAULT) + ":" + PORT;
    platform::HttpRequest request;
    request.method = "PUT";
    // With the default fields and the code ABC, the request goes to port 3000 with the path parts
    // play-mod and ABC.
    request.url = platform::UrlBuilder(base).Path(API).Path(code).Build();
    request.headers.push_back({"Content-Type", "application/json; charset=utf-8"});
    request.timeoutMs = LOOKUP_TIMEOUT_MS;
    auto call = platform::HttpClient::Shared().Send(std::move(request));
    co_await platform::WaitForReply(call);

    const platform::HttpResponse& response = call->Response();
    // Shows one of four texts, passed to Pick in the order English, Dutch, Greek, Italian; locale
    // 0 is used when none is stored. Without a resultText it does nothing.
    auto say = [this](const std::string(&texts)[4]) {
        if (resultText != nullptr)
            resultText->text = LocaleIndex::Pick(platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0), texts[0],
                                                 texts[1], texts[2], texts[3]);
    };
    // No reply at all is kept apart from a reply without success: the first asks the teacher to
    // try again, the second says that the module was not found.
    if (response.TransportFailed()) {
        platform::LogError("Modules: the module service could not be reached: " + response.errorMessage);
        say(RETRY);
        co_return;
    }
    if (!response.Succeeded()) {
        say(NOT_FOUND);
        co_return;
    }
    const std::string body = response.body;
    platform::LogInfo("modInfoJson : " + body);
    auto answer = modulerecords::ReadModuleAnswer(body, "module lookup");
    if (!answer)
        co_return;
    // The content must read before anything of the module is kept.
    platform::LogInfo("Parsing Json");
    auto content = modulerecords::ReadContent(answer->mod.mod_json.value_or(""));
    if (!content)
        co_return;
    ModCodeHolder::modJson = content;
    const ModData& mod = answer->mod;
    // The time and the timer switch are each stored twice, once under the general names and once
    // under the teacher names, so a change here must keep both pairs equal.
    ModCodeHolder::timeLimit = mod.mod_timer_time;
    ModCodeHolder::modTimerActivator = mod.mod_timer_active;
    ModCodeHolder::teacherModCode = code;
    // The module code doubles as the room's name.
    ModCodeHolder::teacherRoomName = code;
    ModCodeHolder::teacherModTimer = mod.mod_timer_time;
    ModCodeHolder::teacherMaxPlayers = mod.number_of_players;
    ModCodeHolder::teacherModTimerActivator = mod.mod_timer_active;
    ModCodeHolder::teacherModInfoJson = body;
    ModCodeHolder::gemForWSList = modulerecords::GemList(*content);
    LeaveOutGemsTheSceneCannotShow(*content);
    // Hidden only after a successful lookup, so that the teacher can search again after a failed
    // one.
    if (findModButton != nullptr)
        findModButton->SetActive(false);
    say(FOUND);
    // Panel 0 is the first of the row. It is offered last, when the module's values and the
    // filtered gem list are already in place.
    if (roomHolder != nullptr)
        roomHolder->ActivateNewRoomPanel(0);
}

// A gem that no panel of the game view can show cannot be found, and a room that lists it would wait for it: it is
// left out of the room's gem list, with an error line that names it.
void TeacherController::LeaveOutGemsTheSceneCannotShow(const RootObjectListWrapper& content) {
    platform::Engine* engine = platform::Engine::Current();
    const GemImageMapper* mapper = engine != nullptr ? engine->FindComponent<GemImageMapper>() : nullptr;
    // Without a mapper there is nothing to check against, so the gem list stays as it was read.
    if (mapper == nullptr)
        return;
    std::vector<GemForWS> shown;
    for (const GemForWS& gem : ModCodeHolder::gemForWSList) {
        // The topic is not part of GemForWS, so it is looked up in the content by location, area
        // and gem id together. The first match wins, since a topic of 0 or more stops later ones
        // from replacing it; with no match, CanShow gets -1.
        int topic = -1;
        std::string name;
        for (const RootObject& root : content.rootObjects)
            if (root.location.id == gem.locationId)
                for (const GemInteractibleAreaWrapper& wrapper : root.location.gemInteractibleAreas)
                    if (wrapper.gemInteractibleArea.id == gem.gemInteractibleAreaId &&
                        wrapper.gemInteractibleArea.gem.id == gem.id && topic < 0) {
                        topic = wrapper.gemInteractibleArea.gem.gemTopic.id;
                        name = wrapper.gemInteractibleArea.gem.name.value_or("");
                    }
        if (mapper->CanShow(gem.locationId, gem.gemInteractibleAreaId, gem.id, topic))
            shown.push_back(gem);
        else
            platform::LogError("Rooms: gem " + std::to_string(gem.id) + " \"" + name + "\" [location " +
                               std::to_string(gem.locationId) + ", gem area " +
                               std::to_string(gem.gemInteractibleAreaId) +
                               "] has no panel, picture or question in this scene; the room will not wait for it");
    }
    ModCodeHolder::gemForWSList.clear();
    ModCodeHolder::gemForWSList.insert(ModCodeHolder::gemForWSList.end(), shown.begin(), shown.end());
}

// A separate entry for module JSON given as text; Lookup does not pass through here but reads its
// reply with the modulerecords functions.
void TeacherController::ParseJSONData(const std::string& jsonText) {
    platform::LogInfo("Parsing Json");
    ParseModuleJSONData(jsonText);
}
