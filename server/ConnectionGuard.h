#pragma once
// Connections one listener admits: a cap per peer address and one for the listener, under the cap of the whole
// process, which keeps enough file descriptors free for the databases, logs and listeners. Each admitted
// connection holds a Ticket until it ends; a refusal writes one warning line per listener every few seconds.
// Also the raw HTTP answers the listeners give without a request handler (503, 413, 431).

#include <cstddef>
#include <memory>
#include <string>

namespace server {

struct ConnectionLimits {
    std::size_t perAddress = 64; // connections one peer address may hold open
    std::size_t total = 0;       // connections of this listener; 0: as many as the process cap allows
};

class ConnectionGuard {
public:
    enum class Verdict { Admitted, AddressFull, ServerFull };

    // Held by a connection for its life; releases its place when destroyed. Empty when refused.
    class Ticket {
    public:
        Ticket() = default;
        Ticket(Ticket&&) noexcept = default;
        Ticket& operator=(Ticket&&) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket();
        explicit operator bool() const { return state_ != nullptr; }

    private:
        friend class ConnectionGuard;
        struct State;
        std::shared_ptr<State> state_;
        std::string address_;
    };

    // `service` names the listener in log lines ("Rooms", "LRS", "Modules").
    ConnectionGuard(std::string service, ConnectionLimits limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Safe from any thread. `why`, when given, says what decided.
    Ticket Admit(const std::string& address, Verdict* why = nullptr);
    std::size_t Open() const;
    std::size_t Cap() const;

private:
    std::shared_ptr<Ticket::State> state_;
};

// The connections every listener of the process may hold together: the open-files limit (raised to its hard limit
// on first use) less a reserve for everything else the process opens.
std::size_t ProcessConnectionCap();
// Connections open in every listener of the process.
std::size_t ProcessConnectionsOpen();

// A whole HTTP/1.1 answer without a body that closes the connection: 413, 431, 503 and the like.
std::string PlainHttpAnswer(int status);
// Writes `answer` to a just accepted socket without waiting (what does not fit is dropped); the caller closes it.
void AnswerWithoutWaiting(int socketHandle, const std::string& answer);

} // namespace server
