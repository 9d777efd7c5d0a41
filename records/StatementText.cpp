/*
 * Builds xAPI statements as JSON text by joining fragments in a fixed order: actor, verb, object,
 * context, result, timestamp. Some fragments leave braces open for a later one: ContextOpening
 * opens the context and its extensions, further items follow with a leading comma, and
 * QuestionExtensions or PlainStatementText closes both. Plain text passes through
 * EscapeJsonString, while scores and ready values are inserted as they are, so the caller must
 * supply valid JSON there.
 */
#include "records/StatementText.h"

#include "platform/JsonText.h"
#include "platform/WallClock.h"

namespace {

using platform::EscapeJsonString;

// The mbox joins user and domain with an @; the game itself acts under the fixed user part "game".
// The trailing comma expects another member after it.
std::string Actor(const StatementValues& v, bool gameBool) {
    const std::string domain = EscapeJsonString(v.domain);
    if (gameBool) {
        return R"("actor":{"objectType":"Agent", "name":"game","mbox":"mailto:game@)" + domain + R"("},)";
    }
    const std::string user = EscapeJsonString(v.user);
    return R"("actor":{"objectType":"Agent", "name":")" + user + R"(", "mbox":"mailto:)" + user + "@" + domain +
           R"("},)";
}

std::string Verb(std::string_view verb, std::string_view verbId) {
    return R"("verb":{"id":")" + EscapeJsonString(verbId) + R"(", "display":{"en-US":")" + EscapeJsonString(verb) +
           R"("}},)";
}

// The object's id is base directly followed by objId; no separator is added between them.
std::string Object(const StatementValues& v, std::string_view obj, std::string_view objId) {
    return R"("object":{"id":")" + EscapeJsonString(v.base) + EscapeJsonString(objId) +
           R"(","definition": {"name": {"en-US":")" + EscapeJsonString(obj) + R"("}}},)";
}

// Items 1 to 3 of the context: language, student, session and device, the last string closed.
std::string ContextOpening(const StatementValues& v) {
    // Leaves two braces open, the context's and the extensions'. The session value joins login
    // time and session with an underscore: T1 and 7 give "T1_7".
    const std::string base = EscapeJsonString(v.base);
    return R"("context":{"language" : ")" + EscapeJsonString(v.language) + R"(","extensions" : {")" + base +
           R"(student":")" + EscapeJsonString(v.user) + R"(", ")" + base + R"(session":")" +
           EscapeJsonString(v.loginTime) + "_" + EscapeJsonString(v.session) + R"(", ")" + base + R"(device_info":")" +
           EscapeJsonString(v.device) + R"(")";
}

std::string ScenarioAndLevel(const StatementValues& v) {
    const std::string base = EscapeJsonString(v.base);
    // Episode and level go in without quotes or escaping, so each must already be a JSON value,
    // such as 3.
    return R"(,")" + base + R"(scenario":)" + v.episode + R"(,")" + base + R"(level":)" + v.level;
}

// Items 5 to 7 of a question context; closes the extensions and the context.
std::string QuestionExtensions(const StatementValues& v, std::string_view answer, const QuestionScore& s) {
    const std::string base = EscapeJsonString(v.base);
    // The four closing braces end, in order, name, choice_id, extensions and context. question_id,
    // NoChoices and choice_id are inserted bare and must be JSON values.
    return R"(,")" + base + R"(question_id":)" + s.question_id + R"(,")" + base + R"(number_of_choices":)" +
           s.NoChoices + R"(,")" + base + R"(choice_id":{"id":)" + s.choice_id + R"(, "name":{")" +
           EscapeJsonString(v.language) + R"(":")" + EscapeJsonString(answer) + R"("}}}},)";
}

std::string QuestionResult(const StatementValues& v, std::string_view answer, const QuestionScore& s) {
    // The two braces after max close score and result; the last one closes the whole statement, so
    // this fragment must come last.
    return R"("result":{"success":true,"response" : ")" + EscapeJsonString(answer) + R"(","score":{"scaled":)" +
           s.scaled + R"(, "raw":)" + s.raw + R"(, "min":)" + s.min + R"(, "max":)" + s.max + R"(}},"timestamp":")" +
           EscapeJsonString(v.time) + R"("})";
}

} // namespace

