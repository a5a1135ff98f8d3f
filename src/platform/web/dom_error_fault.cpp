#include "platform/web/dom_error_fault.h"

#include <array>
#include <utility>

namespace crewdesk {

FileFault faultOfDomError(std::string_view name) {
    // The names the API's calls raise, with what each means for a file of the directory.
    static constexpr std::array<std::pair<std::string_view, FileFault>, 10> faults{{
        {"NotFoundError", FileFault::notFound},
        {"TypeMismatchError", FileFault::notPlainFile},         // a directory where a file is asked
        {"InvalidModificationError", FileFault::notPlainFile},  // a move onto a directory
        {"NotAllowedError", FileFault::noPermission},           // the player's permission withdrawn
        {"SecurityError", FileFault::noPermission},             // the origin may not reach it
        {"NoModificationAllowedError", FileFault::inUse},       // another tab's writable holds it
        {"QuotaExceededError", FileFault::noSpace},
        {"InvalidStateError", FileFault::ioError},  // the file changed under a reader
        {"NotReadableError", FileFault::ioError},
        {"TypeError", FileFault::nameRefused},  // a name the browser does not take
    }};
    for (const auto& [known, fault] : faults) {
        if (name == known) {
            return fault;
        }
    }
    return FileFault::other;
}

}  // namespace crewdesk
