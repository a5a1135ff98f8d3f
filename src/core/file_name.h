#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crewdesk {

// Throws FileOpenError unless the name is one plain entry of the current directory: not
// empty, no '/' or '\\' (which could reach outside it), no NUL byte.
void requirePlainFileName(std::string_view name);

// Equal when the two names differ at most in the case of ASCII letters.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// UTF-8 text with each character's small form, for names compared ignoring case; bytes
// that are not UTF-8 stay as they are.
std::string foldedUtf8(std::string_view text);

// Equal when the two code page 437 names differ at most in the case of letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// The entry a name finds among the entries of a directory, which a files layer lists into
// it one by one: the entry spelt as one of the name's forms on disk, the first form before
// the second; else the entries whose characters equal one of the name's readings ignoring
// case (more than one makes the name ambiguous, which the layer says).
class NameLookup {
  public:
    // The name's spellings on disk, the preferred first, and its characters as UTF-8 text
    // (one reading or more).
    NameLookup(std::vector<std::string> forms, const std::vector<std::string>& readings);

    // The lookup of a name typed at the prompt (code page 437) or already in the form a
    // files layer gives names (UTF-8, or code page 437 bytes where not UTF-8: a backup's
    // name made from one found), among entries listed in UTF-8 or, on a POSIX disk, in
    // whatever bytes they have: spelt in UTF-8 first, then as its own bytes, which a DOS
    // program passes through unchanged; read both ways.
    static NameLookup of(std::string_view name);

    // One entry: its spelling, and its characters as UTF-8 text.
    void see(const std::string& spelling, std::string_view characters);

    // The entry spelt as the earliest form; none when no form is listed.
    std::optional<std::string> exact() const;
    // The entries spelt otherwise that match ignoring case.
    const std::vector<std::string>& caseMatches() const { return caseMatches_; }
    // The form looked for first: the name in UTF-8. (A name nothing matches stays as
    // given: a backup's name then keeps the encoding of the campaign's.)
    const std::string& firstForm() const { return forms_.front(); }

  private:
    std::vector<std::string> forms_;
    std::vector<std::string> foldedReadings_;
    std::optional<std::size_t> exactForm_;
    std::vector<std::string> caseMatches_;
};

}  // namespace crewdesk
