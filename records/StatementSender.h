#pragma once
// Drains the statement outbox to the store without blocking the frame: Pump, called once per frame with the engine
// clock, collects finished posts and starts new ones. Accepted statements leave the outbox; transport errors,
// time-outs, 429, 5xx and other answers that do not blame the statement pause all posting with a growing back-off;
// 400, 409 and 413 set the statement aside with the answer and one error line. So does a statement the store never
// takes: one that failed LONE_FAILURE_LIMIT times while the store accepted others, or that the store answered
// without accepting it MAX_ANSWERED_FAILURES times.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class HttpCall;
class HttpClient;
struct HttpResponse;
} // namespace platform

class StatementOutbox;

struct SenderTarget {
    std::string endpoint; // the statement resource, e.g. http://10.0.0.5:8443/xapi/statements
    std::string user;
    std::string key;
};

class StatementSender {
public:
    static constexpr std::size_t DEFAULT_IN_FLIGHT = 8;
    static constexpr long POST_TIME_OUT_MS = 10000;
    static constexpr double FIRST_BACK_OFF_SECONDS = 1.0;
    static constexpr double MAX_BACK_OFF_SECONDS = 60.0;
    static constexpr int LONE_FAILURE_LIMIT = 3;
    static constexpr int MAX_ANSWERED_FAILURES = 10;

    StatementSender(StatementOutbox& outbox, platform::HttpClient& client);
    ~StatementSender(); // drops posts still running; their statements stay in the outbox

    void SetTarget(SenderTarget target) { target_ = std::move(target); }
    const SenderTarget& Target() const { return target_; }
    void SetMaxInFlight(std::size_t count) { maxInFlight_ = count == 0 ? 1 : count; }

    // `nowSeconds` is the engine clock; after a pause posting starts again once it has passed the pause's end.
    void Pump(double nowSeconds);
    // A new statement is in the outbox: the next Pump looks for it even while it believes nothing waits.
    void Notify() { mayHaveWaiting_ = true; }
    std::size_t InFlight() const { return flights_.size(); }
    bool IsPaused(double nowSeconds) const { return nowSeconds < pausedUntil_; }
    int ConsecutiveFailures() const { return consecutiveFailures_; }

private:
    struct Flight {
        std::string id;
        std::shared_ptr<platform::HttpCall> call;
        int failuresAtStart = 0; // posts of one round that fail together count as one failure
    };
    struct FailureRecord {
        int failures = 0;
        long acceptedBefore = 0; // statements accepted before its first failure
    };
    void Settle(const Flight& flight, double nowSeconds, std::vector<std::string>& accepted);
    void Start(double nowSeconds);
    // True when the failed statement is set aside as one the store will never take.
    bool SetAsideIfNeverTaken(const Flight& flight, const platform::HttpResponse& response);

    StatementOutbox& outbox_;
    platform::HttpClient& client_;
    SenderTarget target_;
    std::size_t maxInFlight_ = DEFAULT_IN_FLIGHT;
    std::vector<Flight> flights_;
    double pausedUntil_ = 0;
    int consecutiveFailures_ = 0;
    bool mayHaveWaiting_ = true;
    long acceptedCount_ = 0;
    std::map<std::string, FailureRecord> failing_; // statements of this run that failed, by id
};
