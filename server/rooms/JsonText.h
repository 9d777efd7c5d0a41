#pragma once
// Compact JSON written straight into one string, byte for byte as nlohmann's dump(-1) writes it (invalid UTF-8
// replaced), for the large messages the rules send after every change: no tree of values is built first.

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace server::rooms {

class JsonText {
public:
    explicit JsonText(std::size_t reserve = 256) { out_.reserve(reserve); }

    JsonText& Open() { return Begin('{'); }
    JsonText& Close() { return End('}'); }
    JsonText& OpenArray() { return Begin('['); }
    JsonText& CloseArray() { return End(']'); }
    // Inside an object: the key of the next value.
    JsonText& Key(std::string_view key) {
        Value();
        Quoted(key);
        out_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonText& String(std::string_view text) {
        Value();
        Quoted(text);
        return *this;
    }
    JsonText& Int(long long value) {
        Value();
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.append(digits, end);
        return *this;
    }
    JsonText& Bool(bool value) {
        Value();
        out_ += value ? "true" : "false";
        return *this;
    }
    // The members of a compact object text ("{...}") as members of the object being written.
    JsonText& Members(std::string_view object) {
        if (object.size() > 2) {
            Value();
            out_.append(object.substr(1, object.size() - 2));
        }
        return *this;
    }
    std::string Take() { return std::move(out_); }

private:
    JsonText& Begin(char bracket) {
        Value();
        out_ += bracket;
        ++depth_;
        empty_ |= std::uint64_t{1} << (depth_ % 64);
        return *this;
    }
    JsonText& End(char bracket) {
        out_ += bracket;
        --depth_;
        return *this;
    }
    // A comma before every member but the first of its container, none between a key and its value.
    void Value() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        const std::uint64_t bit = std::uint64_t{1} << (depth_ % 64);
        if (depth_ > 0 && (empty_ & bit) == 0) {
            out_ += ',';
        }
        empty_ &= ~bit;
    }
    void Quoted(std::string_view text) {
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
                // Escapes, other languages' letters and broken UTF-8: written by the library, so that the text
                // stays what its dump would be.
                out_ +=
                    nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return;
            }
        }
        out_ += '"';
        out_.append(text);
        out_ += '"';
    }

    std::string out_;
    unsigned depth_ = 0;
    std::uint64_t empty_ = 0; // per depth: the container has no member yet
    bool afterKey_ = false;
};

} // namespace server::rooms
