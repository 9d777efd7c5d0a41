/*
 * Draws one month into a grid of 42 cells and moves it by whole months. Start and the switch
 * operations all end in UpdateCalendar, which normalises the month, stores it in currDate,
 * refreshes labels and cells, and finishes with MarkChosenDay. Each move counts from currDate, so
 * it must hold the month on screen. The cell records in days are built on the first draw and
 * reused afterwards. The picked day is kept only as text in birthText, which MarkChosenDay reads
 * back.
 */
#include "profile/Calendar.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "profile/PreferenceKeys.h"

#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

static const platform::ComponentRegistration<Calendar> registration("Calendar", [](auto& type) {
    type.Field("weeks", &Calendar::weeks);
    type.Field("MonthAndYear", &Calendar::MonthAndYear);
    type.Field("birthText", &Calendar::birthText);
    type.Field("previousYearText", &Calendar::previousYearText);
    type.Field("nextYearText", &Calendar::nextYearText);
    type.Operation("SwitchMonth", &Calendar::SwitchMonth);
    type.Operation("Switch10Month", &Calendar::Switch10Month);
    type.Operation("SwitchYear", &Calendar::SwitchYear);
});

namespace {

using Months = std::array<const char*, 12>;

// Standalone month names, as a calendar heading writes them.
constexpr Months ENGLISH = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
constexpr Months DUTCH = {"januari", "februari", "maart",     "april",   "mei",      "juni",
                          "juli",    "augustus", "september", "oktober", "november", "december"};
constexpr Months GREEK = {"Ιανουάριος", "Φεβρουάριος", "Μάρτιος",     "Απρίλιος",  "Μάιος",     "Ιούνιος",
                          "Ιούλιος",    "Αύγουστος",   "Σεπτέμβριος", "Οκτώβριος", "Νοέμβριος", "Δεκέμβριος"};
constexpr Months ITALIAN = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                            "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};

// Counts month - 1 months on from January of the year: (2014, 13) gives January 2015, and (2014,
// 0) gives December 2013.
std::chrono::year_month Normalised(int year, int month) {
    // Months outside 1 to 12 carry into the year instead of naming no month.
    return std::chrono::year_month(std::chrono::year(year), std::chrono::January) + std::chrono::months(month - 1);
}

// Looks at the cell itself first, then at its direct children only; null when neither has a text,
// so callers test the result.
platform::Text* LabelOf(platform::GameObject* cell) {
    if (cell == nullptr)
        return nullptr;
    if (cell->text() != nullptr)
        return cell->text();
    for (const auto& child : cell->children())
        if (child->text() != nullptr)
            return child->text();
    return nullptr;
}

} // namespace

Calendar::Day::Day(int newDayNum, platform::Color newDayColor, platform::GameObject* cell) : obj(cell) {
    // The colour goes first because UpdateDay reads dayColor to decide whether the number is
    // written.
    UpdateColor(newDayColor);
    UpdateDay(newDayNum);
}

void Calendar::Day::UpdateColor(platform::Color newColor) {
    dayColor = newColor;
    if (obj != nullptr && obj->image() != nullptr)
        obj->image()->color = newColor;
}

void Calendar::Day::UpdateDay(int newDayNum) {
    dayNum = newDayNum;
    // dayColor doubles as the "in this month" flag, so it must be current before this runs; dayNum
    // 0 on a white cell shows "1".
    if (platform::Text* label = LabelOf(obj))
        label->text = dayColor == WHITE ? std::to_string(dayNum + 1) : std::string();
}

