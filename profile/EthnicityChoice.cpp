#include "profile/EthnicityChoice.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

static const platform::ComponentRegistration<EthnicityChoice> registration("EthnicityChoice", [](auto& type) {
    type.Field("json", &EthnicityChoice::json);
    type.Field("textArray", &EthnicityChoice::textArray);
    type.Operation("changeEthnicities", &EthnicityChoice::changeEthnicities);
});

EthnicityChoice::EthnicityChoice() : holderArray(PAGE) {}

bool EthnicityChoice::Parse(const std::string& text, EthnicityList& out) {
    out.ethnicities.clear();
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("ethnicities") || !document["ethnicities"].is_array())
        return false;
    for (const nlohmann::json& entry : document["ethnicities"]) {
        Ethnicity ethnicity;
        if (entry.is_object() && entry.contains("pk") && entry["pk"].is_string())
            ethnicity.pk = entry["pk"].get<std::string>();
        out.ethnicities.push_back(std::move(ethnicity));
    }
    return true;
}

void EthnicityChoice::Awake() {
    if (!Parse(json.text, ethnicities)) {
        platform::LogError("EthnicityChoice: the list is not of the form {\"ethnicities\": [{\"pk\": name}]} [" +
                           json.path + "]");
        return;
    }
    platform::LogInfo(json.text);
    if (!ethnicities.ethnicities.empty())
        platform::LogInfo(ethnicities.ethnicities.front().pk);
    if (ethnicities.ethnicities.size() < textArray.size())
        platform::LogError("EthnicityChoice: the list holds " + std::to_string(ethnicities.ethnicities.size()) +
                           " names, fewer than a page [" + json.path + "]");
}

void EthnicityChoice::Start() {
    ShowPage(false);
    TurnPage();
}

void EthnicityChoice::changeEthnicities() {
    platform::LogInfo("clicked");
    ShowPage(true);
    TurnPage();
}

void EthnicityChoice::ShowPage(bool logNames) {
    const std::vector<Ethnicity>& list = ethnicities.ethnicities;
    for (std::size_t i = 0; i < textArray.size(); ++i) {
        if (textArray[i] == nullptr)
            continue;
        // A short list leaves the labels past its end empty instead of reading beyond it.
        textArray[i]->text = i < list.size() ? list[i].pk : std::string();
        if (logNames)
            platform::LogInfo(textArray[i]->text);
    }
}

void EthnicityChoice::TurnPage() {
    std::vector<Ethnicity>& list = ethnicities.ethnicities;
    const std::size_t turn = std::min(holderArray.size(), list.size());
    for (std::size_t i = 0; i < turn; ++i)
        holderArray[i] = list[i];
    for (std::size_t i = turn; i < list.size(); ++i)
        list[i - turn] = list[i];
    for (std::size_t i = 0; i < turn; ++i)
        list[list.size() - turn + i] = holderArray[i];
}
