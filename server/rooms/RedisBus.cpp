/*
 * Connects the servers that share rooms through Redis: messages travel by publish and subscribe,
 * while ownership, saved rooms and heartbeats live in keys. Sends, saves and drops only join a
 * queue, which Flush writes in one go; their answers are read by a later Flush or before the next
 * direct command. Calls that need an answer go through RunAll and wait for it. A second
 * connection, on a thread of its own, receives the messages. Ownership rests on the room key: the
 * scripts compare or set it within one step on Redis, so a server that lost a room cannot
 * overwrite it.
 */
#include "platform/Log.h"
#include "server/rooms/RoomBus.h"

#include <charconv>

#ifdef LARKMOOR_HAVE_HIREDIS
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <hiredis/hiredis.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#endif

namespace server::rooms {

using platform::LogError;
using platform::LogInfo;
using platform::LogWarning;

std::optional<RedisBusOptions> ParseRedisUrl(const std::string& url, std::string& error) {
    const std::string scheme = "redis://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        error = "--rooms-redis needs an address redis://HOST:PORT";
        return std::nullopt;
    }
    std::string rest = url.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') {
        rest.pop_back();
    }
    RedisBusOptions options;
    const auto colon = rest.rfind(':');
    options.host = colon == std::string::npos ? rest : rest.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        int value = 0;
        const auto [end, problem] = std::from_chars(port.data(), port.data() + port.size(), value);
        // from_chars stops at the first character that is no digit, so `end` must have reached the
        // end of the text: 6379x is refused, and so is an empty port.
        if (problem != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
            error = "--rooms-redis: the port must be a number from 1 to 65535";
            return std::nullopt;
        }
        options.port = value;
    }
    // The split is at the last colon, so user:word@cache:6379 leaves user:word@cache as the host
    // and is refused here for its @.
    if (options.host.empty() || options.host.find_first_of("@/?#") != std::string::npos) {
        error = "--rooms-redis needs an address redis://HOST:PORT (no user, password or path)";
        return std::nullopt;
    }
    return options;
}

#ifdef LARKMOOR_HAVE_HIREDIS

namespace {

// The constants below are built from this one at start-up. Within one source file that happens in
// the order of definition, so it must stay above them.
const std::string PREFIX = "larkmoor:rooms:";

std::string ProcessChannel(ProcessId process) {
    return PREFIX + "to:" + std::to_string(process);
}
const std::string ALL_CHANNEL = PREFIX + "all";
const std::string NEXT_PROCESS = PREFIX + "next-process";
// The set of servers that have joined. A number stays in it after its server stopped, until Forget
// removes it; the heartbeat key tells who is alive.
const std::string MEMBERS = PREFIX + "servers";
// Expires by itself after heartbeatTtl unless Beat sets it again.
std::string AliveKey(ProcessId process) {
    return PREFIX + "alive:" + std::to_string(process);
}
// The set of room ids a server owns: filled by ReserveRoom and by a claim, and the list from which
// ClaimRoom takes a stopped server's rooms.
std::string OwnedKey(ProcessId process) {
    return PREFIX + "owned:" + std::to_string(process);
}
// Holds the owner's number. SAVE_SCRIPT and DROP_SCRIPT compare it before they touch the room's
// data.
std::string RoomKey(const std::string& roomId) {
    return PREFIX + "room:" + roomId;
}
std::string StateKey(const std::string& roomId) {
    return PREFIX + "state:" + roomId;
}
std::string ModuleKey(const std::string& roomId) {
    return PREFIX + "module:" + roomId;
}
// A hash from room id to the sequence of the last save that was accepted, read by LastSave.
std::string SavesKey(ProcessId process) {
    return PREFIX + "saved:" + std::to_string(process);
}

// KEYS: the room, its state, its module, the server's last saves; ARGV: the saving server, the room id, the save's
// sequence, the state, the module (with the first save only).
const std::string SAVE_SCRIPT = R"(if redis.call('GET', KEYS[1]) ~= ARGV[1] then return 0 end
redis.call('SET', KEYS[2], ARGV[4])
if ARGV[5] then redis.call('SET', KEYS[3], ARGV[5]) end
redis.call('HSET', KEYS[4], ARGV[2], ARGV[3])
return 1)";
// KEYS: the room, its state, its module, the server's rooms, its last saves; ARGV: the server, the room id.
const std::string DROP_SCRIPT = R"(if redis.call('GET', KEYS[1]) == ARGV[1] then
  redis.call('DEL', KEYS[1], KEYS[2], KEYS[3])