Calendar::Calendar() {
    const std::time_t now = static_cast<std::time_t>(platform::UnixTimeNow());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two shifts.
    currDate = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Calendar::Start() {
    // This month of the year most pupils were born in: a few taps from any pupil's birthday.
    UpdateCalendar(currDate.year - YEARS_BACK, currDate.month);
}

void Calendar::UpdateCalendar(int year, int month) {
    const std::chrono::year_month shown = Normalised(year, month);
    year = static_cast<int>(shown.year());
    month = static_cast<int>(static_cast<unsigned>(shown.month()));
    // From here currDate is the month shown, no longer today's date.
    currDate = {year, month, 1};
    if (MonthAndYear != nullptr) {
        const int locale = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
        MonthAndYear->text = std::string(MonthName(locale, month)) + " " + std::to_string(year);
    }
    // May 2013 starts on a Wednesday and has 31 days: start is 3, length 31, so cells 3 to 33 are
    // in the month. The latest case, a start of 6 with 31 days, ends at cell 36 and still fits the
    // 42.
    const int start = GetMonthStartDay(year, month);
    const int length = GetTotalNumberOfDays(year, month);
    // Cells are looked up only while days is not yet full; later draws reuse the stored pointers,
    // so a change to weeks after that is not noticed.
    const bool first = days.size() != CELLS;
    if (first) {
        days.clear();
        days.reserve(CELLS);
    }
    bool missingCell = false;
    for (int c = 0; c < CELLS; ++c) {
        const bool inMonth = c >= start && c - start < length;
        const platform::Color color = inMonth ? WHITE : GREY;
        if (first) {
            platform::GameObject* cell = Cell(c);
            missingCell = missingCell || cell == nullptr;
            // A missing cell still gets a record with a null obj, which keeps days at 42 entries
            // and its index equal to the grid position.
            days.emplace_back(c - start, color, cell);
        } else {
            days[c].UpdateColor(color);
            days[c].UpdateDay(c - start);
        }
    }
    if (missingCell)
        platform::LogError("Calendar: the grid needs six week rows of seven cells [" + gameObject().Path() + "]");
    if (previousYearText != nullptr)
        previousYearText->text = std::to_string(year - 1);
    if (nextYearText != nullptr)
        nextYearText->text = std::to_string(year + 1);
    // Has to come last: the loop above has just reset the fills, and the picked day must be
    // checked against the new month's length.
    MarkChosenDay();
}

void Calendar::MarkChosenDay() {
    // 0 means no day: white cells compare as 1 or more, so none matches it.
    int chosen = 0;
    if (birthText != nullptr && !birthText->text.empty()) {
        const std::string& text = birthText->text;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), chosen);
        // The whole text has to be a number: for "12a" parsing stops at the "a", and the day
        // counts as unset.
        if (ec != std::errc() || end != text.data() + text.size())
            chosen = 0;
        if (chosen < 1 || chosen > GetTotalNumberOfDays(currDate.year, currDate.month)) {
            birthText->text.clear(); // the 31st is no day of a shorter month: the pupil picks again
            chosen = 0;
        }
    }
    for (Day& day : days) {
        if (day.obj == nullptr)
            continue;
        const bool marked = day.dayColor == WHITE && day.dayNum + 1 == chosen;
        // Paints the image directly and leaves dayColor WHITE, because UpdateDay would blank the
        // number of a cell whose dayColor were CHOSEN.
        if (day.obj->image() != nullptr)
            day.obj->image()->color = marked ? CHOSEN : day.dayColor;
        if (platform::Text* label = LabelOf(day.obj))
            label->bold = marked;
    }
}

int Calendar::GetMonthStartDay(int year, int month) {
    const std::chrono::year_month shown = Normalised(year, month);
    const std::chrono::sys_days first{shown / std::chrono::day(1)};
    return static_cast<int>(std::chrono::weekday(first).c_encoding());
}

int Calendar::GetTotalNumberOfDays(int year, int month) {
    const std::chrono::year_month shown = Normalised(year, month);
    return static_cast<int>(static_cast<unsigned>((shown / std::chrono::last).day()));
}

// Only the sign of direction counts, and zero moves forward; the same holds for the two operations
// below.
void Calendar::SwitchMonth(int direction) {
    MoveMonths(direction < 0 ? -1 : 1);
}

void Calendar::Switch10Month(int direction) {
    MoveMonths(direction < 0 ? -10 : 10);
}

void Calendar::SwitchYear(int direction) {
    MoveMonths(direction < 0 ? -12 : 12);
}

const char* Calendar::MonthName(int localeIndex, int month) {
    // Keeps the index below inside the twelve names; month 5 reads element 4, "May".
    if (month < 1 || month > 12)
        return "";
    const auto index = static_cast<std::size_t>(month - 1);
    return LocaleIndex::Pick(localeIndex, ENGLISH, DUTCH, GREEK, ITALIAN)[index];
}

// Year changes come from the calendar arithmetic: November 2013 plus 10 months gives September
// 2014.
void Calendar::MoveMonths(int months) {
    const std::chrono::year_month moved = Normalised(currDate.year, currDate.month) + std::chrono::months(months);
    UpdateCalendar(static_cast<int>(moved.year()), static_cast<int>(static_cast<unsigned>(moved.month())));
}

// Seven cells to a row: index 16 is row 2, column 2. The pointer is borrowed from the row's
// children, and days keeps it, so the cell objects must outlive their use here.
platform::GameObject* Calendar::Cell(int index) const {
    const auto row = static_cast<std::size_t>(index / 7);
    const auto column = static_cast<std::size_t>(index % 7);
    if (row >= weeks.size() || weeks[row] == nullptr || column >= weeks[row]->children().size())
        return nullptr;
    return weeks[row]->children()[column].get();
}
