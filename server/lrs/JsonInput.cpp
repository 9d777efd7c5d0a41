/*
 * Parses JSON sent by clients after measuring its nesting on the raw text. ParseClientJson runs
 * JsonNestingDepth first and hands the text to the parser only when the depth is within the bound.
 */
#include "server/lrs/JsonInput.h"

#include "platform/Log.h"

namespace server::lrs {

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stops at the first level too many: with a limit of 64 the 65th open bracket returns
            // 65, however long the text is.
            if (deepest > limit) {
                return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::ordered_json> ParseClientJson(std::string_view text, std::string& problem) {
    if (JsonNestingDepth(text) > MAX_JSON_DEPTH) {
        problem = "JSON nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        platform::LogWarning("LRS: refused JSON " + problem);
        return std::nullopt;
    }
    // With exceptions off, bad input yields a discarded value and does not throw.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        problem = "not JSON";
        return std::nullopt;
    }
    return value;
}

} // namespace server::lrs