end
redis.call('SREM', KEYS[4], ARGV[2])
redis.call('HDEL', KEYS[5], ARGV[2])
return 0)";
// KEYS: the stopped server's heartbeat, its rooms, the claiming server's rooms; ARGV: the claiming server, the prefix.
// Answers [] when the stopped server runs again or has no room left, [id] for a room deleted meanwhile, else
// [id, state, module].
const std::string CLAIM_SCRIPT = R"(if redis.call('EXISTS', KEYS[1]) == 1 then return {} end
local id = redis.call('SPOP', KEYS[2])
if not id then return {} end
local state = redis.call('GET', ARGV[2] .. 'state:' .. id)
if not state or not redis.call('SET', ARGV[2] .. 'room:' .. id, ARGV[1], 'XX') then return {id} end
redis.call('SADD', KEYS[3], id)
return {id, state, redis.call('GET', ARGV[2] .. 'module:' .. id)})";
// KEYS: the stopped server's heartbeat, the members; ARGV: the stopped server. Only a server still stopped goes.
const std::string FORGET_SCRIPT = R"(if redis.call('EXISTS', KEYS[1]) == 0 then redis.call('SREM', KEYS[2], ARGV[1]) end
return 0)";

struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

struct ContextFree {
    void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextFree>;

// Splits into whole seconds and microseconds: 1500 ms gives 1 s and 500000 us.
timeval TimeVal(std::chrono::milliseconds ms) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
    return tv;
}

// Reads a server number from an integer reply (INCR) or from text (GET, SMEMBERS). Missing,
// unreadable or out of range gives 0, which stands for no server: 8388607 is the highest number
// accepted.
ProcessId ToProcess(const redisReply* reply) {
    if (reply == nullptr) {
        return 0;
    }
    long long value = 0;
    if (reply->type == REDIS_REPLY_INTEGER) {
        value = reply->integer;
    } else if (reply->type == REDIS_REPLY_STRING) {
        std::from_chars(reply->str, reply->str + reply->len, value);
    }
    return value > 0 && value < (1LL << 23) ? static_cast<ProcessId>(value) : 0;
}

std::optional<std::string> TextOf(const redisReply* reply) {
    if (reply == nullptr || reply->type != REDIS_REPLY_STRING) {
        return std::nullopt;
    }
    return std::string(reply->str, reply->len);
}

// The command connection, queued_, pending_ and outcome_ have no lock, so the calls that use them
// must come from one thread at a time. The listener shares only listenFd_, under listenMutex_, and
// the atomic stopping_.
class RedisBus final : public RoomBus {
public:
    explicit RedisBus(RedisBusOptions options) : options_(std::move(options)) {}
    ~RedisBus() override { StopListening(); }

    ProcessId Join() override {
        // INCR is atomic, so two servers that join at once get different numbers.
        const Reply number = Run({"INCR", NEXT_PROCESS});
        const ProcessId self = ToProcess(number.get());
        if (self == 0) {
            LogError("Rooms: Redis cannot be reached at " + Address());
            return 0;
        }
        // Failures of these two need no check here: Beat repeats both.
        Run({"SADD", MEMBERS, std::to_string(self)});
        Run({"SET", AliveKey(self), "1", "PX", std::to_string(options_.heartbeatTtl.count())});
        LogInfo("Rooms: sharing rooms over Redis at " + Address() + " as server " + std::to_string(self));
        return self;
    }

    // `received` runs on the listener's thread, not on the caller's, and one message at a time.
    void Listen(ProcessId self, std::function<void(std::string)> received) override {
        listener_ = std::thread([this, self, received = std::move(received)] { ListenLoop(self, received); });
    }

    void Leave(ProcessId self) override {
        // Without the key the other servers see this one as stopped at their next Beat, instead of
        // only after the heartbeat has expired. What is still in queued_ is not written here.
        Run({"DEL", AliveKey(self)});
        StopListening();
    }

