/*
 * Checks the functions that build xAPI statements as text, piece by piece, from a set of string
 * values. Most tests start from the same Values and Score, change the field under test and compare
 * the result with the full expected text or a telling part of it. The builders place some values
 * as bare JSON and others as escaped strings, and much of what is checked here is which of the two
 * happens. The last tests cover the small helpers that callers use to make extension values,
 * language codes and timestamps.
 */
#include "records/StatementText.h"

#include "records/XapiVerbs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// All fields are strings, even those such as episode and level that end up as bare JSON numbers.
StatementValues Values() {
    StatementValues v;
    v.user = "mariaa";
    v.session = "4";
    v.loginTime = "2025-12-23T08:15:00Z";
    v.device = "Pixel 7";
    v.language = "en-us";
    v.episode = "2";
    v.level = "3";
    v.room = "4711";
    v.time = "2025-12-23T09:30:05Z";
    v.base = "https://larkmoor.example/";
    v.domain = "pupils.example";
    return v;
}

// The strings are matched by position, so their order matters: question 5 with 3 choices, scaled
// score 0.5, minimum 0 and maximum 4. The two 2s are the choice id and the raw score.
QuestionScore Score() {
    return {"5", "3", "2", "0.5", "2", "0", "4"};
}

} // namespace

TEST(StatementTextTest, PlainStatementWithScenarioAndExtensions) {
    // The first flag selects the game as actor, the second adds scenario and level. Extension
    // values go in as they are, without escaping, so a caller has to pass finished JSON such as an
    // object or a quoted string.
    const std::string text =
        PlainStatementText(Values(), false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Scenario",
                           "scenario", {"scene", "movement"}, {R"({"id":1, "name":{"en-us":"Hall"}})", R"("left")"});
    // The whole text is compared, uneven blanks included, so a change of spacing or field order
    // fails even when the JSON means the same. The session value joins login time and session
    // number with an underscore, and the scenario number comes from episode.
    EXPECT_EQ(
        text,
        R"({"actor":{"objectType":"Agent", "name":"mariaa", "mbox":"mailto:mariaa@pupils.example"},)"
        R"("verb":{"id":"http://adlnet.gov/expapi/verbs/interacted", "display":{"en-US":"Interacted"}},)"
        R"("object":{"id":"https://larkmoor.example/scenario","definition": {"name": {"en-US":"Scenario"}}},)"
        R"("context":{"language" : "en-us","extensions" : {"https://larkmoor.example/student":"mariaa", )"
        R"("https://larkmoor.example/session":"2025-12-23T08:15:00Z_4", )"
        R"("https://larkmoor.example/device_info":"Pixel 7","https://larkmoor.example/scenario":2,)"
        R"("https://larkmoor.example/level":3,"https://larkmoor.example/scene":{"id":1, "name":{"en-us":"Hall"}},)"
        R"("https://larkmoor.example/movement":"left"}},"result":{"success":true},)"
        R"("timestamp":"2025-12-23T09:30:05Z"})");
}

TEST(StatementTextTest, GameActorWithoutScenarioOrExtensions) {
    StatementValues values = Values();
    values.loginTime = ""; // no session started in this run
    values.session = "0";
    values.language = "el";
    const std::string text =
        PlainStatementText(values, true, false, xapiverbs::LAUNCHED, xapiverbs::LAUNCHED_ID, "Game", "game", {}, {});
    // The game replaces the user as actor, but the student extension still names the user. With an
    // empty login time the underscore stays, which gives "_0".
    EXPECT_EQ(text, R"({"actor":{"objectType":"Agent", "name":"game","mbox":"mailto:game@pupils.example"},)"
                    R"("verb":{"id":"https://w3id.org/xapi/tla#launched2", "display":{"en-US":"Launched"}},)"
                    R"("object":{"id":"https://larkmoor.example/game","definition": {"name": {"en-US":"Game"}}},)"
                    R"("context":{"language" : "el","extensions" : {"https://larkmoor.example/student":"mariaa", )"
                    R"("https://larkmoor.example/session":"_0", "https://larkmoor.example/device_info":"Pixel 7"}},)"
                    R"("result":{"success":true},"timestamp":"2025-12-23T09:30:05Z"})");
}

