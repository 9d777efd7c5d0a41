// Scene files: the shown flag, layout and visual parts of an object, each key checked.

#include "platform/SceneFormat.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Returns -1 for a character that is not a hex digit, which ReadColor uses to refuse the whole
// text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with parts from 0 to 1.
bool ReadColor(const Json& value, Color& out) {
    // out is written only once the whole value has been read, so a bad colour leaves the default
    // in place.
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // The length is tested first, so s[0] is not read from an empty string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return false;
        // Alpha starts at 1 and stays so when only three parts are given.
        float parts[4] = {1, 1, 1, 1};
        // Seven characters give three rounds and nine give four. In "#FF8000" the pair FF is 15 *
        // 16 + 15 = 255 and becomes 1.0, 80 is 128 and becomes about 0.502, and 00 becomes 0.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int high = HexDigit(s[1 + i * 2]), low = HexDigit(s[2 + i * 2]);
            if (high < 0 || low < 0)
                return false;
            parts[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                return false;
            parts[i] = value[i].get<float>();
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    return false;
}

// Checked reading of one part's keys: every key must be known and of the right type.
class KeyReader {
public:
    // A value that is not an object is reported once, here. Get then finds nothing and the
    // destructor stays silent, so no further errors follow from it. The reader keeps references to
    // the JSON and the problem list, and both must outlive it.
    KeyReader(const Json& object, std::string where, Problems& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {
        if (!object_.is_object())
            problems_.Add(where_ + ": expected an object");
    }
    // Reports the keys that were never asked for. It runs when the reader goes out of scope, so
    // every allowed key must have passed through Get by then, even one whose value is not used.
    ~KeyReader() {
        if (!object_.is_object())
            return;
        for (auto& [key, value] : object_.items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                problems_.Add(where_ + ": unknown key '" + key + "'");
    }
    // The key is noted as known whether or not it is present. Null means absent, which is not an
    // error: the readers below then leave out unchanged, so the part keeps its default.
    const Json* Get(const char* key) {
        known_.push_back(key);
        if (!object_.is_object())
            return nullptr;
        auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }
    // A wrong type is reported and out keeps its value. Both arms are void because Bad returns
    // nothing; the other typed readers work in the same way.
    void Bool(const char* key, bool& out) {
        if (const Json* v = Get(key))
            v->is_boolean() ? void(out = v->get<bool>()) : Bad(key, "true or false");
    }
    void Number(const char* key, float& out) {
        if (const Json* v = Get(key))
            v->is_number() ? void(out = v->get<float>()) : Bad(key, "a number");
    }
    // 12 is accepted and 12.0 is not, while Number takes both.
    void Int(const char* key, int& out) {
        if (const Json* v = Get(key))
            v->is_number_integer() ? void(out = v->get<int>()) : Bad(key, "a whole number");
    }
    void String(const char* key, std::string& out) {
        if (const Json* v = Get(key))
            v->is_string() ? void(out = v->get<std::string>()) : Bad(key, "a text");
    }
    void ColorValue(const char* key, Color& out) {
        if (const Json* v = Get(key))
            if (!ReadColor(*v, out))
                Bad(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
    }
    // Both numbers are checked before either is stored, so a bad pair never changes just one of
    // them.
    void Pair(const char* key, float& x, float& y) {
        if (const Json* v = Get(key)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                x = (*v)[0].get<float>();
                y = (*v)[1].get<float>();
            } else {
                Bad(key, "[x, y]");
            }
        }
    }
    // Gives lines such as "Menu/Title: text: 'size' must be a number". It is also called from
    // outside, for values of the right type that are not among the allowed words.
    void Bad(const char* key, const char* expected) { problems_.Add(where_ + ": '" + key + "' must be " + expected); }

private:
    const Json& object_;
    std::string where_;
    Problems& problems_;
    std::vector<std::string> known_;
};

void ReadLayout(const Json& value, const std::string& where, GameObject& object, Problems& problems) {
    KeyReader r(value, where + ": layout", problems);
    Layout& l = object.layout;
    // Each pair may be left out and then keeps the default of the object's layout.
    r.Pair("anchorMin", l.anchorMinX, l.anchorMinY);
    r.Pair("anchorMax", l.anchorMaxX, l.anchorMaxY);
    r.Pair("offsetMin", l.offsetMinX, l.offsetMinY);
    r.Pair("offsetMax", l.offsetMaxX, l.offsetMaxY);
}

// A fixed rectangle at the parent's top left corner.
void ReadRect(const Json& value, const std::string& where, GameObject& object, Problems& problems) {
    KeyReader r(value, where + ": rect", problems);
    float x = 0, y = 0, width = 0, height = 0;
    r.Number("x", x);
    r.Number("y", y);
    r.Number("width", width);
    r.Number("height", height);
    // With x 10, y 20, width 100 and height 30 the offsets are 10, 20, 110 and 50, and all anchors
    // are 0. The whole layout is replaced, so nothing read from "layout" remains.
    object.layout = Layout{0, 0, 0, 0, x, y, x + width, y + height};
}

void ReadText(const Json& value, const std::string& where, Text& text, Problems& problems) {
    KeyReader r(value, where + ": text", problems);
    r.String("text", text.text);
    r.ColorValue("color", text.color);
    r.Bool("bold", text.bold);
    r.Bool("strikethrough", text.strikethrough);
    r.Number("size", text.fontSize);
    // Stays empty when the key is absent or not a text. The last branch ignores an empty value, so
    // a wrong type, already reported by String, is not reported twice. "left" changes nothing and
    // relies on the part's default.
    std::string alignment;
    r.String("alignment", alignment);
    if (alignment == "center")
        text.alignment = TextAlignment::Center;
    else if (alignment == "right")
        text.alignment = TextAlignment::Right;
    else if (!alignment.empty() && alignment != "left")
        r.Bad("alignment", "\"left\", \"center\" or \"right\"");
}

// Reads the states first, because the initial state is chosen from them and checked against them.
void ReadAnimator(const Json& value, const std::string& where, Animator& animator, Problems& problems) {
    KeyReader r(value, where + ": animator", problems);
    if (const Json* states = r.Get("states")) {
        if (!states->is_object()) {
            r.Bad("states", "an object of state names and lengths in seconds");
        } else {
            for (auto& [name, length] : states->items()) {
                // is_number comes first, so get<double> is not called on another type. A length of
                // 0 is allowed; a negative or infinite one is not.
                if (!length.is_number() || length.get<double>() < 0 || !std::isfinite(length.get<double>()))
                    problems.Add(where + ": animator: state '" + name + "' needs a length in seconds");
                else
                    animator.states.push_back({name, length.get<float>()});
            }
        }
    }
    // Without "state" the animator starts in the first state of the file: {"Idle": 1, "Open": 0.5}
    // starts in Idle, since ordered_json keeps the order. With no states the name is empty and
    // passes the check below.
    std::string initial = animator.states.empty() ? std::string() : animator.states.front().name;
    r.String("state", initial);
    if (!initial.empty() && !animator.HasState(initial))
        problems.Add(where + ": animator: the initial state '" + initial + "' is not among its states");
    animator.SetInitialState(initial);
}

} // namespace

// Called by BuildObjects right after it has created the object. A part is added only when its key
// is present, and a part with bad values is still added, since the reported problem stops the load
// in the end.
void ReadObjectParts(const Json& entry, const std::string& path, GameObject& object, Problems& problems) {
    KeyReader r(entry, path, problems);
    // BuildObjects has already read the path; asking for it here only marks the key as known, or
    // the destructor of r would report it.
    r.Get("path");
    bool active = true;
    r.Bool("active", active);
    object.SetActive(active); // no component exists yet, so nothing is created here
    if (const Json* v = r.Get("layout"))
        ReadLayout(*v, path, object, problems);
    // Read after "layout", so the rectangle wins when an entry has both.
    if (const Json* v = r.Get("rect"))
        ReadRect(*v, path, object, problems);
    if (const Json* v = r.Get("text"))
        ReadText(*v, path, object.AddText(), problems);
    if (const Json* v = r.Get("image")) {
        // The inner reader ends with this block, so its unknown keys are reported under "image",
        // ahead of those of the entry itself. The blocks below follow the same pattern.
        KeyReader p(*v, path + ": image", problems);
        Image& image = object.AddImage();
        p.String("sprite", image.sprite);
        p.ColorValue("color", image.color);
    }
    if (const Json* v = r.Get("panel")) {
        KeyReader p(*v, path + ": panel", problems);
        Panel& panel = object.AddPanel();
        p.ColorValue("color", panel.color);
        p.Number("cornerRadius", panel.cornerRadius);
    }
    if (const Json* v = r.Get("button")) {
        KeyReader p(*v, path + ": button", problems);
        // The part is created within the call, so a button without "interactable" is still added,
        // with its default.
        p.Bool("interactable", object.AddButton().interactable);
    }
    if (const Json* v = r.Get("inputField")) {
        KeyReader p(*v, path + ": inputField", problems);
        InputField& field = object.AddInputField();
        std::string text, contentType;
        p.String("text", text);
        // Sets the starting text without calling the change handlers, as this is not an input by
        // the user.
        field.SetTextWithoutNotify(text);
        p.Int("characterLimit", field.characterLimit);
        // As with the alignment of a text, an absent key leaves contentType empty and the field
        // keeps its default, as "standard" does.
        p.String("contentType", contentType);
        if (contentType == "integer")
            field.contentType = ContentType::IntegerNumber;
        else if (contentType == "password")
            field.contentType = ContentType::Password;
        else if (!contentType.empty() && contentType != "standard")
            p.Bad("contentType", "\"standard\", \"integer\" or \"password\"");
    }
    if (const Json* v = r.Get("animator"))
        ReadAnimator(*v, path, object.AddAnimator(), problems);
    if (const Json* v = r.Get("audioSource")) {
        KeyReader p(*v, path + ": audioSource", problems);
        AudioSource& source = object.AddAudioSource();
        p.String("clip", source.clip.path);
        p.Number("volume", source.volume);
        p.Bool("mute", source.mute);
        p.Bool("loop", source.loop);
        // Only the flag is stored here; InstallScene starts the sound once the scene is in place
        // and its components are awake.
        p.Bool("playOnAwake", source.playOnAwake);
    }
    if (const Json* v = r.Get("camera")) {
        KeyReader p(*v, path + ": camera", problems);
        Camera& camera = object.AddCamera();
        p.ColorValue("clearColor", camera.clearColor);
        p.Bool("main", camera.isMain);
        // Exactly four numbers are needed. The size is tested before the elements, and a bad value
        // leaves the camera's default viewport.
        if (const Json* vp = p.Get("viewport")) {
            if (vp->is_array() && vp->size() == 4 &&
                std::all_of(vp->begin(), vp->end(), [](const Json& n) { return n.is_number(); }))
                camera.viewport = {(*vp)[0].get<float>(), (*vp)[1].get<float>(), (*vp)[2].get<float>(),
                                   (*vp)[3].get<float>()};
            else
                p.Bad("viewport", "[x, y, width, height]");
        }
    }
}

} // namespace platform
