#pragma once

#include <string>
#include <vector>

namespace crewdesk {

// The program's command line as UTF-8 arguments, in the argc/argv form main() hands on:
// Windows keeps it in UTF-16, and main()'s own argv holds it in the machine's code page,
// which loses every character outside it.
class Utf8Arguments {
  public:
    Utf8Arguments();
    int count() const { return static_cast<int>(pointers_.size()) - 1; }
    char** values() { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;  // into arguments_, ended by a null pointer
};

}  // namespace crewdesk
