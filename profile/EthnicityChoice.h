#pragma once
// The paged ethnicity list: parses the JSON asset when created, shows the first twelve names before its first frame,
// and on each press of the next-page button shows the following twelve, coming back to the first page after the
// last. No frame step.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Visuals.h"

#include <string>
#include <vector>

struct Ethnicity {
    std::string pk; // the name shown
};

// The asset's record: {"ethnicities": [{"pk": name}, ...]}.
struct EthnicityList {
    std::vector<Ethnicity> ethnicities;
};

class EthnicityChoice : public platform::Component {
public:
    static constexpr std::size_t PAGE = 12;

    platform::StoryAsset json; // a JSON text asset
    EthnicityList ethnicities;
    std::vector<platform::Text*> textArray; // the labels of the visible page
    std::vector<Ethnicity> holderArray;

    EthnicityChoice();
    void Awake() override;
    void Start() override;
    void changeEthnicities();

    // Reads the asset's record; false (with nothing read) when the text is not of that form.
    static bool Parse(const std::string& text, EthnicityList& out);

private:
    void ShowPage(bool logNames);
    void TurnPage();
};
