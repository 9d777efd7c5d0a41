/*
 * Turns player state and preferences into xAPI statements, logs them and stores them in an outbox,
 * from which a sender posts them to the store. Each create call takes the same path: read the
 * values, build the text, publish it, add it to the outbox, then wake and pump the sender. Outbox
 * and sender sit in one process-wide session, so they outlast the manager that used them. Endpoint
 * and credentials are polled from the preferences, and only the manager registered as instance
 * hands them to the sender.
 */
#include "records/XAPIManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "profile/GlobalVar.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementOutbox.h"
#include "records/StatementSender.h"
#include "records/StatementText.h"
#include "rooms/ModCodeHolder.h"

#include <filesystem>
#include <memory>

// No scene fields: the store comes from the preferences and the activity base from the settings.
static const platform::ComponentRegistration<XAPIManager> registration("XAPIManager");

namespace {

constexpr const char* STORE_PORT_AND_PATH = ":8443/xapi/statements";
constexpr const char* NO_KEY = "noKey";
const std::string RULE(76, '-');

// One outbox and sender for the whole run; they outlive scenes and follow the engine's data folder.
struct OutboxSession {
    std::string folder;
    std::unique_ptr<StatementOutbox> outbox;
    std::unique_ptr<StatementSender> sender;
};

OutboxSession& Session() {
    static OutboxSession session;
    return session;
}

// Reuses the open pair while the data folder is unchanged; a different folder closes it and opens
// another. If opening fails both pointers stay null, and because the reuse test needs an outbox,
// the next call tries again.
OutboxSession& OpenSession() {
    OutboxSession& session = Session();
    const std::string folder = platform::PersistentDataPath();
    if (session.outbox && session.folder == folder) {
        return session;
    }
    // The sender was built on a reference to the outbox, so it has to go first.
    session.sender.reset();
    session.outbox.reset();
    session.folder = folder;
    // An empty folder gives no place for a file, so the outbox is opened under the name :memory:
    // instead of a path.
    const std::filesystem::path file =
        folder.empty() ? std::filesystem::path(":memory:") : std::filesystem::path(folder) / StatementOutbox::FILE_NAME;
    session.outbox = StatementOutbox::Open(file);
    if (session.outbox) {
        session.sender = std::make_unique<StatementSender>(*session.outbox, platform::HttpClient::Shared());
    }
    return session;
}

// The settings file's loader names missing settings in its error line; here one warning per run says what that
// does to the statements.
std::string SettingOrWarning(std::string_view name) {
    const std::optional<std::string> value = platform::Settings::Current().Find(name);
    // One flag serves every setting read through here: if the link and the mail domain are both
    // missing, only the link is named, because Awake reads it first.
    static bool warned = false;
    if (!value && !warned) {
        warned = true;
        platform::LogWarning("xAPI: setting " + std::string(name) + " is missing; statements are built without it [" +
                             platform::Settings::Current().Origin() + "]");
    }
    return value.value_or("");
}

// Filled by position, so the order must match the fields of QuestionScore; they are all strings,
// and a swapped pair would still compile.
QuestionScore ScoreOf(const ChoiceData& data) {
    return {data.question_id, data.NoChoices, data.choice_id, data.scaled, data.raw, data.min, data.max};
}

} // namespace

void XAPIManager::Awake() {
    if (instance != nullptr && instance != this) {
        platform::LogInfo("xAPI: a second XAPIManager was found; the newer one is used");
    }
    instance = this;
    FollowStoredTarget();
    larkmoorLink = SettingOrWarning(platform::SETTING_LARKMOOR_LINK);
    playerMailDomain_ = SettingOrWarning(platform::SETTING_PLAYER_MAIL_DOMAIN);
    // Statements left from an earlier run go out as soon as the store answers.
    if (StatementSender* sender = Sender()) {
        // The target is set before the wake-up, so that the sender does not start on leftover
        // statements without it.
        sender->SetTarget({endpoint, user, key});
        sender->Notify();
    }
}

void XAPIManager::Update() {
    // A replaced manager can still get frame steps. Without this check two managers would
    // overwrite each other's target and pump the shared sender twice in a frame.
    if (instance != this) {
        return;
    }
    StatementSender* sender = Sender();
    if (sender == nullptr) {
        return;
    }
    FollowStoredTarget();
    const SenderTarget& target = sender->Target();
    // Comparing with the sender's own target also catches a value assigned directly to the public
    // fields.
    if (target.endpoint != endpoint || target.user != user || target.key != key) {
        sender->SetTarget({endpoint, user, key});
    }
    sender->Pump(platform::Time());
}

XAPIManager::~XAPIManager() {
    // A newer manager may have taken over already, and its registration must survive the end of
    // this one.
    if (instance == this) {
        instance = nullptr;
    }
}

