#pragma once
// The scoring record of one story choice, filled from the choice's tags by the dialogue; every field is text, empty
// until a tag sets it. All but xapi_send are JSON number text that the question statements insert unquoted.

#include <string>

struct ChoiceData {
    std::string question_id;
    std::string NoChoices;
    std::string min;
    std::string max;
    std::string raw;
    std::string scaled;
    std::string choice_id;
    std::string xapi_send; // "yes": single-player score statement; "multi": room score statement; else none
};