    void Send(ProcessId to, std::string bytes, std::uint64_t tag) override {
        // Only queued: nothing leaves before Flush. A tag other than 0 comes back in an Outcome as
        // delivered or undelivered; tag 0 is never reported.
        queued_.push_back({{"PUBLISH", ProcessChannel(to), std::move(bytes)}, tag});
    }
    void SendAll(std::string bytes) override { queued_.push_back({{"PUBLISH", ALL_CHANNEL, std::move(bytes)}, 0}); }
    // Both only while the room is still the owner's: a server that wakes from a freeze with writes on their way
    // does not spoil what the room's new owner keeps.
    void SaveRoom(ProcessId owner, const std::string& roomId, std::string state, std::string module,
                  std::uint64_t sequence) override {
        std::vector<std::string> command{"EVAL",
                                         SAVE_SCRIPT,
                                         "4",
                                         RoomKey(roomId),
                                         StateKey(roomId),
                                         ModuleKey(roomId),
                                         SavesKey(owner),
                                         std::to_string(owner),
                                         roomId,
                                         std::to_string(sequence),
                                         std::move(state)};
        // Left out when empty, so that ARGV[5] is nil in the script and the module stored by an
        // earlier save stays.
        if (!module.empty()) {
            command.push_back(std::move(module));
        }
        queued_.push_back({std::move(command), 0});
    }
    void DropRoom(ProcessId owner, const std::string& roomId) override {
        queued_.push_back({{"EVAL", DROP_SCRIPT, "5", RoomKey(roomId), StateKey(roomId), ModuleKey(roomId),
                            OwnedKey(owner), SavesKey(owner), std::to_string(owner), roomId},
                           0});
    }
    std::uint64_t LastSave(ProcessId owner, const std::string& roomId) override {
        // Reads the entry and deletes it, so a second call gives 0 unless another save came in
        // between. 0 is also the answer when nothing was saved or Redis failed.
        const std::vector<Reply> replies =
            RunAll({{"HGET", SavesKey(owner), roomId}, {"HDEL", SavesKey(owner), roomId}});
        std::uint64_t sequence = 0;
        if (const auto text = TextOf(replies[0].get())) {
            std::from_chars(text->data(), text->data() + text->size(), sequence);
        }
        return sequence;
    }

    // Writes what was queued and reads the answers that have come meanwhile, without waiting for the rest: the
    // rules thread never waits for a round trip of its events.
    Outcome Flush() override {
        ReadPending(false);
        if (!queued_.empty()) {
            if (redisContext* context = Commands()) {
                for (const auto& command : queued_) {
                    // One pending_ entry per command, those with tag 0 included: answers are
                    // matched to tags by order alone, so a skipped entry would shift the ones
                    // after it.
                    Append(context, command.args);
                    pending_.push_back(command.tag);
                }
                int done = 0;
                // One call may write only part of the buffer; `done` becomes 1 when it is empty.
                // On a failure Broken turns the tags of this batch into undelivered ones, which
                // this same Flush returns.
                while (done == 0) {
                    if (redisBufferWrite(context, &done) != REDIS_OK) {
                        Broken(context);
                        break;
                    }
                }
            } else {
                // Without a connection the queue is not kept for another try: Sends are reported
                // as undelivered, and the other commands are dropped.
                for (const auto& command : queued_) {
                    if (command.tag != 0) {
                        outcome_.undelivered.push_back(command.tag);
                    }
                }
            }
            queued_.clear();
        }
        // The swap leaves outcome_ empty, so a result is handed out once.
        Outcome outcome;
        std::swap(outcome, outcome_);
        return outcome;
    }

    bool ReserveRoom(ProcessId owner, const std::string& roomId) override {
        const Reply reply = Run({"SET", RoomKey(roomId), std::to_string(owner), "NX"});
        // A successful SET answers with a status, a refused NX with nil. A missing reply or an
        // error also means that the room was not reserved.
        if (!reply || reply->type != REDIS_REPLY_STATUS) {
            return false; // nil: another server has this id
        }
        Run({"SADD", OwnedKey(owner), roomId});
        return true;
    }

    ProcessId OwnerOf(const std::string& roomId) override {
        const Reply reply = Run({"GET", RoomKey(roomId)});
        return ToProcess(reply.get());
    }

