/*
 * Turns a numeric target code into fixed-width text for two screen lines. The table holds views of
 * string literals, which live as long as the program, so a lookup copies nothing; the function
 * then builds a new string from the view it finds. Which of two layouts it builds depends on the
 * length of the text alone, and the blanks inside the long entries are already placed for the cut
 * made here, so table and widths must change together. The include also matters for linking: the
 * header's extern declaration, seen first, gives the constexpr table external linkage, which it
 * would otherwise lack.
 */
#include "tables/targets.h"

#include <cstddef>

namespace crewdesk {

// The texts are bytes of the screen's code page: \x8A is e grave, \x82 e acute, \x93
// o circumflex. "Orl\x82" "ans" is split because 'a' would extend the escape.
constexpr std::array<std::string_view, 231> targetNames = {
    "Aachen - Army depot",                                    // 0
    "Abbeville - Power station",                              // 1
    "Abbeville - Marshalling yard",                           // 2
    "Amiens - Marshalling yard",                              // 3
    "Amsterdam - Schipol airfield",                           // 4
    "Antwerp - Docks",                                        // 5
    "Aschaffenburg - Oil         production plant",           // 6
    "Augsburg - MAN engineering  works",                      // 7
    "Bayreuth - Munition dump",                               // 8
    "Berlin - Erkner VKF ball    bearing works",              // 9
    "Berlin - Templehof railway  repair workshops",           // 10
    "Berlin - Spandau BMW aero   engine works",               // 11
    "Berlin - Kreuzberg marshal- ling yard",                  // 12
    "Bernburg - Junkers plant",                               // 13
    "Bielefeld - Marshalling yard",                           // 14
    "Bochum - Blast furnaces",                                // 15
    "Bothrop - Benzol works",                                 // 16
    "Bremen - Focke Wulf factory",                            // 17
    "Bremen - Vulkan shipyard",                               // 18
    "Bremen - Deschimag & AG     Weser U-boat yards",         // 19
    "Bremen - Oil refinery",                                  // 20
    "Brest - U-boats base",                                   // 21
    "Brunswick - Messerschmitt Bf110 plant",                  // 22
    "Bruxelles - Marshalling yard",                           // 23
    "Caen - Marshalling yard",                                // 24
    "Chartres - Air depot",                                   // 25
    "Chemnitz - oil plant",                                   // 26
    "Cherbourg - V weapon site",                              // 27
    "Cologne - Rubber works",                                 // 28
    "Cologne - Kalk chemical     works",                      // 29
    "Cuxhaven - Port area",                                   // 30
    "Darnstadt - Marshalling yard",                           // 31
    "Dessau - Junkers aircraft   factory",                    // 32
    "Dortmund - Harpenerweg oil  refinery",                   // 33
    "Dortmund - Dortmunder union steelworks",                 // 34
    "Dortmund - Hoesch steelworks",                           // 35
    "Duisburg - Benzol oil plant",                            // 36
    "Duisburg - Thyssen          steelworks",                 // 37
    "Dusseldorf - Bruderick      steelworks",                 // 38
    "Eindhoven - Philips radio & valve factory",              // 39
    "Emden - Stocks",                                         // 40
    "Essen - Benzol oil plant",                               // 41
    "Essen - Krupp works",                                    // 42
    "Frankfurt - Marshalling yard",                           // 43
    "Freiburg - oil industry",                                // 44
    "Friedrichshafen - Zeppelin  wurzburg radar works",       // 45
    "Furth - Blumenthal jet plant",                           // 46
    "Gelsenkirchen - Oil refinery",                           // 47
    "Ghent - Coke ovens",                                     // 48
    "Giessen - Marshalling yard",                             // 49
    "Gotha - Messerschmitt Bf 110 plant",                     // 50
    "Haarlem - power station",                                // 51
    "Halberstadt - Junker        aircraft factory",           // 52
    "Halle - Oil refinery",                                   // 53
    "Hamm - Marshalling yard",                                // 54
    "Hannover - Continental      rubber works",               // 55
    "Hannover - Hanomag          engineering works",          // 56
    "Hannover - Misburg oil      refinery",                   // 57
    "Ingolstadt -  Munitions dump",                           // 58
    "Jena - Zeiss optical works",                             // 59
    "Karlsruhe - Marshalling yard",                           // 60
    "Kassel - Fieseler works",                                // 61
    "Kassel - Henschel V1 plant",                             // 62
    "Kassel - Henschel armoured  vehicle factory",            // 63
    "Kiel - Krupp Germania &     Deutsch werke U-boat yard",  // 64
    "Koblenz - Lutzel marshallingyard",                       // 65
    "La Pallice - Submarine pens",                            // 66
    "Le Creusot - Schneider      factory",                    // 67
    "Le Havre - Docks",                                       // 68
    "Le Mans - Aircraft factory",                             // 69
    "Leipzig - Messerschmitt Bf  109 plant",                  // 70
    "Leipzig - Junker factory",                               // 71
    "Leverkusen - IG farben plant",                           // 72
    "Li\x8Age - Marshalling yard",                            // 73
    "Lille - Marshalling yard",                               // 74
    "Lorient - U-boat base",                                  // 75
    "Lubeck - Dragerwerke plant",                             // 76
    "Ludwigshaffen - Oil plant",                              // 77
    "Magdeburg - Ordnance depot",                             // 78
    "Magdeburg - Krupp works",                                // 79
    "Mannheim - Daimler Bentz    factory",                    // 80
    "Mannheim - I.G. Farben      factory",                    // 81
    "Merseburg - Oil refinery",                               // 82
    "Meschede - Henschel AFV     factory",                    // 83
    "Munich - BMW aeroengine     works",                      // 84
    "Munster - Marshalling yard",                             // 85
    "Nantes - Dock yards",                                    // 86
    "Nantes - Railway engine     works",                      // 87
    "Nurnberg - MAN factory",                                 // 88
    "Nurnberg - Siemens factory",                             // 89
    "Oldenburg - Marshalling yard",                           // 90
    "Orl\x82"
    "ans - Les Aubrais       marshalling yard",               // 91
    "Oschersleben - Focke Wulf   FW190 plant",                // 92
    "Osnabruck - Vehicle works",                              // 93
    "Paris - Billancourt Renault works",                      // 94
    "Paris - Gennevilliers Gnome & Rh\x93ne engine factory",  // 95
    "Paris - Poissy Ford motor   vehicle",                    // 96
    "Paris - Villeneuve St       Georges marshalling yard",   // 97
    "Pas de Calais - Flying bomb sites",                      // 98
    "Peenemunde - Rocket researchstation",                    // 99
    "Pilsen - Skoda armament     factory",                    // 100
    "Plauen - Armoured vehicle   plants",                     // 101
    "Regensburg - Messerschmitt  plant",                      // 102
    "Regensburg - Oil storage    tanks",                      // 103
    "Reims - Railyard",                                       // 104
    "Rennes - Naval stockage     depot",                      // 105
    "Rennes - Marshalling yard",                              // 106
    "Rostock - Heinkel 111       factory",                    // 107
    "Rotterdam - Docks &         shipyards",                  // 108
    "Rouen - Sotteville          marshalling yard",           // 109
    "Saarbrucken - Iron works",                               // 110
    "Schweinfurt - Ball bearing  factory",                    // 111
    "St Nazaire - U-boat base",                               // 112
    "St Omer - Airfield",                                     // 113
    "Strasbourg - Marshalling    yard",                       // 114
    "Stuttgart - Daimler Bentz   motor factory",              // 115
    "Stuttgart - Robert Bosch    factory",                    // 116
    "Thionville - Marshalling    yard",                       // 117
    "Trier - Power station",                                  // 118
    "Troyes - Marshalling yard",                              // 119
    "Ulm - Marshalling yard",                                 // 120
    "Willemshaven - Mariensiel   naval ammunition depot",     // 121
    "Willemshaven - Naval base",                              // 122
    "Zeebruge - Power station",                               // 123
    "Zwickau - Oil refinery",                                 // 124
    "Berlin - SS headquarters",                               // 125
    "Hamburg - SS headquarters",                              // 126
    "Leipzig - SS headquarters",                              // 127
    "Alconburry -  Airfield",                                 // 128
    "Bassingbourn - Airfield",                                // 129
    "Cheddington - Airfield",                                 // 130
    "Duxford - Airfield",                                     // 131
    "Eye - Airfield",                                         // 132
    "Great Ashfield - Airfield",                              // 133
    "Halesworth - Airfield",                                  // 134
    "Honningtion - Airfield",                                 // 135
    "Horham - Airfield",                                      // 136
    "Horsham St Faith - Airfield",                            // 137
    "Knettishall - Airfield",                                 // 138
    "Leiston - Airfield",                                     // 139
    "Little Walden - Airfield",                               // 140
    "Mendelsham - Airfield",                                  // 141
    "Molesworth - Airfield",                                  // 142
    "North Pickenham - Airfield",                             // 143
    "Old Buckenham - Airfield",                               // 144
    "Seetking - Airfield",                                    // 145
    "Snetterton Heath - Airfield",                            // 146
    "Sudbury - Airfield",                                     // 147
    "Thurleigh - Airfield",                                   // 148
    "Tibenham - Airfield",                                    // 149
    "Wattisham - Airfield",                                   // 150
    "Abbeville - Airfield",                                   // 151
    "Amsterdam - Airfield",                                   // 152
    "Auklan - Airfield",                                      // 153
    "Beauvais - Airfield",                                    // 154
    "Berlin Templehoff - Airfield",                           // 155
    "Bonn - Airfield",                                        // 156
    "Brandenburg - Airfield",                                 // 157
    "Burg bei Magdeburg -        Airfield",                   // 158
    "Cologne - Airfield",                                     // 159
    "Caen - Airfield",                                        // 160
    "Chateauroux - Airfield",                                 // 161
    "Chartres - Airfield",                                    // 162
    "Cherbourg - Airfield",                                   // 163
    "Devren - Airfield",                                      // 164
    "Dijon - Airfield",                                       // 165
    "Eindhoven - Airfield",                                   // 166
    "Enschede - Airfield",                                    // 167
    "Essen - Airfield",                                       // 168
    "Evreux - Airfield",                                      // 169
    "Flushing - Airfield",                                    // 170
    "Frankfurt - Airfield",                                   // 171
    "Fritzlar - Airfield",                                    // 172
    "Giessen - Airfield",                                     // 173
    "Guterslach - Airfield",                                  // 174
    "Halberstadt - Airfield",                                 // 175
    "Helmstadt - Airfield",                                   // 176
    "Ingolstadt - Airfield",                                  // 177
    "La Rochelle - Airfield",                                 // 178
    "Leeuwarden - Airfield",                                  // 179
    "Leipzig - Airfield",                                     // 180
    "Le Mans - Airfield",                                     // 181
    "Li\x8Age - Airfield",                                    // 182
    "Lille - Airfield",                                       // 183
    "Lippstadt - Airfield",                                   // 184
    "Luneburg - Airfield",                                    // 185
    "Mannheim - Airfield",                                    // 186
    "Memmingen - Airfield",                                   // 187
    "Metz - Airfield",                                        // 188
    "Munich - Airfield",                                      // 189
    "Munster - Airfield",                                     // 190
    "Nancy - Airfield",                                       // 191
    "Nantes - Airfield",                                      // 192
    "Neubrandenburg - Airfield",                              // 193
    "NeuMunster - Airfield",                                  // 194
    "Neuruppin - Airfield",                                   // 195
    "Neuss - Airfield",                                       // 196
    "Nordhausen - Airfield",                                  // 197
    "Oldenburg - Airfield",                                   // 198
    "Oranienburg - Airfield",                                 // 199
    "Orl\x82"
    "ans - Airfield",                             // 200
    "Paderborn - Airfield",                       // 201
    "Parchim - Airfield",                         // 202
    "Paris - Airfield",                           // 203
    "Pforzheim - Airfield",                       // 204
    "Pilsen - Airfield",                          // 205
    "Quackensbruck - Airfield",                   // 206
    "Reims - Airfield",                           // 207
    "Rendsburg - Airfield",                       // 208
    "Rennes - Airfield",                          // 209
    "Regensburg - Airfield",                      // 210
    "Schwabish Hall - Airfield",                  // 211
    "St Dizier - Airfield",                       // 212
    "St Omer - Airfield",                         // 213
    "Stade - Airfield",                           // 214
    "Stendal - Airfield",                         // 215
    "Tours - Airfield",                           // 216
    "Vechta - Airfield",                          // 217
    "Venlo - Airfield",                           // 218
    "Verden - Airfield",                          // 219
    "Wiesbaden - Airfield",                       // 220
    "Zwickau - Airfield",                         // 221
    "Berlin - Brandenburg gate",                  // 222
    "London - Buckingham palace",                 // 223
    "London - House of parliament",               // 224
    "London - Tower bridge",                      // 225
    "Paris - Tour Eiffel",                        // 226
    "Paris - Arc de triomphe",                    // 227
    "Paris - Notre Dame",                         // 228
    "Isle of Sheppey - Target    bombing range",  // 229
    "Thames estuary - Target     convoy",         // 230
};

namespace {

// Serves as the length from which a text is split, the place of the cut and the size of the first
// part. The table's blanks are counted for this value: in entry 9, "Berlin - Erkner VKF ball" has
// 24 characters and four blanks bring it to 28, so "bearing works" starts the second line. Entry
// 65 needs no blank, because "Koblenz - Lutzel marshalling" is 28 characters long and "yard"
// follows directly. With another width such entries would break inside a word or start with stray
// blanks.
constexpr std::size_t firstLineWidth = 28;
// Gives the size of the second part in both layouts, whether it holds the rest of a long text or
// only blanks. It is also the limit for new entries: a text can have 28 + 27 = 55 characters
// before its end is lost. Entry 64 comes close, with 25 characters after the cut.
constexpr std::size_t secondLineWidth = 27;
// A short text is padded to the second line's width, one less than the first's.
constexpr std::size_t shortTextWidth = 27;

}  // namespace

// Looks the code up, then takes one of two paths: a text of 28 characters or more is cut and its
// rest padded, a shorter one is padded and followed by a blank line. Lengths are counted in bytes,
// which works because the screen's code page has one byte per character. Entry 91 relies on this:
// its \x82 counts once, so the cut falls just before "marshalling yard"; in UTF-8 that letter
// would take two bytes and the cut would come one character early. The result's length differs
// between the paths, so it can't be assumed constant.
std::string targetText(std::int16_t code) {
    // The sign is tested first, so that only codes from zero up are converted to the unsigned type
    // of the table's size; -1 would turn into a huge number there. Code 230 is the last one known,
    // while 231 and -1 are both unknown. The upper limit follows the array's size, so it moves
    // with the count in the array's type, which is written both here and in the header and has to
    // be the same in both.
    const bool known = code >= 0 && static_cast<std::size_t>(code) < targetNames.size();
    // The index operator of std::array checks no bounds, so the table may only be read when the
    // test above has passed; the conditional evaluates just the arm it picks, and an unknown code
    // never reaches the index. The result is a view into the literal, and the entry itself stays
    // unchanged by the padding below.
    const std::string_view text = known ? targetNames[static_cast<std::size_t>(code)] : "";
    // The comparison includes equality on purpose of the shorter padding further down: entry 46,
    // "Furth - Blumenthal jet plant", has exactly 28 characters, and on the other path it would be
    // cut to 27 and lose its final "t". Entry 146, "Snetterton Heath - Airfield", has 27 and is
    // the longest kind of text that goes on to the short path.
    if (text.size() >= firstLineWidth) {
        // Taking the substring relies on the length test: substr throws std::out_of_range when the
        // start lies beyond the end, but a start equal to the length is allowed and gives an empty
        // rest, as for the 28 characters of entry 46. The rest is copied into a string of its own
        // because a view can't be padded.
        std::string rest(text.substr(firstLineWidth));
        // Resizing works in both directions. The 13 characters of "bearing works" get 14 blanks,
        // and an empty rest becomes 27 blanks, but a rest of more than 27 characters would be cut
        // without notice.
        rest.resize(secondLineWidth, ' ');
        // The first part needs no padding, since the test guarantees its 28 characters, and the
        // blanks before the cut stay in it as the filling of the first line. It is made a string
        // before the join because a view has no plus operator with a string. The result has 28 +
        // 27 = 55 characters.
        return std::string(text.substr(0, firstLineWidth)) + rest;
    }
    // Only texts of at most 27 characters arrive here, so the resize that follows can add blanks
    // but never removes a letter. That holds only as long as the padding width is no less than the
    // split width minus one.
    std::string firstLine(text);
    // "Aachen - Army depot" has 19 characters and gets 8 blanks, whereas a text of 27 stays as it
    // is.
    firstLine.resize(shortTextWidth, ' ');
    // The blank second line keeps the result at two lines even when the name fills only one. It
    // starts at offset 27 here, but at 28 for a long text. Cutting the 54 characters at 28 still
    // leaves the name whole: the first piece gains one blank and the second has 26 instead of 27.
    return firstLine + std::string(secondLineWidth, ' ');
}

}  // namespace crewdesk
