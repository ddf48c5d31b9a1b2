// Pegleap: a peg-solitaire game. It takes no arguments and reads no settings of its own.
#include "frontends/sdl/main_loop.hpp"

int main() {
  return pegleap::sdl::runGame();
}