TEST(StatementTextTest, ExtensionsNeedBothListsAndStopAtTheShorter) {
    const StatementValues values = Values();
    const std::string none =
        PlainStatementText(values, false, false, "Chose", xapiverbs::CHOSE_ID, "Avatar", "avatar", {}, {});
    // Names without any values give the same text as no extensions at all.
    EXPECT_EQ(PlainStatementText(values, false, false, "Chose", xapiverbs::CHOSE_ID, "Avatar", "avatar", {"hair"}, {}),
              none);
    // Names and values are paired by position: hair takes the only value and glasses, left without
    // one, is dropped.
    const std::string one = PlainStatementText(values, false, false, "Chose", xapiverbs::CHOSE_ID, "Avatar", "avatar",
                                               {"hair", "glasses"}, {R"({"id":3})"});
    // The three closing braces end the value, the extensions and the context, which proves that
    // hair is the last extension.
    EXPECT_NE(one.find(R"("https://larkmoor.example/hair":{"id":3}}})"), std::string::npos) << one;
    EXPECT_EQ(one.find("glasses"), std::string::npos);
}

TEST(StatementTextTest, QuestionStatementCarriesScenarioLevelAndChoice) {
    StatementValues values = Values();
    // The language sets both the context language and the key of the choice name; the verb display
    // and the object name stay under en-US.
    values.language = "el";
    const std::string text = QuestionStatementText(values, xapiverbs::SCORED, xapiverbs::SCORED_ID,
                                                   "Question with id=5", "question/id=5", "Ναι", Score());
    EXPECT_EQ(
        text,
        R"({"actor":{"objectType":"Agent", "name":"mariaa", "mbox":"mailto:mariaa@pupils.example"},)"
        R"("verb":{"id":"https://w3id.org/xapi/tla#scored", "display":{"en-US":"Scored"}},)"
        R"("object":{"id":"https://larkmoor.example/question/id=5","definition": {"name": {"en-US":"Question with id=5"}}},)"
        R"("context":{"language" : "el","extensions" : {"https://larkmoor.example/student":"mariaa", )"
        R"("https://larkmoor.example/session":"2025-12-23T08:15:00Z_4", )"
        R"("https://larkmoor.example/device_info":"Pixel 7","https://larkmoor.example/scenario":2,)"
        R"("https://larkmoor.example/level":3,"https://larkmoor.example/question_id":5,)"
        R"("https://larkmoor.example/number_of_choices":3,)"
        R"("https://larkmoor.example/choice_id":{"id":2, "name":{"el":"Ναι"}}}},)"
        R"("result":{"success":true,"response" : "Ναι","score":{"scaled":0.5, "raw":2, "min":0, "max":4}},)"
        R"("timestamp":"2025-12-23T09:30:05Z"})");
}

TEST(StatementTextTest, RoomQuestionStatementCarriesTheRoomInsteadOfScenario) {
    // Takes the same arguments as the scenario form, but room_id stands where scenario and level
    // would be.
    const std::string text = RoomQuestionStatementText(Values(), xapiverbs::SCORED, xapiverbs::SCORED_ID,
                                                       "Question with id=5", "question/id=5", "Yes", Score());
    EXPECT_EQ(
        text,
        R"({"actor":{"objectType":"Agent", "name":"mariaa", "mbox":"mailto:mariaa@pupils.example"},)"
        R"("verb":{"id":"https://w3id.org/xapi/tla#scored", "display":{"en-US":"Scored"}},)"
        R"("object":{"id":"https://larkmoor.example/question/id=5","definition": {"name": {"en-US":"Question with id=5"}}},)"
        R"("context":{"language" : "en-us","extensions" : {"https://larkmoor.example/student":"mariaa", )"
        R"("https://larkmoor.example/session":"2025-12-23T08:15:00Z_4", )"
        R"("https://larkmoor.example/device_info":"Pixel 7","https://larkmoor.example/room_id":4711,)"
        R"("https://larkmoor.example/question_id":5,"https://larkmoor.example/number_of_choices":3,)"
        R"("https://larkmoor.example/choice_id":{"id":2, "name":{"en-us":"Yes"}}}},)"
        R"("result":{"success":true,"response" : "Yes","score":{"scaled":0.5, "raw":2, "min":0, "max":4}},)"
        R"("timestamp":"2025-12-23T09:30:05Z"})");
}

TEST(StatementTextTest, RoomIdThatIsNotANumberIsQuoted) {
    struct Row {
        const char* room;
        const char* inserted;
    };
    // A whole number goes in bare, anything else as an escaped string. Unquoted, AB12 or an empty
    // room would break the JSON, and the last row would add a field "x" of its own.
    const Row rows[] = {
        {"4711", "4711"}, {"-3", "-3"}, {"AB12", R"("AB12")"}, {"", R"("")"}, {R"(1,"x":2)", R"("1,\"x\":2")"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.room);
        StatementValues values = Values();
        values.room = row.room;
        const std::string text =
            RoomQuestionStatementText(values, "Scored", xapiverbs::SCORED_ID, "Q", "question/id=5", "Yes", Score());
        // The search runs on to the next key, so the complete inserted value is compared and not
        // just its beginning.
        EXPECT_NE(text.find(std::string(R"("https://larkmoor.example/room_id":)") + row.inserted +
                            R"(,"https://larkmoor.example/question_id")"),
                  std::string::npos)
            << text;
    }
}

TEST(StatementTextTest, OutsideTextsAreEscapedSoTheyCannotForgeFields) {
    StatementValues values = Values();
    // Without escaping, the first quote would end the name and the rest would become a second mbox
    // field.
    values.user = R"(ana","mbox":"mailto:boss@school.example)";
    values.device = "Tab\\let\n";
    const std::string text = QuestionStatementText(values, "Scored", xapiverbs::SCORED_ID, R"(Q "5")", "question/id=5",
                                                   "say \"hi\"\t", Score());
    EXPECT_NE(text.find(R"("name":"ana\",\"mbox\":\"mailto:boss@school.example")"), std::string::npos) << text;
    // The user name also forms the mailbox, so it has to be escaped there as well as in the name.
    EXPECT_NE(text.find(R"("mbox":"mailto:ana\",\"mbox\":\"mailto:boss@school.example@pupils.example")"),
              std::string::npos);
    // The device holds one backslash and one line break; in the JSON they become two backslashes
    // and the two characters \n.
    EXPECT_NE(text.find(R"(/device_info":"Tab\\let\n")"), std::string::npos);
    EXPECT_NE(text.find(R"("response" : "say \"hi\"\t")"), std::string::npos);
    EXPECT_NE(text.find(R"({"en-US":"Q \"5\""})"), std::string::npos);
}

TEST(StatementTextTest, ExtensionValueForms) {
    EXPECT_EQ(XapiQuoted("left"), R"("left")");
    EXPECT_EQ(XapiQuoted(R"(a"b)"), R"("a\"b")");
    EXPECT_EQ(XapiIdObject("12"), R"({"id":12})");
    // Ids follow the same rule as rooms: 12 stays a number, R-7 is quoted.
    EXPECT_EQ(XapiIdObject("R-7"), R"({"id":"R-7"})");
    EXPECT_EQ(XapiNamedIdObject("0", "Hall"), R"({"id":0, "name":{"en-us":"Hall"}})");
    EXPECT_EQ(XapiTypedIdObject("3", "teacher", R"(Mrs "K")"),
              R"({"id":3, "type":{"en-us":"teacher"}, "name":{"en-us":"Mrs \"K\""}})");
}

TEST(StatementTextTest, LanguageFollowsTheLocaleIndex) {
    struct Row {
        int index;
        const char* code;
    };
    // Indexes outside 0 to 3, negative ones included, fall back to en-us.
    for (const Row& row :
         {Row{0, "en-us"}, Row{1, "nl-be"}, Row{2, "el"}, Row{3, "it"}, Row{9, "en-us"}, Row{-1, "en-us"}}) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(StatementLanguage(row.index), row.code);
    }
}

TEST(StatementTextTest, TimestampIsLocalTimeCutToSecondsInUtc) {
    // A device one hour ahead of UTC, at 23:59:59.9 local time.
    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the string that getenv returned. The pointer itself is
    // used later only to tell an unset variable from an empty one.
    const std::string previous = saved != nullptr ? saved : "";
    ::setenv("TZ", "XYZ-1", 1);
    ::tzset();
    // POSIX zone strings count hours west of Greenwich, so XYZ-1 lies one hour ahead of UTC. In
    // std::tm the year counts from 1900 and the month from 0, so 11 is December.
    std::tm local{};
    local.tm_year = 2025 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 23;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 59;
    local.tm_isdst = 0;
    // mktime reads the fields in the zone set above. The extra 900 ms tell cutting from rounding:
    // 22:59:59.9 UTC must give 22:59:59, where rounding would give 23:00:00.
    const auto instant = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(900);
    EXPECT_EQ(StatementTimestamp(instant), "2025-12-23T22:59:59Z");
    // The zone belongs to the whole process, so it is put back, and tzset is called again, before
    // other tests run.
    if (saved != nullptr) {
        ::setenv("TZ", previous.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    EXPECT_EQ(StatementTimestamp(std::chrono::system_clock::time_point{}), "1970-01-01T00:00:00Z");
}
