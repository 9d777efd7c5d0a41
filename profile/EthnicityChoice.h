#pragma once
// The paged ethnicity list: parses the JSON asset when created, shows the first twelve names before its first frame,
// and on each press of the next-page button shows the following twelve, coming back to the first page after the
// last; the previous-page button goes the other way. The names are shown in the game's language (string-table keys
// "ethnicity.<name>"); the answer keeps the list's English name. No frame step.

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
    ~EthnicityChoice() override;
    void Awake() override;
    void Start() override;
    void changeEthnicities();
    void previousEthnicities();

    // The list's own (English) name shown in a label of the page; empty for a label that is not one of the page's.
    std::string NameShownIn(const platform::Text* label) const;
    // The name in the game's language: its string-table entry, or the name itself when the table has none.
    static std::string Translated(const std::string& name);
    static std::string KeyOf(const std::string& name); // "Cape Verdean" -> "ethnicity.cape_verdean"

    // Reads the asset's record; false (with nothing read) when the text is not of that form.
    static bool Parse(const std::string& text, EthnicityList& out);

private:
    void ShowPage(bool logNames);
    void TurnPage();
    void Rotate(std::size_t count, bool forward);
    void Retranslate();
    std::vector<std::string> shown_; // the English names on the page, by label
    int listener_ = 0;
};
