/*
 * Checks, folds and compares file names, and picks the directory entry a name stands for.
 * NameLookup::of turns a name into its spellings on disk and its folded readings; see then takes
 * the listed entries one at a time and sorts them into exact and case-only matches. What exact and
 * caseMatches answer is final only once the whole directory has been seen.
 */
#include "core/file_name.h"

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "core/text_encoding.h"

namespace crewdesk {

void requirePlainFileName(std::string_view name) {
    if (name.empty() ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw FileOpenError("refused file name: '" + std::string(name) + "'",
                            FileFault::nameRefused);
    }
}

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for as long as a lasts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

std::string foldedUtf8(std::string_view text) {
    std::string folded;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        // decodeUtf8 has to move position on even when it yields nothing, or the loop would never
        // end; the bytes it passed over are copied as they are.
        if (const std::optional<char32_t> character = decodeUtf8(text, position)) {
            appendUtf8(folded, foldedCase(*character));
        } else {
            folded.append(text.substr(start, position - start));
        }
    }
    return folded;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldedCase(unicodeFromCp437(static_cast<std::uint8_t>(x))) ==
                      foldedCase(unicodeFromCp437(static_cast<std::uint8_t>(y)));
           });
}

NameLookup::NameLookup(std::vector<std::string> forms, const std::vector<std::string>& readings)
    : forms_(std::move(forms)) {
    for (const std::string& reading : readings) {
        std::string folded = foldedUtf8(reading);
        if (std::find(foldedReadings_.begin(), foldedReadings_.end(), folded) ==
            foldedReadings_.end()) {
            foldedReadings_.push_back(std::move(folded));
        }
    }
}

NameLookup NameLookup::of(std::string_view name) {
    std::string utf8 = utf8NameFromCp437(name);
    std::vector<std::string> forms{utf8};
    if (utf8 != name) {
        forms.emplace_back(name);
    }
    return NameLookup(std::move(forms), {std::move(utf8), readableName(name)});
}

void NameLookup::see(const std::string& spelling, std::string_view characters) {
    const auto form = std::find(forms_.begin(), forms_.end(), spelling);
    if (form != forms_.end()) {
        const auto index = static_cast<std::size_t>(form - forms_.begin());
        // The lowest index wins whatever order the entries come in: form 1 seen before form 0
        // still ends as 0.
        exactForm_ = exactForm_ ? std::min(*exactForm_, index) : index;
        return;
    }
    const std::string folded = foldedUtf8(characters);
    if (std::find(foldedReadings_.begin(), foldedReadings_.end(), folded) !=
        foldedReadings_.end()) {
        caseMatches_.push_back(spelling);
    }
}

std::optional<std::string> NameLookup::exact() const {
    if (!exactForm_) {
        return std::nullopt;
    }
    return forms_[*exactForm_];
}

}  // namespace crewdesk