    std::optional<Roll> Beat(ProcessId self) override {
        // Renews this server's own heartbeat and membership before it reads the roll, so that it
        // finds itself among the members. GET makes SET answer with the key's old value, all in
        // one round trip.
        std::vector<Reply> first =
            RunAll({{"SET", AliveKey(self), "1", "PX", std::to_string(options_.heartbeatTtl.count()), "GET"},
                    {"SADD", MEMBERS, std::to_string(self)},
                    {"SMEMBERS", MEMBERS}});
        const redisReply* members = first[2].get();
        if (members == nullptr || members->type != REDIS_REPLY_ARRAY) {
            return std::nullopt;
        }
        if (first[0] != nullptr && first[0]->type == REDIS_REPLY_ERROR) {
            // A Redis before 6.2 knows no SET ... GET: the heartbeat is set all the same, without the lapse.
            Run({"SET", AliveKey(self), "1", "PX", std::to_string(options_.heartbeatTtl.count())});
        }
        Roll roll;
        // Nil as the old value means that the heartbeat had expired before this call, so other
        // servers may have claimed rooms of this one meanwhile.
        roll.lapsed = first[0] != nullptr && first[0]->type == REDIS_REPLY_NIL;
        std::vector<std::vector<std::string>> checks;
        for (std::size_t i = 0; i < members->elements; ++i) {
            if (const ProcessId member = ToProcess(members->element[i]); member != 0) {
                roll.members.push_back(member);
                checks.push_back({"EXISTS", AliveKey(member)});
            }
        }
        std::vector<Reply> alive = RunAll(checks);
        for (std::size_t i = 0; i < roll.members.size(); ++i) {
            // A missing answer gives no roll at all: a partial one would show running servers as
            // stopped and invite claims on their rooms.
            if (alive[i] == nullptr) {
                return std::nullopt;
            }
            if (alive[i]->type == REDIS_REPLY_INTEGER && alive[i]->integer > 0) {
                roll.living.insert(roll.members[i]);
            }
        }
        return roll;
    }

    std::chrono::milliseconds HeartbeatTtl() const override { return options_.heartbeatTtl; }

    std::optional<SavedRoom> ClaimRoom(ProcessId stopped, ProcessId self) override {
        // A popped id is this server's alone; one whose state is gone (deleted meanwhile) is passed over. Nothing is
        // taken of a server whose heartbeat holds again (it woke up): in one step on Redis, so that a server finds,
        // once its heartbeat is set again, every room it lost already owned by another.
        for (int attempt = 0; attempt < 16; ++attempt) {
            const Reply reply = Run({"EVAL", CLAIM_SCRIPT, "3", AliveKey(stopped), OwnedKey(stopped), OwnedKey(self),
                                     std::to_string(self), PREFIX});
            // An empty array means that the stopped server runs again or has no rooms left; a
            // failed command ends the search in the same way.
            if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements == 0) {
                return std::nullopt;
            }
            const auto roomId = TextOf(reply->element[0]);
            if (!roomId) {
                return std::nullopt;
            }
            // A lone id stands for a room that is gone: the script has already popped it, so the
            // next attempt gets a different one. With 16 such ids in a row the call gives up, so
            // nullopt does not prove that no room is left.
            auto state = reply->elements >= 2 ? TextOf(reply->element[1]) : std::nullopt;
            if (!state) {
                continue;
            }
            auto module = reply->elements >= 3 ? TextOf(reply->element[2]) : std::nullopt;
            return SavedRoom{*roomId, std::move(*state), module.value_or(std::string())};
        }
        return std::nullopt;
    }

    void Forget(ProcessId stopped) override {
        // Run as a script so that the heartbeat check and the removal are one step: a server that
        // wakes between the two would otherwise lose its membership.
        RunAll({{"EVAL", FORGET_SCRIPT, "2", AliveKey(stopped), MEMBERS, std::to_string(stopped)}});
    }

