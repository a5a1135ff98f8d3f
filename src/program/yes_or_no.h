#pragma once

#include <string_view>

#include "core/key.h"
#include "session/context.h"

namespace crewdesk {

// The yes of every question on the message line.
constexpr bool isYes(Key key) {
    return key.isCharacter('y') || key.isCharacter('Y');
}

// Shows question on the message line and waits for its answer: true on y or Y, false on
// n, N or Escape; every other key is ignored, close requests too.
bool askYesOrNo(Context& ctx, std::string_view question);

}  // namespace crewdesk
