/*
 * Shows a teacher's rooms, once as JSON or continuously as an event stream, and serves the avatar
 * pictures. Both room routes build their list with RoomsOf, so a page reads the same shape from
 * either. For the stream, RoomEventStream subscribes to the feed with a wake function, and each
 * Take compares the feed's version with the last one sent to decide whether there is anything to
 * write. The feed and the sessions are shared with the handlers and the open streams, which keep
 * them alive.
 */
#include "server/web/api/Rooms.h"

#include "platform/Log.h"
#include "server/rooms/RoomFeed.h"

#include <cstdlib>
#include <mutex>

namespace server::web::api {

namespace {

// One event of the stream: a name and one line of JSON.
std::string Event(const char* name, const Json& data) {
    // The blank line ends the event. Line breaks inside JSON strings are written as \n escapes, so
    // the data stays on one line, and the replace handler swaps bytes that are not UTF-8 for a
    // substitute where dump would otherwise throw.
    return std::string("event: ") + name + "\ndata: " + data.dump(-1, ' ', false, Json::error_handler_t::replace) +
           "\n\n";
}

// The mutex guards the subscription and the record of what was sent, as OnMore and Take both
// change them. The feed and the sessions are used without a null test and must be there.
class RoomEventStream : public WebStream {
public:
    RoomEventStream(std::shared_ptr<server::rooms::RoomFeed> feed, std::shared_ptr<TeacherSessions> sessions,
                    std::string token, std::string teacher)
        : feed_(std::move(feed)), sessions_(std::move(sessions)), token_(std::move(token)),
          teacher_(std::move(teacher)) {}

    void OnMore(std::function<void()> wake) override {
        std::lock_guard lock(mutex_);
        // Held as a member so that the subscription lasts as long as the stream, or until Take
        // finds the session gone.
        subscription_ = feed_->Subscribe(teacher_, std::move(wake));
    }

    std::string Take(bool& ended) override {
        std::lock_guard lock(mutex_);
        // The stream ends with the session: at the first change or idle time after a sign-out.
        if (!sessions_->Find(token_)) {
            ended = true;
            subscription_.reset();
            return Event("signedOut", Json::object());
        }
        // Read before the rooms are: a change that falls between the two gives a newer list under
        // an older version, so the next Take sends it again and no change is lost.
        const std::uint64_t version = feed_->VersionOf(teacher_);
        // sent_ is needed because version_ starts at 0: if the feed also starts at 0, the first
        // list would otherwise be held back. Changes that come between two calls go out as one
        // event with the latest list.
        if (sent_ && version == version_) {
            return {};
        }
        sent_ = true;
        version_ = version;
        return Event("rooms", RoomsOf(*feed_, teacher_));
    }

private:
    std::shared_ptr<server::rooms::RoomFeed> feed_;
    std::shared_ptr<TeacherSessions> sessions_;
    std::string token_;
    std::string teacher_;
    std::mutex mutex_;
    std::shared_ptr<void> subscription_;
    bool sent_ = false;
    std::uint64_t version_ = 0;
};

// The leading dot rules out "." and "..", and neither kind of slash is in the permitted set, so a
// segment stays one name: "cat_1.png" passes, "..", "a/b" and an empty segment do not.
bool IsPlainName(const std::string& segment) {
    if (segment.empty() || segment.size() > 64 || segment.front() == '.') {
        return false;
    }
    for (const char c : segment) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace

Json RoomsOf(const server::rooms::RoomFeed& feed, const std::string& teacher) {
    Json rooms = Json::array();
    if (teacher.empty()) {
        return Json{{"rooms", rooms}}; // rooms of a server without teacher accounts belong to nobody
    }
    for (const auto& snapshot : feed.RoomsOf(teacher)) {
        // The round trip through text replaces bytes that are not UTF-8, so a later dump of the
        // reply does not fail on them. With exceptions off, text that cannot be parsed gives a
        // discarded value, which the object test below skips.
        Json room = Json::parse(snapshot.status.dump(-1, ' ', false, Json::error_handler_t::replace), nullptr, false);
        if (!room.is_object()) {
            continue;
        }
        room.erase("type");
        // Set after the status has been copied, so these two win over fields of the same name in
        // it.
        room["roomId"] = snapshot.roomId;
        room["closed"] = snapshot.closed;
        rooms.push_back(std::move(room));
    }
    return Json{{"rooms", std::move(rooms)}};
}

std::shared_ptr<WebStream> RoomEvents(std::shared_ptr<server::rooms::RoomFeed> feed,
                                      std::shared_ptr<TeacherSessions> sessions, std::string sessionToken,
                                      std::string teacher) {
    return std::make_shared<RoomEventStream>(std::move(feed), std::move(sessions), std::move(sessionToken),
                                             std::move(teacher));
}

ApiResource RoomsResource(std::shared_ptr<server::rooms::RoomFeed> feed, std::shared_ptr<TeacherSessions> sessions) {
    ApiResource resource;
    resource.handle = [feed, sessions](ApiCall& call) -> ApiReply {
        if (call.method != "GET") {
            return ApiReply::Error(405, "use GET");
        }
        if (!feed) {
            return ApiReply::Error(503, "the room server is not running");
        }
        if (call.path.empty()) {
            return ApiReply::Ok(RoomsOf(*feed, call.session->teacher));
        }
        if (call.path.size() == 1 && call.path[0] == "events") {
            WebResponse response;
            response.headers.emplace_back("Content-Type", "text/event-stream; charset=utf-8");
            // Tells a proxy such as nginx not to buffer the reply, which would hold events back
            // until a buffer is full.
            response.headers.emplace_back("X-Accel-Buffering", "no");
            response.stream = RoomEvents(feed, sessions, call.sessionToken, call.session->teacher);
            ApiReply reply;
            reply.raw = std::move(response);
            return reply;
        }
        return ApiReply::Error(404, "no such part of the rooms");
    };
    return resource;
}

ApiResource AvatarsResource(std::filesystem::path avatarFolder) {
    // Made once and shared by all calls of the handler.
    auto files = std::make_shared<StaticFiles>(std::move(avatarFolder), "");
    ApiResource resource;
    resource.handle = [files](ApiCall& call) -> ApiReply {
        if (call.method != "GET") {
            return ApiReply::Error(405, "use GET");
        }
        std::string relative;
        for (const std::string& segment : call.path) {
            if (!IsPlainName(segment)) {
                return ApiReply::Error(404, "no such picture");
            }
            // Joins the segments again, so "a" and "b.png" become "a/b.png". No segments at all
            // leave it empty, which is answered with 404 below without asking for a file.
            relative += (relative.empty() ? "" : "/") + segment;
        }
        auto file = relative.empty() ? std::nullopt : files->Serve(relative, call.request);
        if (!file) {
            return ApiReply::Error(404, "no such picture");
        }
        ApiReply reply;
        reply.raw = std::move(*file);
        return reply;
    };
    return resource;
}

std::filesystem::path DefaultAvatarFolder() {
    // The environment is asked at run time and wins over the folder built in. A variable that is
    // set but empty counts as not set.
    if (const char* source = std::getenv("LARKMOOR_SOURCE_DIR"); source != nullptr && *source != '\0') {
        return std::filesystem::path(source) / "assets" / "images" / "Avatar";
    }
#ifdef LARKMOOR_SOURCE_DIR
    return std::filesystem::path(LARKMOOR_SOURCE_DIR) / "assets" / "images" / "Avatar";
#else
    // A relative path, so it depends on the folder the server is started in.
    return "assets/images/Avatar";
#endif
}

} // namespace server::web::api
