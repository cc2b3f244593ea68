#include "pupils/service_lockout.h"

#include <cstdio>
#include <sstream>

#include "platform/platform.h"
#include "pupils/log_writer.h"
#include "screen/text.h"
#include "screen/windows.h"
#include "state/location.h"

namespace {

constexpr const char* kKeptName = "service-code";

// Days since 1 March of year 0 for a civil date (whole days are all the
// refusal needs).
long day_number(int year, int month, int day) {
    if (month <= 2) --year;
    const long era = year / 400;
    const long year_of_era = year - era * 400;
    const long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    return era * 146097 + year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
}

// "MM-DD-YYYY hh:mm:ss" as seconds on one scale; -1 when it is not such a text.
long long moment_of(const std::string& text) {
    int month, day, year, hours, minutes, seconds;
    char end;
    if (std::sscanf(text.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &month, &day, &year, &hours, &minutes, &seconds, &end) != 6)
        return -1;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hours > 23 || minutes > 59 || seconds > 59) return -1;
    return day_number(year, month, day) * 86400LL + hours * 3600 + minutes * 60 + seconds;
}

std::string now_text() { return platform::date_text() + " " + platform::time_text(); }

void keep(const ServiceLockState& state) {
    platform::keep_text(kKeptName, "falsch " + std::to_string(state.wrong) + "\nsperre " + state.refused_at + "\n");
}

// A record in the pupil's log under "Service", whatever runs now.
void log_service(const std::string& text) {
    const std::string running = Location;
    Location = "Service";
    write_log_line(text);
    Location = running;
}

// hh:mm:ss at which a refusal that began at `moment` ends.
std::string end_time_of(long long moment) {
    const long long end = (moment + kRefusalSeconds) % 86400;
    return platform::format_time(static_cast<int>(end / 3600), static_cast<int>(end / 60 % 60), static_cast<int>(end % 60));
}

}  // namespace

ServiceLockState read_service_lock() {
    ServiceLockState state;
    std::istringstream lines(platform::kept_text(kKeptName));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("falsch ", 0) == 0) {
            const std::string count = line.substr(7);
            if (!count.empty() && count.size() <= 2 && count.find_first_not_of("0123456789") == std::string::npos)
                state.wrong = std::stoi(count);
        } else if (line.rfind("sperre ", 0) == 0 && moment_of(line.substr(7)) >= 0) {
            state.refused_at = line.substr(7);
        }
    }
    return state;
}

bool service_refused() {
    ServiceLockState state = read_service_lock();
    if (state.refused_at.empty()) return false;
    const long long now = moment_of(now_text());
    long long began = moment_of(state.refused_at);
    if (now >= began + kRefusalSeconds) {
        keep({});  // over: three new tries
        return false;
    }
    // A clock set back before the refusal began: it lasts from now.
    if (now < began) {
        began = now;
        state.refused_at = now_text();
        keep(state);
    }
    log_service("Service ein abgelehnt: gesperrt bis " + end_time_of(began));
    message_box_with_hint("Dreimal falscher Code: Service ein ist bis " + end_time_of(began) + " Uhr gesperrt.");
    return true;
}

void note_service_code(bool right) {
    ServiceLockState state = read_service_lock();
    if (right) {
        if (state.wrong != 0) keep({});
        return;
    }
    log_service("Falscher Code bei Service ein");
    if (++state.wrong >= kWrongCodesAllowed) {
        state = {0, now_text()};
        log_service("Service ein gesperrt: dreimal falscher Code");
    }
    keep(state);
}
