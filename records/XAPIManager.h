#pragma once
// The scene's link to the learning record store. Builds the three statement shapes from the player state of the
// moment, logs each, and hands it to the durable outbox; its frame step pumps the sender that posts the outbox to
// the store. The last one created is the instance.

#include "dialogue/ChoiceData.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

#include <string>
#include <vector>

class StatementOutbox;
class StatementSender;
struct StatementValues;

class XAPIManager : public platform::Component {
public:
    static inline XAPIManager* instance = nullptr;
    std::string endpoint; // the store's statement resource, from CompleteURL, followed while sending
    std::string user;     // basic-authentication user (XapiUser), followed while sending
    std::string key;      // basic-authentication key (XapiKey), followed while sending
    std::string larkmoorLink;

    static XAPIManager* GetInstance() { return instance; }

    void createXapiStatement(bool gameBool, bool scenarioBool, std::string verb, std::string verbId, std::string obj,
                             std::string objId, std::vector<std::string> extra, std::vector<std::string> extraValue);
    void createXapiStatementForQue(std::string verb, std::string verbId, std::string obj, std::string objId,
                                   std::string answer, ChoiceData choiceData);
    void createXapiStatementForQueMulti(std::string verb, std::string verbId, std::string obj, std::string objId,
                                        std::string answer, ChoiceData choiceData);
    // Writes the statement to the outbox and starts posting it; the sequence ends once it is safely stored.
    platform::Sequence SendRequest(std::string json);

    void Awake() override;
    void Update() override;
    ~XAPIManager() override;

    // The outbox of the running program in the persistent data folder, opened on first use; nullptr when it
    // cannot be opened (an error line says why).
    static StatementOutbox* Outbox();
    static StatementSender* Sender();

private:
    StatementValues ReadValues() const;
    // Takes over the store and credentials the server setup stored since the last look (it may run after this
    // manager was created, as on a device's first start).
    void FollowStoredTarget();
    void Publish(const std::string& text);

    std::string playerMailDomain_;
    std::string storedUrl_; // the preference values last taken over
    std::string storedUser_;
    std::string storedKey_;
};
