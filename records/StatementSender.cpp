/*
 * Moves statements from the outbox to the store over HTTP, one step per Pump. Start reads waiting
 * entries and launches posts as flights; Settle judges each finished one and lists it for removal,
 * sets it aside or counts a failure that pauses posting. consecutiveFailures_ and pausedUntil_
 * carry the store's state between calls, and mayHaveWaiting_ spares the database a query when
 * nothing waits. No post starts until SetTarget has given an endpoint.
 */
#include "records/StatementSender.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "records/StatementOutbox.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

using platform::LogError;
using platform::LogInfo;
using platform::LogWarning;

namespace {

// Answers that say the statement itself is wrong; sending it again cannot help.
bool BlamesStatement(long status) {
    return status == 400 || status == 409 || status == 413;
}

// 204, or 2xx with the id list that xAPI's POST answers: anything else (an HTML page from a portal, say) is not
// taken as proof that the store has the statement.
bool Confirms(const platform::HttpResponse& response, const std::string& id) {
    if (!response.Succeeded()) {
        return false;
    }
    if (response.status == 204) {
        return true;
    }
    // With exceptions off, unparsable text gives a discarded value, which is no array, so it
    // counts as unconfirmed.
    const nlohmann::json ids = nlohmann::json::parse(response.body, nullptr, false);
    if (!ids.is_array()) {
        return false;
    }
    return std::any_of(ids.begin(), ids.end(), [&](const nlohmann::json& item) { return item == id; });
}

std::string Shortened(const std::string& text) {
    constexpr std::size_t LIMIT = 300;
    return text.size() <= LIMIT ? text : text.substr(0, LIMIT) + "...";
}

} // namespace

StatementSender::StatementSender(StatementOutbox& outbox, platform::HttpClient& client)
    : outbox_(outbox), client_(client) {}

StatementSender::~StatementSender() {
    for (const Flight& flight : flights_) {
        flight.call->Cancel();
    }
}

void StatementSender::Pump(double nowSeconds) {
    std::vector<std::string> accepted;
    for (auto it = flights_.begin(); it != flights_.end();) {
        if (it->call->IsDone()) {
            Settle(*it, nowSeconds, accepted);
            it = flights_.erase(it);
        } else {
            ++it;
        }
    }
    // Must come before Start: settled flights have left flights_, so their rows would count as
    // waiting and be posted a second time.
    outbox_.Remove(accepted);
    if (!IsPaused(nowSeconds)) {
        Start(nowSeconds);
    }
}

void StatementSender::Start(double /*nowSeconds*/) {
    if (flights_.size() >= maxInFlight_ || !mayHaveWaiting_ || target_.endpoint.empty()) {
        return;
    }
    // While the store is failing, one post at a time probes it; the others wait for it to come back.
    const std::size_t room = consecutiveFailures_ > 0 ? (flights_.empty() ? 1 : 0) : maxInFlight_ - flights_.size();
    // Eight allowed and three in flight leave room for 5. After a failure the room is 1, and only
    // once no flight is left.
    if (room == 0) {
        return;
    }
    std::set<std::string> inFlight;
    for (const Flight& flight : flights_) {
        inFlight.insert(flight.id);
    }
    const std::vector<OutboxEntry> entries = outbox_.Waiting(room, inFlight);
    // Fewer rows than asked for means the outbox holds no others to send; the query rests until
    // Notify or Settle sets the flag again.
    if (entries.size() < room) {
        mayHaveWaiting_ = false;
    }
    for (const OutboxEntry& entry : entries) {
        platform::HttpRequest request;
        request.method = "POST";
        request.url = target_.endpoint;
        request.body = entry.body;
        request.timeoutMs = POST_TIME_OUT_MS;
        request.headers = {{"Authorization", platform::BasicAuthorization(target_.user, target_.key)},
                           {"X-Experience-API-Version", "1.0.3"},
                           {"Content-Type", "application/json"}};
        flights_.push_back({entry.id, client_.Send(std::move(request)), consecutiveFailures_});
    }
}

void StatementSender::Settle(const Flight& flight, double nowSeconds, std::vector<std::string>& accepted) {
    const platform::HttpResponse& response = flight.call->Response();
    if (Confirms(response, flight.id)) {
        accepted.push_back(flight.id);
        ++acceptedCount_;
        failing_.erase(flight.id);
        if (consecutiveFailures_ > 0) {
            LogInfo("xAPI: the store answers again; sending the statements kept meanwhile");
        }
        consecutiveFailures_ = 0;
        pausedUntil_ = 0;
        mayHaveWaiting_ = true;
        return;
    }
    // A refusal for content leaves the failure count and the pause as they are.
    if (!response.TransportFailed() && BlamesStatement(response.status)) {
        outbox_.SetAside(flight.id, response.status, Shortened(response.body));
        LogError("xAPI: the store refused a statement (" + std::to_string(response.status) +
                 "): " + Shortened(response.body) + " [" + flight.id + "]");
        failing_.erase(flight.id);
        mayHaveWaiting_ = true;
        return;
    }
    if (SetAsideIfNeverTaken(flight, response)) {
        mayHaveWaiting_ = true;
        return;
    }
    // Eight posts start at 0 failures: the first to fail raises the count to 1, the other seven
    // find 0 < 1 and return. The later probe starts at 1 and, if it fails, raises it to 2.
    if (flight.failuresAtStart < consecutiveFailures_) {
        return; // this round's failure has already been counted
    }
    ++consecutiveFailures_;
    // Doubles per failed round: 1, 2, 4, 8, 16, 32 seconds, then 60 from the seventh on, where 64
    // is cut. The exponent is capped at 16.
    const double backOff =
        std::min(MAX_BACK_OFF_SECONDS, FIRST_BACK_OFF_SECONDS * std::pow(2.0, std::min(consecutiveFailures_ - 1, 16)));
    pausedUntil_ = std::max(pausedUntil_, nowSeconds + backOff);
    mayHaveWaiting_ = true;
    if (consecutiveFailures_ == 1) {
        const std::string reason =
            response.TransportFailed() ? response.errorMessage : "answer " + std::to_string(response.status);
        LogWarning("xAPI: statements are kept in the outbox until the store answers (" + reason + ")");
    }
}

bool StatementSender::SetAsideIfNeverTaken(const Flight& flight, const platform::HttpResponse& response) {
    const bool answered = !response.TransportFailed();
    // Answered failures are counted in the outbox, so a file-backed one carries them into the next
    // run; failing_ covers this run only.
    const int answeredFailures = outbox_.CountAttempt(flight.id, answered);
    FailureRecord& record = failing_[flight.id];
    // Baseline for judging whether others got through: if acceptedCount_ was 5 at the first
    // failure, a third failure with it at 6 sets the statement aside, while at 5 it keeps waiting
    // unless the answered limit is reached.
    if (record.failures == 0) {
        record.acceptedBefore = acceptedCount_;
    }
    ++record.failures;
    const bool othersTaken = record.failures >= LONE_FAILURE_LIMIT && acceptedCount_ > record.acceptedBefore;
    if (!othersTaken && answeredFailures < MAX_ANSWERED_FAILURES) {
        return false;
    }
    const std::string answer = answered ? "answer " + std::to_string(response.status) + ": " + Shortened(response.body)
                                        : "no answer: " + response.errorMessage;
    // Status 0 records that the last failure had no HTTP answer.
    outbox_.SetAside(flight.id, answered ? response.status : 0, answer);
    LogError("xAPI: the store never accepts a statement (" + answer + "); it is kept aside [" + flight.id + "]");
    failing_.erase(flight.id);
    return true;
}
