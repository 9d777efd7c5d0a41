#pragma once
// The month calendar of the date-of-birth step: a month-and-year label and six week rows of seven day cells
// (Sunday first), moved one or ten months or a year at a time. Before its first frame it draws this month of the year
// a pupil of 9 to 13 is most likely born in; the chosen day is marked. No frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

#include <vector>

class Calendar : public platform::Component {
public:
    // One cell of the grid: its day of the month minus one (negative or beyond the month outside it), its fill colour
    // and the cell object (an image for the fill, a text label for the number).
    class Day {
    public:
        int dayNum = 0;
        platform::Color dayColor;
        platform::GameObject* obj = nullptr;

        Day(int newDayNum, platform::Color newDayColor, platform::GameObject* cell);
        void UpdateColor(platform::Color newColor);
        // The label shows dayNum + 1 on a white cell and nothing on a grey one.
        void UpdateDay(int newDayNum);
    };

    // The first day of the month shown.
    struct Date {
        int year = 1970;
        int month = 1; // 1 to 12
        int day = 1;
    };

    static constexpr int CELLS = 42;
    static constexpr int YEARS_BACK = 11; // the middle of the pupils' ages, 9 to 13
    static inline const platform::Color CHOSEN{0.55f, 0.82f, 0.6f, 1};
    static inline const platform::Color WHITE{1, 1, 1, 1};
    static inline const platform::Color GREY{0.5f, 0.5f, 0.5f, 1};

    std::vector<Day> days;
    std::vector<platform::GameObject*> weeks;
    platform::Text* MonthAndYear = nullptr;
    // Optional: the chosen day's label (the day cells write it), and the year buttons' labels (the year each leads to).
    platform::Text* birthText = nullptr;
    platform::Text* previousYearText = nullptr;
    platform::Text* nextYearText = nullptr;
    Date currDate;

    Calendar(); // currDate: today's date on the device
    void Start() override;

    void UpdateCalendar(int year, int month);
    // 0 for Sunday to 6 for Saturday.
    int GetMonthStartDay(int year, int month);
    int GetTotalNumberOfDays(int year, int month);
    void SwitchMonth(int direction);
    void Switch10Month(int direction);
    void SwitchYear(int direction);
    // Marks the cell of the chosen day in the month shown; a chosen day the month does not have is cleared.
    void MarkChosenDay();

    // The full month name in the language of the locale index (1 to 12).
    static const char* MonthName(int localeIndex, int month);

private:
    void MoveMonths(int months);
    platform::GameObject* Cell(int index) const;
};
