/*
 * Tests the month grid end to end: a scene is built as JSON text, loaded by the engine, and the
 * labels and colours of its cells are read back after the calendar has been told which month to
 * draw. The clock is fixed before a scene loads, because the opening month is derived from the
 * current date. Cells are numbered 0 to 41, row by row from Sunday, and the helpers turn such a
 * number into an object path. The last tests cover a grid with a missing row and the day buttons
 * that copy a cell's number into another label.
 */
#include "profile/Calendar.h"

#include "platform/WallClock.h"
#include "profile/CalendarDayButton.h"
#include "tests/support/EngineTest.h"

#include <string>

namespace {

// A calendar with `rows` week rows of seven cells, each cell an image with a text label.
std::string CalendarScene(int rows = 6) {
    // Two lists grow together: the objects of the scene, and the quoted week paths that go into
    // the component's "weeks" field. Both must name the same rows, or the calendar would be given
    // a week that has no object.
    std::string objects = R"({"path": "Calendar"}, {"path": "Calendar/Label", "text": {}})";
    std::string weeks;
    for (int w = 0; w < rows; ++w) {
        const std::string row = "Calendar/Week" + std::to_string(w);
        objects += R"(, {"path": ")" + row + R"("})";
        // The first path has no comma in front of it, so the list is valid JSON for any number of
        // rows, including none.
        weeks += (w == 0 ? "\"" : ", \"") + row + "\"";
        for (int d = 0; d < 7; ++d)
            objects += R"(, {"path": ")" + row + "/Day" + std::to_string(d) + R"(", "image": {}, "text": {}})";
    }
    return R"({"objects": [)" + objects + R"(], "components": [{"object": "Calendar", "type": "Calendar",
        "fields": {"weeks": [)" +
           weeks + R"(], "MonthAndYear": "Calendar/Label"}}]})";
}

// Seven cells make a row: cell 36 gives 36 / 7 = 5 and 36 % 7 = 1, so "Calendar/Week5/Day1".
std::string CellPath(int index) {
    return "Calendar/Week" + std::to_string(index / 7) + "/Day" + std::to_string(index % 7);
}

} // namespace

class CalendarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The source is set before any test loads a scene. In this year the calendar opens at 2026
        // - 11 = 2015, in December.
        platform::SetUnixTimeSource([] { return std::int64_t{1798033507}; }); // 2026-12-23T13:45:07Z
    }
    void TearDown() override {
        // The time source is shared by the whole process, so it is reset here and does not carry
        // over into the next test.
        platform::SetUnixTimeSource(nullptr);
        EngineTest::TearDown();
    }
    // The reference points into the loaded scene, so it must not be used after another scene has
    // been loaded.
    Calendar& Open(int rows = 6) {
        EXPECT_TRUE(LoadSceneText(CalendarScene(rows)));
        Step();
        return *Find<Calendar>();
    }
    std::string Label(int cell) { return TextOf(CellPath(cell)); }
    // The image is dereferenced unchecked: call this for cells that exist in the scene.
    bool IsWhite(int cell) { return Object(CellPath(cell)).image()->color == Calendar::WHITE; }
};

// A pupil of 9 to 13 is most likely born eleven years ago: the calendar opens at this month of that year.
TEST_F(CalendarTest, StartsAtThisMonthOfAPupilsBirthYear) {
    Calendar& calendar = Open();
    EXPECT_EQ(TextOf("Calendar/Label"), "December 2015");
    EXPECT_EQ(calendar.currDate.year, 2015);
    EXPECT_EQ(calendar.currDate.month, 12);
    EXPECT_EQ(calendar.currDate.day, 1);
    ASSERT_EQ(calendar.days.size(), 42u);
    // 1 December 2015 is a Tuesday.
    EXPECT_EQ(Label(2), "1");
    EXPECT_EQ(Label(1), "");
}

TEST_F(CalendarTest, DrawsEachMonthInItsWeekdayColumns) {
    struct Row {
        const char* name;
        int year, month;
        int start;  // weekday of the first, 0 Sunday
        int length; // days
    };
    // The two century rows pin the leap year rule: 1900 divides by 100 but not by 400 and has 28
    // days in February, while 2000 divides by 400 and has 29.
    const Row rows[] = {
        {"starts on a Sunday", 2019, 9, 0, 30}, {"31 days from a Saturday use six rows", 2020, 8, 6, 31},
        {"leap February", 2020, 2, 6, 29},      {"common February", 2021, 2, 1, 28},
        {"century not leap", 1900, 2, 4, 28},   {"fourth century leap", 2000, 2, 2, 29},
    };
    Calendar& calendar = Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(calendar.GetMonthStartDay(row.year, row.month), row.start);
        EXPECT_EQ(calendar.GetTotalNumberOfDays(row.year, row.month), row.length);
        calendar.UpdateCalendar(row.year, row.month);
        for (int c = 0; c < Calendar::CELLS; ++c) {
            // In August 2020, start 6 and length 31 make cells 6 to 36 part of the month. Cells 0
            // to 5 and 37 to 41 must be blank and not white.
            const bool inMonth = c >= row.start && c - row.start < row.length;
            EXPECT_EQ(IsWhite(c), inMonth) << "cell " << c;
            EXPECT_EQ(Label(c), inMonth ? std::to_string(c - row.start + 1) : "") << "cell " << c;
            // dayNum counts from zero at the first of the month and is not clipped: in August 2020
            // cell 0 holds -6, cell 6 holds 0 and cell 41 holds 35.
            EXPECT_EQ(calendar.days[c].dayNum, c - row.start);
        }
    }
    // Day 31 of August 2020 sits in row 5, column 1.
    calendar.UpdateCalendar(2020, 8);
    EXPECT_EQ(TextOf("Calendar/Week5/Day1"), "31");
}

