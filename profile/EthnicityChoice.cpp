/*
 * Pages through a list of names by rotating the list itself, so no page index is kept. ShowPage
 * writes the names at the front into the labels, and TurnPage then moves a block to the back,
 * leaving the next page in front between presses. shown_ keeps the untranslated names by label,
 * for Retranslate to redraw and NameShownIn to look up. Awake has to parse the list before Start
 * shows the first page.
 */
#include "profile/EthnicityChoice.h"

#include "platform/Localization.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

static const platform::ComponentRegistration<EthnicityChoice> registration("EthnicityChoice", [](auto& type) {
    type.Field("json", &EthnicityChoice::json);
    type.Field("textArray", &EthnicityChoice::textArray);
    type.Operation("changeEthnicities", &EthnicityChoice::changeEthnicities);
    type.Operation("previousEthnicities", &EthnicityChoice::previousEthnicities);
});

EthnicityChoice::EthnicityChoice() : holderArray(PAGE) {}

bool EthnicityChoice::Parse(const std::string& text, EthnicityList& out) {
    out.ethnicities.clear();
    // With exceptions turned off, malformed text yields a discarded value, which fails the
    // is_object test below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("ethnicities") || !document["ethnicities"].is_array())
        return false;
    for (const nlohmann::json& entry : document["ethnicities"]) {
        Ethnicity ethnicity;
        if (entry.is_object() && entry.contains("pk") && entry["pk"].is_string())
            ethnicity.pk = entry["pk"].get<std::string>();
        // An entry without a string "pk" is kept as an empty name, so the list stays as long as
        // the asset's array.
        out.ethnicities.push_back(std::move(ethnicity));
    }
    return true;
}

EthnicityChoice::~EthnicityChoice() {
    // The listener captures this, so it must not outlive the component; 0 means Awake never
    // registered one.
    if (listener_ != 0)
        platform::Localization::Shared().RemoveListener(listener_);
}

std::string EthnicityChoice::KeyOf(const std::string& name) {
    std::string key = "ethnicity.";
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            key += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key += c;
        else if (key.back() != '_')
            key += '_';
    }
    return key;
}

std::string EthnicityChoice::Translated(const std::string& name) {
    const auto& localization = platform::Localization::Shared();
    if (name.empty() || !localization.initialized())
        return name;
    const std::string key = KeyOf(name);
    std::string text = localization.Get(key);
    // Getting the key itself back is taken as "no entry", and the English name is shown.
    return text == key ? name : text;
}

std::string EthnicityChoice::NameShownIn(const platform::Text* label) const {
    for (std::size_t i = 0; i < textArray.size() && i < shown_.size(); ++i)
        if (textArray[i] == label && label != nullptr)
            return shown_[i];
    return {};
}

void EthnicityChoice::Awake() {
    // The scene's language selector reads the tables; the page follows when it has.
    listener_ = platform::Localization::Shared().AddListener([this] { Retranslate(); });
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

void EthnicityChoice::previousEthnicities() {
    // The list's front is the page after the one shown: back by two pages, show, and turn as a next press does.
    const std::size_t turn = std::min(holderArray.size(), ethnicities.ethnicities.size());
    // With 36 names and the second page (13 to 24) shown, the front is name 25; going back 24 puts
    // name 1 in front, and the turn afterwards leaves 13 there.
    Rotate(2 * turn, false);
    ShowPage(true);
    TurnPage();
}

void EthnicityChoice::ShowPage(bool logNames) {
    const std::vector<Ethnicity>& list = ethnicities.ethnicities;
    shown_.assign(textArray.size(), std::string());
    for (std::size_t i = 0; i < textArray.size(); ++i) {
        // A short list leaves the labels past its end empty instead of reading beyond it.
        shown_[i] = i < list.size() ? list[i].pk : std::string();
        if (textArray[i] == nullptr)
            continue;
        textArray[i]->text = Translated(shown_[i]);
        if (logNames)
            platform::LogInfo(textArray[i]->text);
    }
}

void EthnicityChoice::Retranslate() {
    for (std::size_t i = 0; i < textArray.size() && i < shown_.size(); ++i)
        if (textArray[i] != nullptr)
            textArray[i]->text = Translated(shown_[i]);
}

// With A B C D E and a turn of 2, A B is set aside, C D E moves up and A B goes to the end: C D E
// A B. A list no longer than holderArray keeps its order. When the length is no multiple of the
// page, the last page runs on into the first names.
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

void EthnicityChoice::Rotate(std::size_t count, bool forward) {
    std::vector<Ethnicity>& list = ethnicities.ethnicities;
    if (list.empty())
        return;
    // Keeps the iterators in range when the count exceeds the list: 24 steps over 15 names are 9.
    count %= list.size();
    if (forward)
        std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), list.end());
    else
        std::rotate(list.begin(), list.end() - static_cast<std::ptrdiff_t>(count), list.end());
}
