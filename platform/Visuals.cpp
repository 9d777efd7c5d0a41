/*
 * Implements the behaviour of input fields, animators and audio sources. Typing and deleting both
 * go through SetText, so change handlers hear of either. Text is stored as UTF-8 bytes but
 * limited, masked and deleted by code point. Audio reaches the sound system only through the
 * shared backend hook, while the list of played clips is kept without one too.
 */
#include "platform/Visuals.h"

#include "platform/Log.h"
#include "platform/Sequence.h"

namespace platform {
namespace {

std::size_t CountCharacters(const std::string& text) {
    std::size_t count = 0;
    // Continuation bytes look like 10xxxxxx; counting the others counts code points.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

void InputField::SetText(std::string value) {
    // An unchanged value ends here, without calling the handlers.
    if (value == text_)
        return;
    text_ = std::move(value);
    for (auto& handler : onValueChanged)
        if (handler)
            handler(text_);
}

std::string InputField::shownText() const {
    if (contentType != ContentType::Password)
        return text_;
    std::string dots;
    for (std::size_t i = 0; i < CountCharacters(text_); ++i)
        dots += "\u2022";
    return dots;
}

bool InputField::TypeCharacter(const std::string& character) {
    if (character.empty())
        return false;
    // The limit is tested before appending: with a limit of 3, "ab" takes one more and "abc" takes
    // none.
    if (characterLimit > 0 && CountCharacters(text_) >= static_cast<std::size_t>(characterLimit))
        return false;
    if (contentType == ContentType::IntegerNumber) {
        // Digits anywhere, a minus sign only in front.
        bool digit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
        bool sign = character == "-" && text_.empty();
        if (!digit && !sign)
            return false;
    }
    SetText(text_ + character);
    return true;
}

void InputField::Backspace() {
    if (text_.empty())
        return;
    // Walks back over continuation bytes to the lead byte: for "aé" (61 C3 A9) end goes from 2 to
    // 1, leaving "a".
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
    SetText(text_.substr(0, end));
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        LogWarning("Animator: state could not be found [" + state + "]");
        return;
    }
    current_ = state;
    // Requesting the state already current counts again and restarts its time.
    ++playCount_;
    since_ = static_cast<double>(CurrentClock().ticks) / 1e6;
}

bool Animator::HasState(const std::string& state) const {
    for (auto& s : states)
        if (s.name == state)
            return true;
    return false;
}

float Animator::GetCurrentStateLength() const {
    for (auto& s : states)
        if (s.name == current_)
            return s.length;
    // Reached when the current name is not among the states, as SetInitialState does not check it.
    return 0;
}

void AudioSource::Play() {
    playing_ = !clip.empty();
    if (!playing_)
        return;
    played_.push_back(clip.path);
    if (backend)
        backend(*this, clip, true);
}

void AudioSource::Stop() {
    if (!playing_)
        return;
    playing_ = false;
    if (backend)
        backend(*this, clip, false);
}

// Leaves playing_ and clip alone, so isPlaying() does not reflect one-shots.
void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    if (oneShot.empty())
        return;
    played_.push_back(oneShot.path);
    if (backend)
        backend(*this, oneShot, true);
}

} // namespace platform