TEST_F(CalendarTest, SwitchesMonthsAndYears) {
    struct Row {
        const char* name;
        bool ten;
        int direction;
        const char* label;
    };
    // Each row starts where the previous one ended, from March 2012.
    const Row rows[] = {
        {"ten back", true, -1, "May 2011"},
        {"zero moves forward", false, 0, "June 2011"},
        {"any negative is one back", false, -5, "May 2011"},
        {"ten forward", true, 3, "March 2012"},
        {"into the next year", true, 1, "January 2013"},
        {"into the previous year", false, -1, "December 2012"},
    };
    Calendar& calendar = Open();
    calendar.UpdateCalendar(2012, 3);
    // The cell objects are remembered before the switches, so that the end of the test can show
    // the same records still point at the same objects.
    std::vector<platform::GameObject*> cells;
    for (const auto& day : calendar.days)
        cells.push_back(day.obj);
    // Just the sign of the direction counts, not its size: ten months forward with 3 goes from May
    // 2011 to March 2012, and -5 goes back a single month.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.ten)
            calendar.Switch10Month(row.direction);
        else
            calendar.SwitchMonth(row.direction);
        EXPECT_EQ(TextOf("Calendar/Label"), row.label);
        EXPECT_EQ(calendar.currDate.day, 1);
    }
    // The records were made once and are updated since.
    ASSERT_EQ(calendar.days.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(calendar.days[i].obj, cells[i]);
}

TEST_F(CalendarTest, MonthNameFollowsTheLocaleIndex) {
    struct Row {
        int locale;
        const char* label;
    };
    // Index 9 has no language of its own and must give the English name.
    const Row rows[] = {{0, "May 2011"}, {1, "mei 2011"}, {2, "Μάιος 2011"}, {3, "maggio 2011"}, {9, "May 2011"}};
    Calendar& calendar = Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        prefs().SetInt("LocaleKey", row.locale);
        calendar.UpdateCalendar(2011, 5);
        EXPECT_EQ(TextOf("Calendar/Label"), row.label);
    }
}

TEST_F(CalendarTest, ShortGridIsReportedAndDrawnAsFarAsItGoes) {
    ExpectErrorLine("Calendar: the grid needs six week rows of seven cells");
    Calendar& calendar = Open(5);
    calendar.UpdateCalendar(2020, 8);
    EXPECT_EQ(calendar.days.size(), 42u);
    // Week4/Day6 is cell 34, and 34 - 6 + 1 = 29. Days 30 and 31 would fall in the absent sixth
    // row and are not drawn.
    EXPECT_EQ(TextOf("Calendar/Week4/Day6"), "29");
    // The records still number 42. Those of the absent row have no object, so code that walks over
    // days must check obj for null.
    EXPECT_EQ(calendar.days[37].obj, nullptr);
}

TEST_F(CalendarTest, TappedDayFillsTheBirthDay) {
    std::string scene = CalendarScene();
    // Every cell of the first week becomes a button that writes into the day label.
    const std::string components = R"("components": [)";
    std::string buttons;
    for (int d = 0; d < 7; ++d)
        buttons += R"({"object": "Calendar/Week0/Day)" + std::to_string(d) +
                   R"(", "type": "CalendarDayButton", "fields": {"birthText": "Birth"}}, )";
    // The buttons go in front of the Calendar component, which is why each one ends with a comma.
    scene.replace(scene.find(components), components.size(), components + buttons);
    // 20 is the length of the text searched for. Its closing brace keeps the search from matching
    // "Calendar/Label" or a week path.
    scene.replace(scene.find(R"({"path": "Calendar"})"), 20, R"({"path": "Calendar"}, {"path": "Birth", "text": {}})");
    ASSERT_TRUE(LoadSceneText(scene));
    Step();
    Find<Calendar>()->UpdateCalendar(2020, 8); // 1 August 2020 is a Saturday: cells 0 to 5 are grey
    // Calls the button directly instead of tapping, and does nothing if the cell carries no such
    // component.
    auto pick = [this](int d) {
        for (const auto& component : Object("Calendar/Week0/Day" + std::to_string(d)).components())
            if (auto* button = dynamic_cast<CalendarDayButton*>(component.get()))
                button->PickDay();
    };
    pick(6);
    EXPECT_EQ(TextOf("Birth"), "1");
    // Cell 2 lies before the first of the month, so the press must leave the earlier answer in
    // place.
    pick(2);
    EXPECT_EQ(TextOf("Birth"), "1");
}