std::string StatementLanguage(int localeIndex) {
    // 0 and any index without a case give en-us.
    switch (localeIndex) {
    case 1:
        return "nl-be";
    case 2:
        return "el";
    case 3:
        return "it";
    default:
        return "en-us";
    }
}

std::string StatementTimestamp(std::chrono::system_clock::time_point now) {
    // Whole seconds of the instant; the UTC form is the one the login timestamp uses too.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    return platform::FormatUtcTimestamp(static_cast<std::int64_t>(seconds));
}

std::string PlainStatementText(const StatementValues& values, bool gameBool, bool scenarioBool, std::string_view verb,
                               std::string_view verbId, std::string_view obj, std::string_view objId,
                               const std::vector<std::string>& extra, const std::vector<std::string>& extraValue) {
    std::string text =
        "{" + Actor(values, gameBool) + Verb(verb, verbId) + Object(values, obj, objId) + ContextOpening(values);
    if (scenarioBool) {
        text += ScenarioAndLevel(values);
    }
    if (!extra.empty() && !extraValue.empty()) {
        const std::string base = EscapeJsonString(values.base);
        // Lists of unequal length stop at the shorter one (XAPIManager reports it).
        for (std::size_t i = 0; i < extra.size() && i < extraValue.size(); ++i) {
            // The name is escaped, the value is not: base b/, name hint and value "yes" with its
            // quotes add ,"b/hint":"yes" to the extensions.
            text += R"(,")" + base + EscapeJsonString(extra[i]) + R"(":)" + extraValue[i];
        }
    }
    // The first two braces close what ContextOpening left open, with or without extra items.
    text += R"(}},"result":{"success":true},"timestamp":")" + EscapeJsonString(values.time) + R"("})";
    return text;
}

std::string QuestionStatementText(const StatementValues& values, std::string_view verb, std::string_view verbId,
                                  std::string_view obj, std::string_view objId, std::string_view answer,
                                  const QuestionScore& score) {
    return "{" + Actor(values, false) + Verb(verb, verbId) + Object(values, obj, objId) + ContextOpening(values) +
           ScenarioAndLevel(values) + QuestionExtensions(values, answer, score) + QuestionResult(values, answer, score);
}

std::string RoomQuestionStatementText(const StatementValues& values, std::string_view verb, std::string_view verbId,
                                      std::string_view obj, std::string_view objId, std::string_view answer,
                                      const QuestionScore& score) {
    // room_id takes the place of scenario and level; the rest comes from the same fragments as in
    // QuestionStatementText.
    const std::string room = R"(,")" + EscapeJsonString(values.base) + R"(room_id":)" + XapiIdValue(values.room);
    return "{" + Actor(values, false) + Verb(verb, verbId) + Object(values, obj, objId) + ContextOpening(values) +
           room + QuestionExtensions(values, answer, score) + QuestionResult(values, answer, score);
}

// An id that reads as a JSON number stays a number: 12 gives 12, while a12 gives "a12" in quotes.
std::string XapiIdValue(std::string_view id) {
    if (platform::IsJsonNumber(id)) {
        return std::string(id);
    }
    return "\"" + EscapeJsonString(id) + "\"";
}

std::string XapiQuoted(std::string_view text) {
    return "\"" + EscapeJsonString(text) + "\"";
}

std::string XapiIdObject(std::string_view id) {
    return R"({"id":)" + XapiIdValue(id) + "}";
}

// The language key is fixed to en-us here, unlike the choice name in QuestionExtensions, which
// uses the statement's language.
std::string XapiNamedIdObject(std::string_view id, std::string_view name) {
    return R"({"id":)" + XapiIdValue(id) + R"(, "name":{"en-us":")" + EscapeJsonString(name) + R"("}})";
}

std::string XapiTypedIdObject(std::string_view id, std::string_view type, std::string_view name) {
    return R"({"id":)" + XapiIdValue(id) + R"(, "type":{"en-us":")" + EscapeJsonString(type) +
           R"("}, "name":{"en-us":")" + EscapeJsonString(name) + R"("}})";
}
