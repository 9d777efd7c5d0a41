/*
 * Connections are counted here at two levels: a mutex-guarded State for one listener, and the
 * atomic processOpen shared by every listener in the process. Admit checks the counters, raises
 * them and hands the connection a Ticket; the Ticket's destructor or move assignment lowers them
 * again through Release. Guard and tickets share the State, so a ticket may outlive its guard. The
 * two functions at the end deal with plain HTTP answers and touch none of these counters.
 */
#include "server/ConnectionGuard.h"

#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unordered_map>

namespace server {

namespace {

constexpr auto WARNING_GAP = std::chrono::seconds(10);

std::atomic<std::size_t> processOpen{0};

std::size_t ComputeProcessCap() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        platform::LogWarning("Server: cannot read the open-files limit; at most 900 connections");
        return 900;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    // The bound of 16777216 turns an unlimited setting into a finite number to calculate with.
    const auto files = static_cast<std::size_t>(std::min<rlim_t>(limit.rlim_cur, 1u << 24));
    // Databases, logs, listeners, the resolver and whatever a library opens: a tenth, at least 64.
    const std::size_t reserve = std::max<std::size_t>(64, files / 10);
    // With 1024 files the reserve is 102 and the cap 922. With 80 files the reserve is 64, 80 is
    // not above 64 + 16, and the cap is the floor of 16; the test also keeps the unsigned
    // subtraction from wrapping.
    return files > reserve + 16 ? files - reserve : 16;
}

const char* Reason(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

} // namespace

struct ConnectionGuard::Ticket::State {
    std::string service;
    ConnectionLimits limits;
    std::size_t cap = 0;
    mutable std::mutex mutex;
    std::unordered_map<std::string, std::size_t> byAddress;
    std::size_t open = 0;
    std::size_t refusedSinceWarning = 0;
    std::chrono::steady_clock::time_point lastWarning{};
    bool warned = false;

    // Takes the same mutex as Admit and must run exactly once per admitted connection, as the
    // counters are unsigned and would wrap below zero. An address that reaches zero is erased, so
    // the map does not grow with every peer ever seen.
    void Release(const std::string& address) {
        std::lock_guard lock(mutex);
        if (const auto it = byAddress.find(address); it != byAddress.end() && --it->second == 0) {
            byAddress.erase(it);
        }
        --open;
        --processOpen;
    }
};

ConnectionGuard::Ticket& ConnectionGuard::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        // The place already held is given back before the new one is taken over; the move leaves
        // `other` without a state, so its destructor releases nothing.
        if (state_) {
            state_->Release(address_);
        }
        state_ = std::move(other.state_);
        address_ = std::move(other.address_);
    }
    return *this;
}

ConnectionGuard::Ticket::~Ticket() {
    if (state_) {
        state_->Release(address_);
    }
}

ConnectionGuard::ConnectionGuard(std::string service, ConnectionLimits limits)
    : state_(std::make_shared<Ticket::State>()) {
    state_->service = std::move(service);
    state_->limits = limits;
    const std::size_t process = ProcessConnectionCap();
    state_->cap = limits.total == 0 ? process : std::min(limits.total, process);
}

ConnectionGuard::~ConnectionGuard() = default;

ConnectionGuard::Ticket ConnectionGuard::Admit(const std::string& address, Verdict* why) {
    Ticket::State& s = *state_;
    std::lock_guard lock(s.mutex);
    Verdict verdict = Verdict::Admitted;
    // operator[] inserts a zero entry for a new address. The refusal branch erases it again, or
    // refused peers would pile up in the map; `mine` refers into the map and must not be used
    // after that.
    std::size_t& mine = s.byAddress[address];
    if (s.open >= s.cap || processOpen.load() >= ProcessConnectionCap()) {
        verdict = Verdict::ServerFull;
    } else if (mine >= s.limits.perAddress) {
        verdict = Verdict::AddressFull;
    }
    if (why != nullptr) {
        *why = verdict;
    }
    if (verdict != Verdict::Admitted) {
        if (mine == 0) {
            s.byAddress.erase(address);
        }
        ++s.refusedSinceWarning;
        const auto now = std::chrono::steady_clock::now();
        // The first refusal is logged at once; later ones only add to the count until ten seconds
        // have passed. The count includes the refusal being logged.
        if (!s.warned || now - s.lastWarning >= WARNING_GAP) {
            s.warned = true;
            s.lastWarning = now;
            platform::LogWarning(
                s.service + ": connection refused, " +
                (verdict == Verdict::ServerFull
                     ? std::to_string(s.open) + " open of the cap of " + std::to_string(s.cap) + " (open files allow " +
                           std::to_string(ProcessConnectionCap()) + " for every service)"
                     : std::to_string(s.limits.perAddress) + " already open from this address") +
                "; " + std::to_string(s.refusedSinceWarning) + " refused since the last such line [" + address + "]");
            s.refusedSinceWarning = 0;
        }
        return Ticket();
    }
    ++mine;
    ++s.open;
    ++processOpen;
    Ticket ticket;
    ticket.state_ = state_;
    ticket.address_ = address;
    return ticket;
}

std::size_t ConnectionGuard::Open() const {
    std::lock_guard lock(state_->mutex);
    return state_->open;
}

std::size_t ConnectionGuard::Cap() const {
    return state_->cap;
}

std::size_t ProcessConnectionCap() {
    static const std::size_t cap = ComputeProcessCap();
    return cap;
}

std::size_t ProcessConnectionsOpen() {
    return processOpen.load();
}

std::string PlainHttpAnswer(int status) {
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
}

void AnswerWithoutWaiting(int socketHandle, const std::string& answer) {
    (void)::send(socketHandle, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

} // namespace server
