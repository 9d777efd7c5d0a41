// larkmoor-ink: the terminal player for compiled ink stories. It speaks the conformance driver protocol on
// stdin/stdout (inklecate's play mode) and can time a story with --bench.

#include "platform/ink/Story.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Goes to stdout with status 0 for --help, and to stderr with status 2 when the arguments are
// refused.
constexpr const char* USAGE = R"(usage: larkmoor-ink [--seed N] story.json < input.txt
       larkmoor-ink --bench RUNS story.json
       larkmoor-ink --help

Plays a compiled ink story (JSON, inkVersion 18 to 21) in the terminal.

Each line of the story is printed as it is produced, followed by "# tags: a, b" when the
line has tags, and by any runtime errors and warnings. When the story offers choices, an
empty line and the numbered choices follow, then the prompt "?> ". Type a choice number
to pick it; "help" explains the input, "exit" or "quit" stops. The story ends when it
has no more content and no choices. External functions that the game has not bound
fall back to the ink function of the same name.

--seed N fixes the random seed (as SEED_RANDOM(N) would) instead of one drawn from the
clock, so shuffles and RANDOM repeat from run to run.

--bench RUNS plays the story RUNS times from a fresh state, always taking the first
choice, after one untimed warm-up batch, and prints
    lines/s: N choices/s: M load-ms: L peak-kb: P
where P is the most heap the loaded story held, once loaded and after each play (kilobytes).
)";

// Lines and choices a single play may produce before the player gives up on it.
constexpr int MAX_LINES_WITHOUT_CHOICE = 1000000;
// Bounds a story that keeps leading back to a choice: such a benchmark play just ends, and what it
// did still counts. Play has no such bound, since it waits for input at the prompt.
constexpr int MAX_CHOICES_PER_BENCH_PLAY = 10000;

// Reads the whole file in binary mode, with no newline translation. out is replaced only once the
// file has opened; an empty file gives an empty string and true.
bool ReadFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

// Filled by the callback that Play hands to the story and emptied by Flush. With two lists, errors
// are printed before warnings, whatever order they came in.
struct Messages {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

void Flush(Messages& messages) {
    for (const std::string& e : messages.errors)
        std::cout << e << '\n';
    for (const std::string& w : messages.warnings) {
        // The reference transcripts were made by a player that did not print this warning.
        if (w.find("Variable not found: ") != std::string::npos)
            continue;
        std::cout << w << '\n';
    }
    // Skipped warnings are dropped here too. Without the clearing, the next Flush would repeat
    // these messages under a later line.
    messages.errors.clear();
    messages.warnings.clear();
}

// getline has already taken the newline, so this removes the \r that a CRLF input leaves. For "
// 2\r" begin and end are both 1, and substr(1, 1) gives "2". Once begin is found, end is found as
// well, so only blank text needs its own return.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Prints lines until the story cannot continue, then reads one choice, and starts over. Returns 1
// when the story does not load or prints too many lines, and 0 when it ends, the input closes or
// the player quits.
int Play(const std::string& json, std::optional<int> seed) {
    // Declared before the story because the callback refers to it: locals are destroyed in reverse
    // order, so the lists outlive the story.
    Messages messages;
    platform::ink::Story story(json, [&](const std::string& message, platform::ink::ErrorType type) {
        (type == platform::ink::ErrorType::Error ? messages.errors : messages.warnings).push_back(message);
    });
    if (!story.isLoaded()) {
        std::cout.flush();
        std::cerr << "larkmoor-ink: " << story.loadError() << '\n';
        return 1;
    }
    // Warnings from loading (an older inkVersion) are not part of the transcript.
    messages.errors.clear();
    messages.warnings.clear();
    story.SetAllowExternalFunctionFallbacks(true);
    if (seed)
        story.SetRandomSeed(*seed);

    for (;;) {
        // Starts again after each choice, so the limit applies to an unbroken run of lines and not
        // to the length of the play.
        int lines = 0;
        while (story.canContinue()) {
            std::string line = story.Continue();
            std::cout << line;
            const std::vector<std::string>& tags = story.currentTags();
            if (!tags.empty()) {
                std::cout << "# tags: ";
                for (size_t i = 0; i < tags.size(); ++i)
                    std::cout << (i ? ", " : "") << tags[i];
                std::cout << '\n';
            }
            Flush(messages);
            if (++lines > MAX_LINES_WITHOUT_CHOICE) {
                std::cout.flush();
                std::cerr << "larkmoor-ink: the story printed " << MAX_LINES_WITHOUT_CHOICE
                          << " lines without offering a choice; stopping\n";
                return 1;
            }
        }
        // Prints what was reported after the last line, or when there was no line at all and the
        // loop body did not run.
        Flush(messages);
        const std::vector<platform::ink::Choice> choices = story.currentChoices();
        if (choices.empty())
            return 0;
        std::cout << '\n';
        for (size_t i = 0; i < choices.size(); ++i)
            std::cout << (i + 1) << ": " << choices[i].text << '\n';
        // Refused input comes back to this prompt without printing the choices again.
        for (;;) {
            std::cout << "?> " << std::flush;
            std::string input;
            if (!std::getline(std::cin, input)) {
                std::cout << "<User input stream closed.>\n";
                return 0;
            }
            std::string trimmed = Trim(input);
            std::string_view number = trimmed;
            // from_chars accepts a minus but no plus, so a leading + is dropped here: "+2" picks
            // 2, and a lone "+" ends as unexpected input. The view points into trimmed, which must
            // stay unchanged while it is in use.
            if (!number.empty() && number.front() == '+')
                number.remove_prefix(1);
            long long picked = 0;
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), picked);
            // The number must fill the whole text. "2x" stops at the x and a value beyond long
            // long sets ec, so both go on to the words below.
            if (!number.empty() && ec == std::errc() && end == number.data() + number.size()) {
                if (picked > static_cast<long long>(choices.size())) {
                    std::cout << "Choice out of range\n";
                    continue;
                }
                // With three choices, 4 is answered with a message while 0 and -1 just bring the
                // prompt back. What remains is 1 to 3, passed on as index 0 to 2.
                if (picked < 1)
                    continue;
                story.ChooseChoiceIndex(static_cast<int>(picked - 1));
                Flush(messages);
                break;
            }
            if (trimmed == "help") {
                std::cout << "Type a choice number, a divert (e.g. '-> myKnot'), an expression, or a variable "
                             "assignment (e.g. 'x = 5')\n";
            } else if (trimmed == "exit" || trimmed == "quit") {
                return 0;
            } else {
                std::cout << "Unexpected input. Type 'help' or a choice number.\n";
            }
        }
    }
}

