/*
 * Turns the name numbers of a crew member into first names and surnames of one fixed printed
 * width. Both public functions hand their own table to paddedName, which does the range check and
 * the padding, so the two kinds of name behave alike.
 */
#include "tables/crew_names.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace crewdesk {

namespace {

constexpr std::size_t nameWidth = 18;

// A name's place is its number, counted from 0, so inserting or sorting names would rename the
// crew in existing saves. With fewer than 64 entries the array would still compile, and the rest
// would be empty names.
constexpr std::array<std::string_view, 64> firstNames = {
    "Abe",     "Al",      "Arnold",   "Bart",    "Bil",     "Bruce",  "Buck",   "Bud",
    "Carl",    "Chris",   "Dan",      "Don",     "Earl",    "Ed",     "Franck", "Frederick",
    "Freeman", "Gene",    "George",   "Gerald",  "Gordon",  "Hank",   "Harry",  "Hays",
    "Jeffrey", "Jimmy",   "John",     "Juan",    "Ken",     "Lee",    "Lou",    "Loyd",
    "Luke",    "Mack",    "Marvin",   "Matt",    "Mickey",  "Mike",   "Murray", "Neil",
    "P.J.",    "Patrick", "Philipp",  "Raoul",   "Richard", "Rico",   "Ross",   "Russ",
    "Sandy",   "Scott",   "Sheridan", "Sherman", "Sid",     "Teddy",  "Terry",  "Tim",
    "Todd",    "Tom",     "Tony",     "Tracy",   "Ulysses", "Victor", "Virgil", "Walter",
};

constexpr std::array<std::string_view, 64> surnames = {
    "Agnew",    "Andersen", "Araya",      "Bates",      "Berger",      "Bilko",  "Brooks",
    "Bush",     "Cagney",   "Callahan",   "Clark",      "Clinton",     "Davis",  "Doberman",
    "Flynn",    "Fraser",   "Hagman",     "Hall",       "Hammerstein", "Hart",   "Hepp",
    "Hicks",    "Houseman", "Howard",     "Hudson",     "Johnson",     "Jones",  "Kennedy",
    "Komalski", "Lacey",    "Lemarchand", "Loewenberg", "Maliszewski", "Martel", "Matlock",
    "McDonald", "Meier",    "Melnick",    "Milligan",   "Montana",     "Murphy", "Norling",
    "North",    "O'Rourke", "Oswald",     "Petersen",   "Porter",      "Regan",  "Resnick",
    "Roper",    "Ruby",     "Schultz",    "Schwartz",   "Simpson",     "Smith",  "Stealey",
    "Ulrich",   "Vasquez",  "Vorkees",    "Wagner",     "Williams",    "Witz",   "York",
    "Young",
};

// Numbers 0 to 63 are known; the save record's byte can hold up to 255, and the rest give "?".
// First name 63 gives "Walter" and 12 blanks.
std::string paddedName(const std::array<std::string_view, 64>& names, std::int16_t index) {
    const bool known = index >= 0 && static_cast<std::size_t>(index) < names.size();
    std::string text(known ? names[static_cast<std::size_t>(index)] : std::string_view{"?"});
    // This sets the exact length, so it would also cut a name over 18 characters; the longest here
    // have 11.
    text.resize(nameWidth, ' ');
    return text;
}

}  // namespace

std::string firstNameText(std::int16_t index) {
    return paddedName(firstNames, index);
}

std::string surnameText(std::int16_t index) {
    return paddedName(surnames, index);
}

}  // namespace crewdesk
