#pragma once
// The text of the three statement shapes, assembled fragment by fragment from values XAPIManager reads when a
// statement is built, and the extension value forms its callers pass. Free of the engine, so the texts are tested
// byte for byte.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// Values read at the moment a statement is built (see XAPIManager).
struct StatementValues {
    std::string user;
    std::string session;   // session number as decimal text
    std::string loginTime; // empty before the first session of the run
    std::string device;
    std::string language;
    std::string episode; // decimal text
    std::string level;   // decimal text
    std::string room;    // the room id, as held by ModCodeHolder
    std::string time;    // statement timestamp
    std::string base;    // larkmoorLink
    std::string domain;  // playerMailDomain
};

// The scoring fields of a story choice: JSON number text from its tags, inserted without quotes.
struct QuestionScore {
    std::string question_id;
    std::string NoChoices;
    std::string choice_id;
    std::string scaled;
    std::string raw;
    std::string min;
    std::string max;
};

// 1 "nl-be", 2 "el", 3 "it", any other value "en-us".
std::string StatementLanguage(int localeIndex);
// The instant cut to whole seconds, in UTC: "yyyy-MM-ddTHH:mm:ssZ".
std::string StatementTimestamp(std::chrono::system_clock::time_point now);

std::string PlainStatementText(const StatementValues& values, bool gameBool, bool scenarioBool, std::string_view verb,
                               std::string_view verbId, std::string_view obj, std::string_view objId,
                               const std::vector<std::string>& extra, const std::vector<std::string>& extraValue);
std::string QuestionStatementText(const StatementValues& values, std::string_view verb, std::string_view verbId,
                                  std::string_view obj, std::string_view objId, std::string_view answer,
                                  const QuestionScore& score);
std::string RoomQuestionStatementText(const StatementValues& values, std::string_view verb, std::string_view verbId,
                                      std::string_view obj, std::string_view objId, std::string_view answer,
                                      const QuestionScore& score);

// Extension values as ready JSON text. Texts from players or stories are escaped here; an id that is not a JSON
// number is quoted, so the statement stays JSON.
std::string XapiQuoted(std::string_view text);                             // "text"
std::string XapiIdObject(std::string_view id);                             // {"id":id}
std::string XapiNamedIdObject(std::string_view id, std::string_view name); // {"id":id, "name":{"en-us":"name"}}
std::string XapiTypedIdObject(std::string_view id, std::string_view type, std::string_view name);
// The id as a JSON value: unchanged when it is a JSON number, otherwise a quoted, escaped string.
std::string XapiIdValue(std::string_view id);
