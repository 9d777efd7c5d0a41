/*
 * Implements the value type that passes between stories and the program, and holds the one factory
 * that creates stories. A StoryValue's kind decides which of its fields counts, and printing and
 * comparing both switch on it. SetStoryFactory has to run before CreateStory can give a story.
 */
#include "platform/StoryRuntime.h"

#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {

StoryValue StoryValue::Int(int value) {
    StoryValue v;
    v.kind_ = Kind::Int;
    v.int_ = value;
    return v;
}

StoryValue StoryValue::Float(float value) {
    StoryValue v;
    v.kind_ = Kind::Float;
    v.float_ = value;
    return v;
}

StoryValue StoryValue::Bool(bool value) {
    StoryValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

StoryValue StoryValue::String(std::string value) {
    StoryValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(value);
    return v;
}

StoryValue StoryValue::FromPayload(std::shared_ptr<const StoryValuePayload> payload) {
    StoryValue v;
    // A null payload becomes a None value, so no Other value is made here without one; ToString
    // and the comparison use the payload unchecked.
    if (!payload)
        return v;
    v.kind_ = Kind::Other;
    v.payload_ = std::move(payload);
    return v;
}

std::string StoryValue::ToString() const {
    switch (kind_) {
    case Kind::None:
        return "";
    case Kind::Int:
        return std::to_string(int_);
    case Kind::Float: {
        char buffer[32];
        // %g keeps six significant digits and drops trailing zeros: 2.0 prints as "2", 1234567 as
        // "1.23457e+06".
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(float_));
        return buffer;
    }
    case Kind::Bool:
        return bool_ ? "true" : "false";
    case Kind::String:
        return string_;
    case Kind::Other:
        return payload_->ToString();
    }
    return "";
}

bool operator==(const StoryValue& a, const StoryValue& b) {
    // Nothing is converted between kinds: Int 1, Float 1 and Bool true all differ from each other.
    if (a.kind_ != b.kind_)
        return false;
    switch (a.kind_) {
    case StoryValue::Kind::None:
        return true;
    case StoryValue::Kind::Int:
        return a.int_ == b.int_;
    case StoryValue::Kind::Float:
        return a.float_ == b.float_;
    case StoryValue::Kind::Bool:
        return a.bool_ == b.bool_;
    case StoryValue::Kind::String:
        return a.string_ == b.string_;
    case StoryValue::Kind::Other:
        // Copies share one payload, so the pointer test settles them without calling Equals.
        return a.payload_ == b.payload_ || a.payload_->Equals(*b.payload_);
    }
    return false;
}

namespace {
std::mutex factoryMutex;
StoryFactory& TheFactory() {
    static StoryFactory factory;
    return factory;
}
} // namespace

void SetStoryFactory(StoryFactory factory) {
    std::lock_guard lock(factoryMutex);
    TheFactory() = std::move(factory);
}

std::unique_ptr<StoryRuntime> CreateStory(std::string_view storyJson) {
    StoryFactory factory;
    {
        std::lock_guard lock(factoryMutex);
        // Copied under the lock but called after it is released, so a slow story load blocks no
        // other caller and a factory may itself call SetStoryFactory.
        factory = TheFactory();
    }
    if (!factory) {
        LogError("Story: no story runtime is installed");
        return nullptr;
    }
    return factory(storyJson);
}

} // namespace platform
