#pragma once
// The visual parts an object can carry: text label, image, panel fill, button, input field, animator, audio source and
// camera. They are plain data that a renderer draws and the Parts read and write; the engine drives none of them by
// itself except where a comment says so.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Component;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Layout of an object inside its parent's rectangle, in pixels with the origin at the top left and y growing down.
// Anchors are fractions of the parent's rectangle (0..1); offsets are pixels added to the anchored corners. The
// default (anchors 0,0 and 1,1, offsets 0) fills the parent.
struct Layout {
    float anchorMinX = 0, anchorMinY = 0, anchorMaxX = 1, anchorMaxY = 1;
    float offsetMinX = 0, offsetMinY = 0, offsetMaxX = 0, offsetMaxY = 0;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class TextAlignment { Left, Center, Right };

struct Text {
    std::string text;
    Color color{0, 0, 0, 1};
    bool bold = false;
    bool strikethrough = false;
    float fontSize = 24; // the asked size; a text too long for its rectangle is drawn smaller (platform/TextLayout.h)
    TextAlignment alignment = TextAlignment::Left;
    // When `text` is the beginning of this text (a line being typed), the layout is this text's: the size and the
    // line breaks stay put while the characters come.
    std::string layoutText;
};

struct Image {
    std::string sprite; // asset path relative to assets/, empty for a plain colour
    Color color;
};

// A filled rectangle behind the object's other parts (a panel's background).
struct Panel {
    Color color{1, 1, 1, 1};
    float cornerRadius = 0;
};

// A bound operation with its fixed argument, resolved when the scene loads.
using Handler = std::function<void()>;
using TextHandler = std::function<void(const std::string&)>;

struct Button {
    bool interactable = true;
    std::vector<Handler> onClick; // called in order when a pointer goes down and up on the shown, interactable button
};

enum class ContentType { Standard, IntegerNumber, Password };

class InputField {
public:
    int characterLimit = 0; // 0: no limit; counted in characters (UTF-8 code points)
    ContentType contentType = ContentType::Standard;
    std::vector<TextHandler> onValueChanged;

    const std::string& text() const { return text_; }
    // What the player sees: the text, or one dot per character in a password field.
    std::string shownText() const;
    // Sets the text as the user would see it, notifying onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value) { text_ = std::move(value); }
    // Appends one typed character (UTF-8 sequence) when the limit and content type allow it; false when refused.
    bool TypeCharacter(const std::string& character);
    void Backspace();

private:
    std::string text_;
};

class Animator {
public:
    struct State {
        std::string name;
        float length = 0; // seconds
    };
    std::vector<State> states;

    // Switches to the state at once, so the current state's length read right after is the requested one. An unknown
    // state writes a warning and keeps the current one.
    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    float GetCurrentStateLength() const;
    int playCount() const { return playCount_; } // requests so far, for tests and renderers that restart a state
    void SetInitialState(std::string state) { current_ = std::move(state); }
    // The engine time (seconds) at which the current state was entered.
    double stateSince() const { return since_; }
    bool HasState(const std::string& state) const;

private:
    std::string current_;
    int playCount_ = 0;
    double since_ = 0;
};

struct AudioClip {
    std::string path; // asset path relative to assets/; empty means no clip
    bool empty() const { return path.empty(); }
};

class AudioSource {
public:
    AudioClip clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& oneShot);
    bool isPlaying() const { return playing_; }
    const std::vector<std::string>& played() const { return played_; } // every clip started, in order

    // The sound back-end hears every start and stop; the headless engine has none.
    static inline std::function<void(AudioSource&, const AudioClip&, bool start)> backend;

private:
    bool playing_ = false;
    std::vector<std::string> played_;
};

struct Camera {
    Rect viewport{0, 0, 1, 1}; // normalized 0..1 across the screen
    Color clearColor{0, 0, 0, 1};
    bool isMain = true;
};

} // namespace platform
