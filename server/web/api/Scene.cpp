/*
 * Builds the scene catalogue by combining the panels file with text picked out of the ink stories,
 * and serves the pictures that go with it. InkLines reduces a story to its readable lines and
 * choices; GemQuestionOf and StoryOpening each take what they need from that list, and
 * SceneCatalogue calls them for each id and language. Nothing is cached on this side: each call
 * reads the files again, so an edited story shows at the next request. A story that cannot be read
 * becomes null in the catalogue and does not stop the rest.
 */
#include "server/web/api/Scene.h"

#include "platform/Log.h"
#include "server/modules/ModulePanels.h"

#include <fstream>
#include <sstream>

namespace server::web::api {

namespace {

// These are both the folder names under stories and the keys in the catalogue.
constexpr const char* LANGUAGES[] = {"en", "nl", "el", "it"};

// The \r matters because files are read in binary and split at \n, so lines with Windows endings
// still carry it.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Gives no value only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text lines of an ink source in order, each with the tags of the lines above it since the last text line:
// comments, tag lines, diverts and gathers without text are left out.
struct InkLine {
    bool choice = false;
    std::string text;
    std::string answerTag; // the value of an "answer" tag that follows a choice
};

std::vector<InkLine> InkLines(const std::string& source) {
    std::vector<InkLine> lines;
    std::istringstream in(source);
    std::string raw;
    while (std::getline(in, raw)) {
        std::string line = Trim(raw);
        if (line.rfind("//", 0) == 0 || line.rfind("->", 0) == 0 || line.empty()) {
            continue;
        }
        // A gather's dash is taken off before the tag test, so a tag written behind a dash is
        // still seen as one. A lone dash becomes empty and is dropped at the end of the loop.
        if (line.rfind("- ", 0) == 0 || line == "-") {
            line = Trim(line.substr(1));
        }
        if (line.rfind('#', 0) == 0) {
            // Belongs to the choice directly before it: once a text line has followed the choice,
            // the tag is ignored. "#answer:" is 8 characters, so "#answer: correct" leaves
            // "correct".
            if (line.rfind("#answer:", 0) == 0 && !lines.empty() && lines.back().choice) {
                lines.back().answerTag = Trim(line.substr(8));
            }
            continue;
        }
        InkLine taken;
        if (line.rfind("* [", 0) == 0 || line.rfind("+ [", 0) == 0) {
            taken.choice = true;
            const auto close = line.find(']');
            // Keeps what stands between the brackets: for "* [Blue $x] more" the bracket closes at
            // index 10, so 7 characters from index 3 give "Blue $x", and the cut at " $" leaves
            // "Blue". Without a closing bracket the rest of the line is taken.
            line = line.substr(3, close == std::string::npos ? std::string::npos : close - 3);
            line = line.substr(0, line.find(" $")); // the choice's scoring tags
        }
        taken.text = Trim(line);
        if (!taken.text.empty()) {
            lines.push_back(std::move(taken));
        }
    }
    return lines;
}

Json StoryOpening(const std::filesystem::path& inkFile) {
    const auto source = ReadFile(inkFile);
    if (!source) {
        return nullptr;
    }
    // The opening is the first line that is not a choice; a story without one gives null, like a
    // missing file.
    for (const InkLine& line : InkLines(*source)) {
        if (!line.choice) {
            return line.text;
        }
    }
    return nullptr;
}

// A missing file comes back as a 404 response and not as an error value, so the caller can pass
// the result on as it is.
WebResponse Picture(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    if (!bytes) {
        return WebResponse::Text(404, "Not found.\n");
    }
    WebResponse response;
    response.body = *bytes;
    response.headers.emplace_back("Content-Type", "image/svg+xml");
    // The browser may keep a picture for an hour, shared caches may not; a changed picture can
    // therefore take that long to appear.
    response.headers.emplace_back("Cache-Control", "private, max-age=3600");
    return response;
}

} // namespace

const std::vector<std::string>& SceneCharacterNames() {
    // The character pictures of the multiplayer scene by id (assets/README.md, "Module ids"); the stories name
    // their portraits and voices after these names.
    static const std::vector<std::string> names = {"Robert", "Erica", "Dennis", "Amira", "Tom"};
    return names;
}

Json GemQuestionOf(const std::filesystem::path& inkFile) {
    const auto source = ReadFile(inkFile);
    if (!source) {
        return nullptr;
    }
    const std::vector<InkLine> lines = InkLines(*source);
    Json question = {{"question", ""}, {"answers", Json::array()}};
    std::size_t i = 0;
    // Each text line overwrites the one before, so with an introduction of three lines only the
    // third remains. i stops at the first choice, where the next loop goes on.
    for (; i < lines.size() && !lines[i].choice; ++i) {
        question["question"] = lines[i].text; // the last line before the choices is the question
    }
    for (; i < lines.size(); ++i) {
        if (lines[i].choice) {
            // Only the start is compared, so "incorrect" does not count as right, and neither does
            // a choice without a tag.
            const bool right = lines[i].answerTag.rfind("correct", 0) == 0;
            // The feedback is the one text line directly after the choice. It stays empty when
            // another choice or the end of the story follows.
            const std::string after = i + 1 < lines.size() && !lines[i + 1].choice ? lines[i + 1].text : "";
            question["answers"].push_back({{"text", lines[i].text}, {"right", right}, {"feedback", after}});
        }
    }
    return question;
}

Json SceneCatalogue(const std::filesystem::path& assets) {
    const auto panels = server::modules::ReadPanels(assets / "modules" / "panels.json");
    if (!panels) {
        return nullptr;
    }
    Json scene = *panels;
    scene["characterNames"] = SceneCharacterNames();
    Json questions = Json::array();
    Json topics = Json::array();
    // A count missing from the panels is taken as 0 and gives an empty list.
    const int gemTopics = scene.value("gemTopics", 0);
    const int storyTopics = scene.value("topics", 0);
    // One loop covers both lists: with 3 gem topics and 5 topics it runs over ids 0 to 4, and ids
    // 3 and 4 fill only the topics. An entry is added even if its stories are missing, so the
    // position in each list stays equal to the id.
    for (int id = 0; id < std::max(gemTopics, storyTopics); ++id) {
        Json question = Json::object();
        Json topic = Json::object();
        for (const char* language : LANGUAGES) {
            const auto folder = assets / "stories" / language / "module";
            if (id < gemTopics) {
                question[language] = GemQuestionOf(folder / ("gem_" + std::to_string(id) + ".ink"));
            }
            if (id < storyTopics) {
                topic[language] = StoryOpening(folder / ("topic_" + std::to_string(id) + ".ink"));
            }
        }
        if (id < gemTopics) {
            questions.push_back(std::move(question));
        }
        if (id < storyTopics) {
            topics.push_back(std::move(topic));
        }
    }
    scene["questions"] = std::move(questions);
    scene["topicOpenings"] = std::move(topics);
    return scene;
}

ApiResource SceneResource(std::filesystem::path assets) {
    ApiResource resource;
    resource.handle = [assets](ApiCall& call) -> ApiReply {
        if (call.method != "GET") {
            return ApiReply::Error(405, "use GET");
        }
        if (call.path.empty()) {
            Json scene = SceneCatalogue(assets);
            if (scene.is_null()) {
                return ApiReply::Error(503, "the scene's panels cannot be read");
            }
            return ApiReply::Ok(std::move(scene));
        }
        // A picture: characters/<id>.svg or gems/<id>.svg, by the ids the scene has.
        if (call.path.size() == 2 && (call.path[0] == "characters" || call.path[0] == "gems")) {
            const std::string& file = call.path[1];
            const auto dot = file.find(".svg");
            int id = -1;
            // Accepts one or two digits followed by ".svg" and nothing else, so stoi cannot
            // overflow: "7.svg" gives 7, while "123.svg", ".svg" and "1a.svg" leave id at -1.
            if (dot != std::string::npos && dot + 4 == file.size() && dot > 0 && dot <= 2 &&
                file.find_first_not_of("0123456789") == dot) {
                id = std::stoi(file.substr(0, dot));
            }
            ApiReply reply;
            if (call.path[0] == "characters" && id >= 0 && id < static_cast<int>(SceneCharacterNames().size())) {
                std::string name = SceneCharacterNames()[static_cast<std::size_t>(id)];
                for (char& c : name) {
                    // The picture files have lower-case names, so id 0, "Robert", is read from
                    // robert.svg. The cast to unsigned char is needed because tolower is undefined
                    // for negative values.
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                reply.raw = Picture(assets / "images" / "characters" / (name + ".svg"));
            } else if (call.path[0] == "gems" && id >= 0) {
                // Gem ids are not checked against the panels; an id without a file gets its 404
                // from Picture.
                reply.raw = Picture(assets / "images" / "gems" / ("gem_" + std::to_string(id) + ".svg"));
            } else {
                return ApiReply::Error(404, "no such picture");
            }
            return reply;
        }
        return ApiReply::Error(404, "no such resource");
    };
    return resource;
}

} // namespace server::web::api
