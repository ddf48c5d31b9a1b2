// Plays one stream of input on the game and checks every rule after each delivery.
#pragma once

#include <string>
#include <vector>

#include "choices.hpp"
#include "game_under_test.hpp"
#include "invariant_checker.hpp"

namespace pegleap::reliability {

struct StreamOutcome {
  long events = 0;                  // deliveries made, the failing one included
  std::string failure;              // empty when every rule held
  long failedAt = -1;               // index of the failing delivery
  std::vector<std::string> recent;  // the last deliveries, the failing one last
  Tally tally;
};

// Runs until `limit` deliveries have been made, the choices are used up, or a rule breaks.
StreamOutcome playStream(GameUnderTest& game, Choices& choices, long limit);

// The failure with the deliveries that led to it, one a line.
std::string describe(const StreamOutcome& outcome);

}  // namespace pegleap::reliability
