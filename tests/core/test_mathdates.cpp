// Degree trigonometry, remainders, turns and hit tests; the local date and time as numbers and
// texts, read from a wall clock the test sets.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include "CoreSupport.h"

namespace {

VELKCore& G = TestCore;

TEST(Math, TrigonometryAndRemainders) {
    EXPECT_EQ(G.Sin(90), 1.0f);
    EXPECT_EQ(G.Cos(0), 1.0f);
    EXPECT_NE(G.Sin(180), 0.0f);
    EXPECT_NEAR(G.Sin(180), 3.6e-9f, 1e-9f);
    EXPECT_EQ(G.Mod(-7, 3), -1.0f);
    EXPECT_EQ(G.Mod(7, -3), 1.0f);
    EXPECT_EQ(G.Abs(-0.5f), 0.5f);
    EXPECT_EQ(G.Abs(-3), 3);
    EXPECT_EQ(G.Abs(INT_MIN), INT_MAX);
    EXPECT_EQ(G.Dist(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(G.Pyth(3, 4), 5.0f);
}

TEST(Math, ShortestTurn) {
    struct Case { float from, to, turn; } cases[] = {
        {0, 90, 90}, {0, 270, -90}, {10, 5, -5}, {350, 10, 20}, {1, 0, -1},
        {0, 180, -180}, {0, 179, 179}, {720, 0, 0}};
    for (auto& c : cases) EXPECT_EQ(G.WhichWayDoIGo(c.from, c.to), c.turn) << c.from << "->" << c.to;
}

// On a scale lo..hi the turn wraps at hi - lo + 1 and the result is shifted by lo.
TEST(Math, ShortestTurnOnAScaleOfItsOwn) {
    struct Case { float from, to, lo, hi, turn; } cases[] = {
        {10, 30, 0, 99, 20}, {10, 80, 0, 99, -30}, {90, 5, 0, 99, 15}, {0, 49, 0, 99, 49}, {0, 50, 0, 99, -50},
        {10, 30, 10, 109, 30}, {10, 80, 10, 109, -20}, {11, 1, 1, 12, 3}, {-20, 20, 0, 99, 40},
    };
    for (auto& c : cases)
        EXPECT_EQ(G.WhichWayDoIGo(c.from, c.to, c.lo, c.hi), c.turn)
            << c.from << "->" << c.to << " on " << c.lo << ".." << c.hi;
}

TEST(Math, HitTests) {
    G.LastColPointX = 0;
    EXPECT_EQ(G.Collide_Point_Circle(3, 4, 0, 0, 5), 1);
    EXPECT_EQ(G.LastColPointX, -3717.0f);
    EXPECT_EQ(G.LastColPointY, -3717.0f);
    EXPECT_EQ(G.Collide_Point_Circle(3, 4.1f, 0, 0, 5), 0);
    EXPECT_EQ(G.Collide_Circle_Circle(0, 0, 1, 3, 0, 2), 1);
    EXPECT_EQ(G.Collide_Circle_Circle(0, 0, 1, 3.1f, 0, 2), 0);

    EXPECT_EQ(G.Collide_Line_Line(0, 0, 10, 10, 0, 10, 10, 0), 1);
    EXPECT_EQ(G.LastColPointX, 5.0f);
    EXPECT_EQ(G.LastColPointY, 5.0f);
    EXPECT_EQ(G.Collide_Line_Line(0, 0, 1, 1, 0, 10, 10, 0), 0);
    EXPECT_EQ(G.LastColPointX, -3717.0f);
    EXPECT_EQ(G.Collide_Line_Line(0, 0, 5, 5, 5, 5, 10, 0), 1);
    EXPECT_EQ(G.Collide_Line_Line(0, 0, 5, 5, 1, 1, 6, 6), 0) << "collinear segments never hit";

    EXPECT_EQ(G.Collide_Rect_Rect(0, 0, 10, 10, 10, 0, 10, 10), 1);
    EXPECT_EQ(G.Collide_Rect_Rect(0, 0, 10, 10, 10.5f, 0, 10, 10), 0);
    EXPECT_EQ(G.Collide_Rect_Rect_Complex(15, 15, 30, 10, 15, 15, 10, 30), 0);
    EXPECT_EQ(G.Collide_Rect_Rect(15, 15, 30, 10, 15, 15, 10, 30), 1);
    EXPECT_EQ(G.Collide_Rect_Rect_Complex(0, 0, 10, 10, 0, 0, 4, 4), 1) << "nested";
    EXPECT_EQ(G.Collide_Rect_Rect_Complex(0, 0, 10, 10, 8, 8, 10, 10), 1) << "corner overlap";
}

// The edge-containment test asks both ways round, and an axis counts only with the other axis of
// the same pass.
TEST(Math, ComplexRectangleTestAsksBothWaysRound) {
    struct Case { const char* what; float r1[4], r2[4]; int hit; } cases[] = {
        {"second inside the first", {0, 0, 10, 10}, {0, 0, 4, 4}, 1},
        {"first inside the second", {0, 0, 4, 4}, {0, 0, 10, 10}, 1},
        {"first sticking out of the second's side", {4, 0, 4, 4}, {0, 0, 10, 10}, 1},
        {"second sticking out of the first's side", {0, 0, 10, 10}, {4, 0, 4, 4}, 1},
        {"plus sign", {15, 15, 30, 10}, {15, 15, 10, 30}, 0},
        {"a wide one across a square", {0, 0, 30, 4}, {0, 0, 10, 10}, 0},
        {"apart", {0, 0, 4, 4}, {20, 0, 4, 4}, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(G.Collide_Rect_Rect_Complex(c.r1[0], c.r1[1], c.r1[2], c.r1[3], c.r2[0], c.r2[1], c.r2[2], c.r2[3]),
                  c.hit) << c.what;
}

// Only the segment test leaves a crossing point; the rectangle tests keep the last one.
TEST(Math, RectangleTestsLeaveTheLastCrossingPointAlone) {
    ASSERT_EQ(G.Collide_Line_Line(0, 0, 10, 10, 0, 10, 10, 0), 1);
    for (int hit : {0, 1}) {
        float x = hit ? 0 : 100;
        G.Collide_Rect_Rect(0, 0, 10, 10, x, 0, 10, 10);
        G.Collide_Rect_Rect_Complex(0, 0, 10, 10, x, 0, 10, 10);
        EXPECT_EQ(G.LastColPointX, 5.0f) << (hit ? "hit" : "miss");
        EXPECT_EQ(G.LastColPointY, 5.0f) << (hit ? "hit" : "miss");
    }
}

class Dates : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        testclock::Install();
    }
    void TearDown() override { testclock::Restore(); }
};

TEST_F(Dates, NumbersAndTexts) {
    struct Case {
        time_t when;
        int day, month, year, hour, minute, second;
        const char *date, *time, *both, *file, *fileb;
    } cases[] = {
        {1520240823, 5, 3, 2018, 9, 7, 3, "05/03/2018", "09:07:03", "05/03/2018 09:07:03",
         "05-03-2018_09-07-03", "2018-03-05_09-07-03"},
        {1546300799, 31, 12, 2018, 23, 59, 59, "31/12/2018", "23:59:59", "31/12/2018 23:59:59",
         "31-12-2018_23-59-59", "2018-12-31_23-59-59"},
    };
    for (auto& c : cases) {
        testclock::Wall = c.when;
        EXPECT_EQ(G.Date_Day(), c.day);
        EXPECT_EQ(G.Date_Month(), c.month);
        EXPECT_EQ(G.Date_Year(), c.year);
        EXPECT_EQ(G.Time_Hour(), c.hour);
        EXPECT_EQ(G.Time_Minute(), c.minute);
        EXPECT_EQ(G.Time_Second(), c.second);
        EXPECT_EQ(G.Date_str(), c.date);
        EXPECT_EQ(G.Time_str(), c.time);
        EXPECT_EQ(G.DateTime_str(), c.both);
        EXPECT_EQ(G.DateTime_file(), c.file);
        EXPECT_EQ(G.DateTime_fileb(), c.fileb);
    }
}

}  // namespace
