/*
 * Builds the server address from number fields, tests it with a query to the store and saves it if
 * that succeeds. Start limits the fields and hooks their change handlers, which put back rejected
 * input and show the connect button only while the fields are filled. GenerateURL joins the fields
 * into two base URLs and starts Test, which waits for the reply, then either saves and swaps
 * panels or explains the failure in the label. testing_ holds off a second query meanwhile, and
 * alive_ tells the handlers when the component is gone.
 */
#include "profile/InputFieldSetup.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "profile/BuildSettings.h"
#include "profile/LrsAccountQuery.h"
#include "profile/PreferenceKeys.h"
#include "shell/LocaleSelector.h"

#include <charconv>
#include <optional>

static const platform::ComponentRegistration<InputFieldSetup> registration("InputFieldSetup", [](auto& type) {
    type.Field("inputFields", &InputFieldSetup::inputFields);
    type.Field("connectBtn", &InputFieldSetup::connectBtn);
    type.Field("urlDisplayText", &InputFieldSetup::urlDisplayText);
    type.Field("panelToClose", &InputFieldSetup::panelToClose);
    type.Field("panelToOpen", &InputFieldSetup::panelToOpen);
    type.Operation("GenerateURL", &InputFieldSetup::GenerateURL);
});

namespace {

// Enough for 255, the largest value IsOctet accepts.
constexpr int ADDRESS_FIELD_LIMIT = 3;

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// A whole number from 0 to 255, written without a leading zero unless it is the single digit.
bool IsOctet(const std::string& text) {
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Parsing must reach the end of the text, so "12a" is refused although it starts with a
    // number.
    if (error != std::errc() || last != end)
        return false;
    // from_chars reads a minus sign, so "-5" gets this far and needs the lower bound.
    if (value < 0 || value > 255)
        return false;
    return text.size() == 1 || text[0] != '0';
}

} // namespace

InputFieldSetup::InputFieldSetup() : verbId(LrsAccountQuery::REGISTERED_VERB_ID) {}

InputFieldSetup::~InputFieldSetup() {
    *alive_ = false;
}

void InputFieldSetup::Start() {
    SetLabel("");
    SetupInputFields();
    // No field has changed yet, so the connect button's first state has to be set here.
    CheckAllFields();
}

void InputFieldSetup::SetupInputFields() {
    std::weak_ptr<bool> alive = alive_;
    for (platform::InputField* field : inputFields) {
        if (field == nullptr) {
            platform::LogError("InputFieldSetup: an address field is not set [" + gameObject().Path() + "]");
            continue;
        }
        field->characterLimit = ADDRESS_FIELD_LIMIT;
        field->contentType = platform::ContentType::IntegerNumber;
        // The starting text is the first one to fall back on, until an edit is accepted.
        lastValidInput[field] = field->text();
        // The handler holds only a weak reference to the flag, so the fields do not keep it alive;
        // the token is tested before any use of this.
        field->onValueChanged.push_back([this, alive, field](const std::string&) {
            if (auto token = alive.lock(); !token || !*token)
                return;
            ValidateInput(field);
            CheckAllFields();
        });
    }
}

void InputFieldSetup::ValidateInput(platform::InputField* inputField) {
    if (inputField == nullptr)
        return;
    const std::string text = inputField->text();
    // After "25", typing "256" fails here and "25" comes back. Blank text fails too, so clearing a
    // field that held "12" restores "12".
    if (!IsBlank(text) && IsOctet(text)) {
        lastValidInput[inputField] = text;
        return;
    }
    // Putting the last accepted text back notifies the field's handlers again, which then find it valid.
    const auto it = lastValidInput.find(inputField);
    inputField->SetText(it != lastValidInput.end() ? it->second : std::string());
}

bool InputFieldSetup::CheckAllFields() {
    bool allFilled = true;
    // A field that is not set counts as unfilled and keeps the button hidden; the chain of &&
    // stops before it would be dereferenced.
    for (platform::InputField* field : inputFields)
        allFilled = allFilled && field != nullptr && !IsBlank(field->text());
    if (connectBtn != nullptr)
        connectBtn->SetActive(allFilled);
    platform::LogInfo(allFilled ? "true" : "false");
    return allFilled;
}

