/*
 * Turns a version's moment and reason into the parts a listing prints. The date is worked out in
 * whole-number arithmetic alone, so the host's time zone and C library calendar play no part.
 */
#include "history/seen_words.h"

namespace crewdesk {

LocalTime localTimeOf(WallTime seen) {
    constexpr std::int64_t secondsPerDay = 86'400;
    const std::int64_t local = seen.secondsSinceEpoch + std::int64_t{seen.utcOffsetMinutes} * 60;
    // Rounds down, not towards zero, so that second stays in 0..86399 before 1970 too: local -1
    // gives day -1 and second 86399, which is 23:59:59 on 31 December 1969.
    const std::int64_t days = (local >= 0 ? local : local - (secondsPerDay - 1)) / secondsPerDay;
    const std::int64_t second = local - days * secondsPerDay;
    // The civil date of a day count from 1970-01-01, by eras of 400 years (146097 days)
    // counted from 1 March, so that the leap day ends a year.
    const std::int64_t shifted = days + 719'468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146'096) / 146'097;
    const std::int64_t dayOfEra = shifted - era * 146'097;
    // Takes out the leap days before dividing by 365. On an era's last day, 146096, that leaves
    // 145999 and year 399; undivided by this correction it would come to 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months run from March as 0: day 306 gives 10, hence January, day 1, and the year goes up by
    // one.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    return {
        .year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0),
        .month = static_cast<int>(month),
        .day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1),
        .hour = static_cast<int>(second / 3'600),
        .minute = static_cast<int>(second / 60 % 60),
        .second = static_cast<int>(second % 60),
    };
}

std::string_view reasonText(HistoryReason reason) {
    switch (reason) {
        case HistoryReason::loaded:
            return "loaded";
        case HistoryReason::changedOnDisk:
            return "changed on disk";
        case HistoryReason::replaced:
            return "replaced by a save";
    }
    return "kept";
}

std::string twoDigits(std::int64_t value) {
    // Above 99 the first character would no longer be a digit.
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

}  // namespace crewdesk
