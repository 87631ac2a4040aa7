// Local date and time as numbers and as fixed text layouts. Each number call reads the wall
// clock of the ClockSource afresh and converts it to local time.
#include <ctime>
#include "core/VELKCore.h"
#include "core/CoreState.h"

static tm LocalNow() {
    time_t now = VELKClock.WallTime();
    tm out{};
    localtime_r(&now, &out);
    return out;
}

int VELKCore::Date_Day() { return LocalNow().tm_mday; }
int VELKCore::Date_Month() { return LocalNow().tm_mon + 1; }
int VELKCore::Date_Year() { return LocalNow().tm_year + 1900; }
int VELKCore::Time_Hour() { return LocalNow().tm_hour; }
int VELKCore::Time_Minute() { return LocalNow().tm_min; }
int VELKCore::Time_Second() { return LocalNow().tm_sec; }

// The text forms read their fields one call at a time, in the order the arguments name them.
std::string VELKCore::Date_str() {
    int y = Date_Year(), m = Date_Month(), d = Date_Day();
    return fstr("%02i/%02i/%i", d, m, y);
}

std::string VELKCore::Time_str() {
    int s = Time_Second(), mi = Time_Minute(), h = Time_Hour();
    return fstr("%02i:%02i:%02i", h, mi, s);
}

std::string VELKCore::DateTime_str() {
    int s = Time_Second(), mi = Time_Minute(), h = Time_Hour();
    int y = Date_Year(), m = Date_Month(), d = Date_Day();
    return fstr("%02i/%02i/%i %02i:%02i:%02i", d, m, y, h, mi, s);
}

std::string VELKCore::DateTime_file() {
    int s = Time_Second(), mi = Time_Minute(), h = Time_Hour();
    int y = Date_Year(), m = Date_Month(), d = Date_Day();
    return fstr("%02i-%02i-%i_%02i-%02i-%02i", d, m, y, h, mi, s);
}

std::string VELKCore::DateTime_fileb() {
    int s = Time_Second(), mi = Time_Minute(), h = Time_Hour();
    int d = Date_Day(), m = Date_Month(), y = Date_Year();
    return fstr("%i-%02i-%02i_%02i-%02i-%02i", y, m, d, h, mi, s);
}