// Compares each preference with the value last taken over, not with the live field. If the
// object's user is set to A while the preference stays B, A is kept until the preference becomes
// C, which then replaces it. At the first look the remembered values are empty, so any non-empty
// preference counts as changed.
void XAPIManager::FollowStoredTarget() {
    platform::PreferenceStore& prefs = platform::Prefs();
    std::string url = prefs.GetString(PreferenceKeys::COMPLETE_URL, PreferenceKeys::COMPLETE_URL_DEFAULT);
    std::string storedUser = prefs.GetString(PreferenceKeys::XAPI_USER, NO_KEY);
    std::string storedKey = prefs.GetString(PreferenceKeys::XAPI_KEY, NO_KEY);
    // Only what the setup changed since the last look is taken over, so a target set on the object stays.
    if (url != storedUrl_) {
        endpoint = url + STORE_PORT_AND_PATH;
        storedUrl_ = std::move(url);
    }
    if (storedUser != storedUser_) {
        user = storedUser;
        storedUser_ = std::move(storedUser);
    }
    if (storedKey != storedKey_) {
        key = storedKey;
        storedKey_ = std::move(storedKey);
    }
}

StatementOutbox* XAPIManager::Outbox() {
    return OpenSession().outbox.get();
}

StatementSender* XAPIManager::Sender() {
    return OpenSession().sender.get();
}

// The user name is read first because the session, episode and level keys are made from it, and
// the level key needs the episode too. Without stored values the session is 0 and the level 1; an
// absent room becomes empty text.
StatementValues XAPIManager::ReadValues() const {
    platform::PreferenceStore& prefs = platform::Prefs();
    StatementValues v;
    v.user = prefs.GetString(PreferenceKeys::USERNAME, PreferenceKeys::INVALID_USER);
    v.session = std::to_string(prefs.GetInt(PreferenceKeys::Session(v.user), 0));
    v.loginTime = GlobalVar::loginTimestamp;
    v.device = platform::DeviceModel();
    v.language = LocaleIndex::LanguageCode(prefs.GetInt(PreferenceKeys::LOCALE_KEY, 0));
    const int episode = prefs.GetInt(PreferenceKeys::CurrentEpisodeKey(v.user), PreferenceKeys::DEFAULT_EPISODE);
    v.episode = std::to_string(episode);
    v.level = std::to_string(prefs.GetInt(PreferenceKeys::ScenarioLevel(episode, v.user), 1));
    v.room = ModCodeHolder::modCode.value_or("");
    v.time = platform::FormatUtcTimestamp(platform::UnixTimeNow());
    v.base = larkmoorLink;
    v.domain = playerMailDomain_;
    return v;
}

void XAPIManager::Publish(const std::string& text) {
    platform::LogInfo(RULE);
    platform::LogInfo(RULE);
    platform::LogInfo(text);
    platform::LogInfo(RULE);
    platform::LogInfo(RULE);
    StartSequence(SendRequest(text));
}

void XAPIManager::createXapiStatement(bool gameBool, bool scenarioBool, std::string verb, std::string verbId,
                                      std::string obj, std::string objId, std::vector<std::string> extra,
                                      std::vector<std::string> extraValue) {
    // A mismatch is only logged; the statement is still built and published.
    if (extra.size() != extraValue.size()) {
        platform::LogError("xAPI: extension lists differ in length (" + std::to_string(extra.size()) + " names, " +
                           std::to_string(extraValue.size()) + " values); the extra ones are left out [" + verb + "]");
    }
    Publish(PlainStatementText(ReadValues(), gameBool, scenarioBool, verb, verbId, obj, objId, extra, extraValue));
}

void XAPIManager::createXapiStatementForQue(std::string verb, std::string verbId, std::string obj, std::string objId,
                                            std::string answer, ChoiceData choiceData) {
    Publish(QuestionStatementText(ReadValues(), verb, verbId, obj, objId, answer, ScoreOf(choiceData)));
}

void XAPIManager::createXapiStatementForQueMulti(std::string verb, std::string verbId, std::string obj,
                                                 std::string objId, std::string answer, ChoiceData choiceData) {
    Publish(RoomQuestionStatementText(ReadValues(), verb, verbId, obj, objId, answer, ScoreOf(choiceData)));
}

// The text is taken by value so that the coroutine owns a copy, independent of the caller's
// string.
platform::Sequence XAPIManager::SendRequest(std::string json) {
    StatementOutbox* outbox = Outbox();
    StatementSender* sender = Sender();
    if (outbox == nullptr || sender == nullptr || !outbox->Add(json)) {
        co_return; // the outbox wrote the error line
    }
    sender->Notify();
    // A manager that is no longer the instance still stores and pumps its statement, but leaves
    // the sender's target alone.
    if (instance == this) {
        sender->SetTarget({endpoint, user, key});
    }
    sender->Pump(platform::Time());
}
