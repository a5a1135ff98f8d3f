/*
 * Splits the wide command line and keeps it as UTF-8 strings with a null-ended pointer array.
 */
#include "platform/win32/files/utf8_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/files/wide_text.h"

namespace crewdesk {

Utf8Arguments::Utf8Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 0; i < count; ++i) {
            arguments_.push_back(utf8FromWide(wide[i]));
        }
        LocalFree(static_cast<HLOCAL>(wide));
    }
    // A loop of its own: growing arguments_ may move the strings and leave earlier pointers
    // dangling.
    for (std::string& argument : arguments_) {
        pointers_.push_back(argument.data());
    }
    pointers_.push_back(nullptr);
}

}  // namespace crewdesk