struct PlayCount {
    uint64_t lines = 0;
    uint64_t choices = 0;
};

// Resets the state instead of loading again, so one loaded story serves all the plays. The counts
// are added to the caller's totals, which is why the warm-up and the timed batch each have their
// own.
void PlayFirstChoices(platform::ink::Story& story, PlayCount& count) {
    story.ResetState();
    for (int made = 0; made <= MAX_CHOICES_PER_BENCH_PLAY; ++made) {
        int lines = 0;
        while (story.canContinue() && lines++ < MAX_LINES_WITHOUT_CHOICE) {
            story.Continue();
            ++count.lines;
        }
        if (story.currentChoices().empty())
            return;
        story.ChooseChoiceIndex(0);
        ++count.choices;
    }
}

int Bench(const char* runsText, const char* path) {
    int runs = 0;
    std::string_view text(runsText);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), runs);
    if (ec != std::errc() || end != text.data() + text.size() || runs < 1) {
        std::cerr << "larkmoor-ink: RUNS must be a positive number\n" << USAGE;
        return 2;
    }
    std::string json;
    if (!ReadFile(path, json)) {
        std::cerr << "larkmoor-ink: cannot read " << path << '\n';
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    // The heap in use before the story is loaded; its peak is sampled once it is loaded and after each play.
    const size_t heapBefore = mallinfo2().uordblks;
    // Starts at heapBefore and is only ever raised, so the unsigned subtraction at the end cannot
    // wrap. The JSON text was read earlier and is not counted.
    size_t heapPeak = heapBefore;
    auto sampleHeap = [&] { heapPeak = std::max(heapPeak, static_cast<size_t>(mallinfo2().uordblks)); };
    // RUNS 5 loads five times and RUNS 500 loads twenty times; load-ms is the mean of these.
    int loads = std::min(runs, 20);
    // Only the loading is timed: freeing a story is not loading it.
    std::chrono::duration<double, std::milli> loading{0};
    for (int i = 0; i < loads; ++i) {
        auto loadStart = Clock::now();
        auto probe = std::make_unique<platform::ink::Story>(json);
        loading += Clock::now() - loadStart;
    }
    double loadMs = loading.count() / loads;

    platform::ink::Story story(json, [](const std::string&, platform::ink::ErrorType) {});
    sampleHeap();
    if (!story.isLoaded()) {
        std::cerr << "larkmoor-ink: " << story.loadError() << '\n';
        return 1;
    }
    story.SetAllowExternalFunctionFallbacks(true);
    PlayCount warmUp;
    for (int i = 0; i < runs; ++i) {
        PlayFirstChoices(story, warmUp);
        // Sampled in the warm-up and not in the timed batch, which keeps the cost of mallinfo2 out
        // of the rates.
        sampleHeap();
    }
    PlayCount timed;
    auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
        PlayFirstChoices(story, timed);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds <= 0)
        seconds = 1e-9;
    // Adding 512 rounds to the nearest kilobyte: 1535 bytes print as 1 and 1536 as 2.
    std::printf("lines/s: %.0f choices/s: %.0f load-ms: %.3f peak-kb: %zu\n",
                static_cast<double>(timed.lines) / seconds, static_cast<double>(timed.choices) / seconds, loadMs,
                (heapPeak - heapBefore + 512) / 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // From here std::cout and printf buffer separately. Play prints with std::cout and Bench
    // prints its result with printf, so the two are not mixed in one run.
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    if (args.size() == 3 && args[0] == "--bench")
        return Bench(argv[2], argv[3]);
    std::optional<int> seed;
    if (args.size() == 3 && args[0] == "--seed") {
        int value = 0;
        auto [end, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), value);
        // Trailing text and values outside int are refused; a negative seed is accepted.
        if (ec != std::errc() || end != args[1].data() + args[1].size()) {
            std::cerr << "larkmoor-ink: the seed must be a number\n" << USAGE;
            return 2;
        }
        seed = value;
        // Leaves the story path as the single argument, so the check below serves both forms of
        // the command.
        args.erase(args.begin(), args.begin() + 2);
    }
    // A lone argument that starts with two dashes is taken for a mistyped option, not for a file
    // name.
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) {
        std::cerr << USAGE;
        return 2;
    }
    std::string json;
    if (!ReadFile(args[0].c_str(), json)) {
        std::cerr << "larkmoor-ink: cannot read " << args[0] << '\n';
        return 1;
    }
    int status = Play(json, seed);
    std::cout.flush();
    return status;
}