void InputFieldSetup::GenerateURL() {
    if (testing_) {
        // A second tap while the store is being asked (only the browser's frames run on meanwhile).
        platform::LogInfo("Setup: the store is still being asked");
        return;
    }
    // A server with TLS (its certificate in the settings) is reached only over https:// and wss://.
    const bool secure = BuildSettings::SecureServer();
    std::string storeBase = secure ? "https://" : "http://";
    std::string roomBase = secure ? "wss://" : "ws://";
    for (platform::InputField* field : inputFields) {
        // Checked again here because the operation can be called without passing through the
        // button's visibility check.
        if (field == nullptr || IsBlank(field->text())) {
            platform::LogError("One or more input fields are empty.");
            SetLabel("Error: One or more fields are empty!");
            return;
        }
        // Each part brings its own dot: 12 and 34 give "12.34.", and the last dot is removed after
        // the loop.
        storeBase += field->text() + ".";
        roomBase += field->text() + ".";
    }
    // Both strings receive their dots together, so testing one is enough. With no fields the text
    // ends in "/" and is left as it is.
    if (storeBase.back() == '.') {
        storeBase.pop_back();
        roomBase.pop_back();
    }
    platform::LogInfo(storeBase);
    platform::LogInfo(roomBase);
    SetLabel("Please Wait");

    const platform::Settings& settings = platform::Settings::Current();
    const std::optional<std::string> mailbox = settings.Get(platform::SETTING_TEST_MAILBOX);
    const std::optional<std::string> user = settings.Get(platform::SETTING_DEFAULT_XAPI_USER);
    const std::optional<std::string> key = settings.Get(platform::SETTING_DEFAULT_XAPI_KEY);
    if (!mailbox || !user || !key) {
        // Without the build's identity the store cannot let the query in; nothing is sent.
        SetLabel(" Unauthorized access. Please check your username and password.");
        return;
    }

    // Comes before the query because Test contacts this same server; on later starts ConnectGame
    // makes the call with the saved address.
    BuildSettings::TrustServer(storeBase);
    const std::string resource = LrsAccountQuery::StatementResource(storeBase);
    platform::LogInfo("Query url is ready : " + LrsAccountQuery::QueryText(resource, *mailbox, verbId));
    const platform::HttpRequest request =
        LrsAccountQuery::Request(LrsAccountQuery::QueryUrl(resource, *mailbox, verbId), *user, *key);
    platform::LogInfo("Http request is ready : " + LrsAccountQuery::Describe(request));
    platform::LogInfo("-------> Entered try");
    // Set before the sequence starts: if Test ran to its end inside StartSequence, setting the
    // flag afterwards would block every later tap.
    testing_ = true;
    StartSequence(Test(request, storeBase, roomBase, *user, *key));
}

// The parameters are taken by value because the sequence outlives GenerateURL's call when it has
// to wait; references to that method's locals would dangle after the co_await.
platform::Sequence InputFieldSetup::Test(platform::HttpRequest request, std::string storeBase, std::string roomBase,
                                         std::string user, std::string key) {
    // On the desktop the answer is there before the wait (the frame waits, as it always did); in the browser the
    // frame loop runs on until it comes.
    const std::shared_ptr<platform::HttpCall> call = platform::HttpClient::SendAwaited(std::move(request));
    co_await platform::WaitForReply(call);
    // Cleared before the outcome is looked at, so success and every kind of failure alike allow
    // another try.
    testing_ = false;
    const platform::HttpResponse& response = call->Response();

    const LrsAccountQuery::Failure failure = LrsAccountQuery::Classify(response);
    if (failure == LrsAccountQuery::Failure::None) {
        platform::LogInfo("Http response is ready : " + LrsAccountQuery::Describe(response));
        platform::LogInfo("Entered using : UTF-8 text of " + std::to_string(response.body.size()) + " bytes");
        // Any successful answer, even an empty statement list, shows the store can be reached.
        SaveSetup(storeBase, roomBase, user, key);
        SetLabel("Prefs Saved. Please Wait");
        if (panelToClose != nullptr)
            panelToClose->SetActive(false);
        if (panelToOpen != nullptr)
            panelToOpen->SetActive(true);
        platform::LogInfo("------------> Responce Closed");
        co_return;
    }
    platform::LogInfo("------------> Entered Catch");
    switch (failure) {
    case LrsAccountQuery::Failure::TimedOut:
        platform::LogError("The request timed out.");
        SetLabel("The request timed out. Please check your network connection and try again.");
        break;
    case LrsAccountQuery::Failure::Unauthorized:
        platform::LogError(LrsAccountQuery::StatusName(response.status) +
                           "Error querying LRS server. Unauthorized access. Please check your username and password.");
        SetLabel(" Unauthorized access. Please check your username and password.");
        break;
    // Any failure other than a timeout or refused access is shown as a wrong URL; the log gets the
    // actual message.
    default:
        platform::LogError("Error querying LRS server. " + LrsAccountQuery::ErrorMessage(response));
        SetLabel("Incorrect URL. Please Try Again");
        break;
    }
}

// All label messages pass through here, so each goes through GameText, and a label that is not set
// is simply skipped.
void InputFieldSetup::SetLabel(const std::string& text) {
    if (urlDisplayText != nullptr)
        urlDisplayText->text = GameText(text);
}

void InputFieldSetup::SaveSetup(const std::string& storeBase, const std::string& roomBase, const std::string& user,
                                const std::string& key) {
    platform::PreferenceStore& prefs = platform::Prefs();
    // Replaces any player name stored before, so a new setup starts with no valid player.
    prefs.SetString(PreferenceKeys::USERNAME, PreferenceKeys::INVALID_USER);
    prefs.SetString(PreferenceKeys::COMPLETE_URL, storeBase);
    prefs.SetString(PreferenceKeys::COMPLETE_URL_WS, roomBase);
    prefs.SetString(PreferenceKeys::XAPI_USER, user);
    prefs.SetString(PreferenceKeys::XAPI_KEY, key);
    // ConnectGame reads this flag to choose between the setup panel and the normal start. It is
    // written last, after the addresses and credentials that a finished setup implies.
    prefs.SetInt(PreferenceKeys::CONNECTION, 1);
}