private:
    std::string Address() const { return options_.host + ":" + std::to_string(options_.port); }

    // The command connection, made again after a failure; nullptr (with one error line per outage) while Redis
    // cannot be reached.
    redisContext* Commands() {
        // hiredis keeps an error in the context for good, so a context with err set cannot be used
        // again and is replaced.
        if (command_ && command_->err == 0) {
            return command_.get();
        }
        if (command_) {
            Broken(command_.get());
        }
        command_.reset(redisConnectWithTimeout(options_.host.c_str(), options_.port, TimeVal(options_.timeout)));
        // A failed connect usually gives a context with err set, and null only when none could be
        // made; errstr is read just for the first.
        if (!command_ || command_->err != 0) {
            if (!outage_) {
                LogError("Rooms: Redis cannot be reached at " + Address() +
                         (command_ ? std::string(": ") + command_->errstr : std::string()));
            }
            outage_ = true;
            command_.reset();
            return nullptr;
        }
        redisSetTimeout(command_.get(), TimeVal(options_.timeout));
        if (outage_) {
            LogInfo("Rooms: Redis reached again at " + Address());
        }
        outage_ = false;
        return command_.get();
    }

    struct Queued {
        std::vector<std::string> args;
        std::uint64_t tag = 0; // a Send's; 0 for anything else
    };

    static void Append(redisContext* context, const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const auto& arg : args) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        // Passes lengths, so arguments may hold any bytes, zeros included. hiredis copies them
        // into its output buffer here, and nothing is sent yet.
        redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
    }

    // The connection failed: what was in flight is not known to have arrived.
    void Broken(redisContext* context) {
        // Must come before the reset below, which frees the context and its error text. Callers
        // must not use their pointer afterwards.
        LogError(std::string("Rooms: Redis failed: ") + context->errstr);
        for (const std::uint64_t tag : pending_) {
            if (tag != 0) {
                outcome_.undelivered.push_back(tag);
            }
        }
        pending_.clear();
        command_.reset(); // made again at the next call
    }

    // The answers to commands written by Flush, in their order; all of them when `wait`, else those already here.
    void ReadPending(bool wait) {
        while (!pending_.empty() && command_) {
            redisContext* context = command_.get();
            void* raw = nullptr;
            // Only parses what has been read already; `raw` stays null while no whole answer is
            // there.
            if (redisGetReplyFromReader(context, &raw) != REDIS_OK) {
                Broken(context);
                return;
            }
            if (raw == nullptr) {
                if (!wait) {
                    // A poll with timeout 0 asks whether bytes are waiting. Without it the read
                    // below could block a Flush up to the connection's timeout.
                    pollfd ready{context->fd, POLLIN, 0};
                    if (::poll(&ready, 1, 0) <= 0) {
                        return;
                    }
                }
                if (redisBufferRead(context) != REDIS_OK) {
                    Broken(context);
                    return;
                }
                // A read may bring part of an answer or several, so the parser is asked again.
                continue;
            }
            const Reply reply(static_cast<redisReply*>(raw));
            const std::uint64_t tag = pending_.front();
            pending_.pop_front();
            if (reply->type == REDIS_REPLY_ERROR) {
                LogError("Rooms: Redis refused a command: " + std::string(reply->str, reply->len));
            }
            if (tag != 0) {
                // PUBLISH answers with the number of subscribers reached: 0 means that the target
                // server was not listening, so the message counts as undelivered.
                const bool delivered = reply->type == REDIS_REPLY_INTEGER && reply->integer > 0;
                (delivered ? outcome_.delivered : outcome_.undelivered).push_back(tag);
            }
        }
    }

    Reply Run(const std::vector<std::string>& args) {
        std::vector<Reply> replies = RunAll({args});
        return std::move(replies[0]);
    }

    // Every command in one round trip; a null reply for each that failed.
    std::vector<Reply> RunAll(const std::vector<std::vector<std::string>>& commands) {
        std::vector<Reply> replies(commands.size());
        // Otherwise redisGetReply below would hand an older answer to a new command. Commands
        // still in queued_ are not written here, so those given to RunAll overtake them.
        ReadPending(true); // the answers come in order: those of earlier writes first
        redisContext* context = Commands();
        if (context == nullptr) {
            return replies;
        }
        for (const auto& command : commands) {
            Append(context, command);
        }
        for (auto& reply : replies) {
            void* raw = nullptr;
            // The first call also writes the appended commands. After a failure the remaining
            // entries stay null, though Redis may have carried out some of the commands.
            if (redisGetReply(context, &raw) != REDIS_OK) {
                Broken(context);
                break;
            }
            reply.reset(static_cast<redisReply*>(raw));
            if (reply && reply->type == REDIS_REPLY_ERROR) {
                LogError("Rooms: Redis refused a command: " + std::string(reply->str, reply->len));
            }
        }
        return replies;
    }

    void ListenLoop(ProcessId self, const std::function<void(std::string)>& received) {
        bool failed = false;
        while (!stopping_) {
            Context context(redisConnectWithTimeout(options_.host.c_str(), options_.port, TimeVal(options_.timeout)));
            if (context && context->err == 0) {
                redisSetTimeout(context.get(), timeval{}); // a listener waits as long as it takes
                const std::string channel = ProcessChannel(self);
                const char* argv[] = {"SUBSCRIBE", channel.c_str(), ALL_CHANNEL.c_str()};
                redisAppendCommandArgv(context.get(), 3, argv, nullptr);
                {
                    // The descriptor is published before stopping_ is read again: StopListening
                    // either finds it and shuts it down, or has set stopping_ already and the
                    // check below sees that.
                    std::lock_guard<std::mutex> lock(listenMutex_);
                    listenFd_ = context->fd;
                }
                if (stopping_) {
                    break;
                }
                if (failed) {
                    LogInfo("Rooms: listening on Redis again");
                    failed = false;
                }
                for (;;) {
                    void* raw = nullptr;
                    // The first call sends the SUBSCRIBE, later ones wait for messages. It fails
                    // when Redis is lost or StopListening shuts the socket down, and stopping_
                    // tells the two apart.
                    if (redisGetReply(context.get(), &raw) != REDIS_OK) {
                        break;
                    }
                    const Reply reply(static_cast<redisReply*>(raw));
                    // Subscription confirmations are arrays of three too, but begin with
                    // "subscribe" and end in a number. Only a "message" carries a payload, in its
                    // third element.
                    if (reply && reply->type == REDIS_REPLY_ARRAY && reply->elements == 3 &&
                        reply->element[0]->type == REDIS_REPLY_STRING &&
                        std::string_view(reply->element[0]->str, reply->element[0]->len) == "message" &&
                        reply->element[2]->type == REDIS_REPLY_STRING) {
                        received(std::string(reply->element[2]->str, reply->element[2]->len));
                    }
                }
                // Withdrawn under the lock and before the context closes the socket, so that
                // StopListening cannot shut down a number the system has given to something else.
                std::lock_guard<std::mutex> lock(listenMutex_);
                listenFd_ = -1;
            }
            if (stopping_) {
                break;
            }
            if (!failed) {
                LogError("Rooms: lost the Redis listener at " + Address() + "; trying again");
                failed = true;
            }
            std::unique_lock<std::mutex> lock(listenMutex_);
            // Waits half a second between attempts, so that an outage does not become a busy loop;
            // StopListening cuts the wait short.
            wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping_.load(); });
        }
    }

    void StopListening() {
        {
            // stopping_ is set under the mutex that the retry wait uses, so the wake-up cannot
            // fall between that wait's check and its sleep.
            std::lock_guard<std::mutex> lock(listenMutex_);
            stopping_ = true;
            if (listenFd_ >= 0) {
                ::shutdown(listenFd_, SHUT_RDWR); // ends the blocking read; the thread closes the socket
            }
        }
        wake_.notify_all();
        // Leave and the destructor both come here; after the first join the thread is no longer
        // joinable and the second call skips this.
        if (listener_.joinable()) {
            listener_.join();
        }
    }

    RedisBusOptions options_;
    Context command_;
    bool outage_ = false;
    std::vector<Queued> queued_;
    std::deque<std::uint64_t> pending_; // written, answer not read yet: the tags of Sends, 0 for other commands
    Outcome outcome_;                   // learnt and not yet returned by Flush
    std::thread listener_;
    std::mutex listenMutex_;
    std::condition_variable wake_;
    int listenFd_ = -1;
    std::atomic<bool> stopping_{false};
};

} // namespace

std::shared_ptr<RoomBus> MakeRedisBus(const RedisBusOptions& options, std::string&) {
    // hiredis writes with write(): a Redis that closed its end must fail the write, not end the process.
    ::signal(SIGPIPE, SIG_IGN);
    // Does not connect yet: an unreachable Redis shows first in Join, which then returns 0.
    return std::make_shared<RedisBus>(options);
}

bool HaveRedisBus() {
    return true;
}

#else

// Stands in when the build has no hiredis, so that callers need no conditional code: they get
// nullptr and a text for the user.
std::shared_ptr<RoomBus> MakeRedisBus(const RedisBusOptions&, std::string& error) {
    error = "--rooms-redis needs a build with hiredis (Debian's libhiredis-dev); this one has none";
    return nullptr;
}

bool HaveRedisBus() {
    return false;
}

#endif

} // namespace server::rooms
