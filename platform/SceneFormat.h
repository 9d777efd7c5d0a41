#pragma once
// Shared by the files of the scene loader: the JSON type, the problems found in one file, the reader of an object's
// visual parts and the builder of a new scene. Not for use outside platform/.

#include "platform/Engine.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {

using Json = nlohmann::ordered_json;

struct Problems {
    std::vector<std::string> list;
    void Add(std::string problem) { list.push_back(std::move(problem)); }
};

// A short text of a value for an error line.
std::string Describe(const Json& value);

// Reads the shown flag, layout and visual parts of one entry of "objects".
void ReadObjectParts(const Json& entry, const std::string& path, GameObject& object, Problems& problems);

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, Scene& scene, Problems& problems)
        : engine_(engine), scene_(scene), problems_(problems) {}

    GameObject* Resolve(const std::string& path) const {
        if (GameObject* found = scene_.Find(path))
            return found;
        return engine_.kept_->Find(path);
    }
    std::optional<std::string> Asset(const std::string& path) const { return engine_.ReadAsset(path); }
    void Add(std::string problem) const { problems_.Add(std::move(problem)); }

    void BuildObjects(const Json& objects);
    void BuildComponents(const Json& components, std::vector<Component*>& created);
    void BuildBindings(const Json& bindings);

private:
    Engine& engine_;
    Scene& scene_;
    Problems& problems_;
};

} // namespace platform
