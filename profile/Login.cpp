/*
 * Checks a typed name and password against the store's statements and, on success, opens a new
 * session for that player. Awake reads the store's address and credential, which LoginCheck
 * combines with the typed text into one request. The sequence Check waits for the reply, sorts
 * failures and lets Decide judge the body; Accept then writes the preferences and switches the
 * panels. One flag, set by LoginCheck and cleared by Check, keeps two checks from overlapping.
 */
#include "profile/Login.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Uuid.h"
#include "platform/WallClock.h"
#include "profile/GlobalVar.h"
#include "profile/LrsAccountQuery.h"
#include "profile/PreferenceKeys.h"
#include "profile/RoomSession.h"
#include "shell/LocaleSelector.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

// Ties these strings to the members when the program's static objects are set up. The store's
// address, user, key and verb are left out because the constructor and Awake fill them.
static const platform::ComponentRegistration<Login> registration("Login", [](auto& type) {
    type.Field("userInput", &Login::userInput);
    type.Field("pwdInput", &Login::pwdInput);
    type.Field("warningText", &Login::warningText);
    type.Field("mainPanel", &Login::mainPanel);
    type.Field("thisPanel", &Login::thisPanel);
    type.Operation("LoginCheck", &Login::LoginCheck);
});

namespace {

// Only the space character goes, wherever it stands: "ann lee" becomes "annlee", while a tab
// stays.
std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The text of a string member, or nothing when it is absent or of another type.
std::optional<std::string> StringAt(const nlohmann::json& object, const std::string& key) {
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    // The type is tested first because get<std::string>() throws on a number, null or object, and
    // the store's answer may hold any of these.
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

// Gives a shared null value instead of failing, so calls can be nested: a missing "context" yields
// null, and looking up "extensions" in that yields null again. The result points into the given
// object, which must outlive it.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none;
    if (!object.is_object())
        return none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

} // namespace

Login::Login() : verbId(LrsAccountQuery::REGISTERED_VERB_ID) {}

void Login::Awake() {
    SetWarning("");
    platform::PreferenceStore& prefs = platform::Prefs();
    // Built once here, so LoginCheck keeps using this address even if the preference or the port
    // changes afterwards.
    lrsEndpoint = LrsAccountQuery::StatementResource(
        prefs.GetString(PreferenceKeys::COMPLETE_URL, PreferenceKeys::COMPLETE_URL_DEFAULT));
    username = prefs.GetString(PreferenceKeys::XAPI_USER, "noUser");
    password = prefs.GetString(PreferenceKeys::XAPI_KEY, "noKey");
}

void Login::LoginCheck() {
    if (checking_) {
        // A second tap while the store is being asked (only the browser's frames run on meanwhile).
        platform::LogInfo("Login: the store is still being asked");
        return;
    }
    platform::LogInfo("----------> Entered LoginCheck Function");
    if (userInput == nullptr || pwdInput == nullptr) {
        platform::LogError("Login: the name or password field is not set [" + gameObject().Path() + "]");
        return;
    }
    const std::optional<std::string> domain = platform::Settings::Current().Get(platform::SETTING_PLAYER_MAIL_DOMAIN);
    if (!domain) {
        // No mailbox can be made, so no account can be found.
        SetWarning("Wrong email");
        return;
    }
    const std::string name = WithoutBlanks(userInput->text());
    // The name is already stripped; this second pass removes spaces that came with the configured
    // domain.
    const std::string address = WithoutBlanks(name + "@" + *domain);
    const std::string typed = WithoutBlanks(pwdInput->text());
    if (name.empty()) {
        // "mailto:@domain" is no mailbox: a store is right to refuse the query, and no account can have it.
        platform::LogInfo("Wrong email");
        SetWarning("Wrong email");
        return;
    }

    platform::LogInfo("Query url is ready : " + LrsAccountQuery::QueryText(lrsEndpoint, address, verbId));
    // Against the school's server the answer holds this proof where a store of others holds the password.
    const std::string proof = platform::NewUuid();
    const platform::HttpRequest request = LrsAccountQuery::LoginRequest(
        LrsAccountQuery::QueryUrl(lrsEndpoint, address, verbId), username, password, typed, proof);
    platform::LogInfo("Http request is ready : " + LrsAccountQuery::Describe(request));
    platform::LogInfo("-------> Entered try");
    // Set before the sequence starts: on the desktop Check can finish inside StartSequence and
    // clear the flag, so setting it afterwards would block every later tap.
    checking_ = true;
    StartSequence(Check(request, name, address, typed, proof));
}

// The parameters are taken by value because the sequence can outlast LoginCheck, whose local
// strings are gone by the time the reply arrives.
platform::Sequence Login::Check(platform::HttpRequest request, std::string name, std::string address, std::string typed,
                                std::string proof) {
    // On the desktop the answer is there before the wait (the frame waits, as it always did); in the browser the
    // frame loop runs on until it comes.
    const std::shared_ptr<platform::HttpCall> call = platform::HttpClient::SendAwaited(std::move(request));
    co_await platform::WaitForReply(call);
    // Cleared as soon as the reply is there, ahead of every branch, so each outcome allows another
    // try.
    checking_ = false;
    const platform::HttpResponse& response = call->Response();

    switch (LrsAccountQuery::Classify(response)) {
    case LrsAccountQuery::Failure::None: {
        const bool checked = response.Header(LrsAccountQuery::CHECKED_HEADER) == "checked";
        // With the "checked" header the extension must equal the proof sent with this request;
        // without it, the typed password.
        switch (Decide(response.body, address, checked ? proof : typed)) {
        case Decision::Accepted:
            // The room session is handed over before Accept shows the main panel, so whatever that
            // panel starts finds it in place.
            RoomSession::Accept(checked, response.Header(LrsAccountQuery::SESSION_HEADER),
                                response.Header(LrsAccountQuery::ROLE_HEADER));
            Accept(name);
            break;
        case Decision::WrongPassword:
            platform::LogInfo("Wrong password");
            SetWarning("Wrong password");
            break;
        case Decision::WrongEmail:
            platform::LogInfo("Wrong email");
            SetWarning("Wrong email");
            break;
        }
        platform::LogInfo("------------> Responce Closed");
        co_return;
    }
    case LrsAccountQuery::Failure::TimedOut:
        platform::LogInfo("------------> Entered Catch");
        platform::LogError("The request timed out.");
        SetWarning("The request timed out. Please check your network connection and try again.");
        co_return;
    case LrsAccountQuery::Failure::Unauthorized:
        platform::LogInfo("------------> Entered Catch");
        // The warning stays as it was: the store's credential is the device's problem, not the pupil's.
        platform::LogError(LrsAccountQuery::StatusName(response.status) +
                           "Error querying LRS server. Unauthorized access. Please check your username and password.");
        co_return;
    // Covers a failed connection as well as a bad status; a 404 shows "The server answered with
    // status 404 (Not Found)."
    case LrsAccountQuery::Failure::Other:
        platform::LogInfo("------------> Entered Catch");
        platform::LogError("Error querying LRS server. " + LrsAccountQuery::ErrorMessage(response));
        SetWarning(LrsAccountQuery::ErrorMessage(response));
        co_return;
    }
}

Login::Decision Login::Decide(const std::string& body, const std::string& address, const std::string& typed) {
    // With exceptions switched off, malformed JSON gives a discarded value, which the test below
    // turns into WrongEmail like an answer without a statement array.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    const nlohmann::json& statements = Member(answer, "statements");
    if (answer.is_discarded() || !statements.is_array()) {
        platform::LogError("Login: the store's answer is not a statement list");
        return Decision::WrongEmail;
    }
    if (statements.empty()) {
        platform::LogInfo("First if is empty");
        // The final message follows below; this one only shows for the moment.
        SetWarning("Wrong email or password");
    }

    const std::string mailbox = "mailto:" + address;
    // Holds pointers into the parsed answer, valid only while that stays alive and unchanged in
    // this function.
    std::vector<const nlohmann::json*> ofMailbox;
    for (const nlohmann::json& statement : statements)
        if (StringAt(Member(statement, "actor"), "mbox") == mailbox)
            ofMailbox.push_back(&statement);
    if (ofMailbox.empty())
        return Decision::WrongEmail;

    platform::LogInfo("Checking for password");
    const platform::Settings& settings = platform::Settings::Current();
    // The password may stand under either of two configured extension names. If neither is set the
    // list stays empty and a known mailbox ends as WrongPassword.
    std::vector<std::string> keys;
    if (auto legacy = settings.Get(platform::SETTING_LEGACY_PASSWORD_EXTENSION))
        keys.push_back(*legacy);
    if (auto link = settings.Get(platform::SETTING_LARKMOOR_LINK))
        keys.push_back(*link + "password");
    // One match in any statement under any key is enough; with two statements and two keys up to
    // four values are compared. An absent or non-text value compares unequal.
    for (const nlohmann::json* statement : ofMailbox) {
        const nlohmann::json& extensions = Member(Member(*statement, "context"), "extensions");
        for (const std::string& key : keys)
            if (StringAt(extensions, key) == typed)
                return Decision::Accepted;
    }
    return Decision::WrongPassword;
}

// Stores the name without its mail domain, since the per-player keys are composed from it. For
// "ann" with a stored session 4, "Session_ann" becomes 5; a first login starts at 1.
void Login::Accept(const std::string& name) {
    platform::LogInfo("Password is correct");
    platform::PreferenceStore& prefs = platform::Prefs();
    prefs.SetString(PreferenceKeys::USERNAME, name);
    const std::string key = PreferenceKeys::Session(name);
    int session = prefs.GetInt(key, 0);
    // The highest number stays rather than wrapping round to a negative session id.
    if (session < std::numeric_limits<int>::max())
        ++session;
    prefs.SetInt(key, session);
    GlobalVar::loginTimestamp = platform::FormatUtcTimestamp(platform::UnixTimeNow());
    platform::LogInfo("Main panel should be up");
    if (mainPanel != nullptr)
        mainPanel->SetActive(true);
    if (thisPanel != nullptr)
        thisPanel->SetActive(false);
}

// Without a warning field the message is dropped and the login carries on.
void Login::SetWarning(const std::string& text) {
    if (warningText != nullptr)
        warningText->text = GameText(text);
}
