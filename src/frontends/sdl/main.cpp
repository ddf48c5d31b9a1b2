// Pegleap: a peg-solitaire game. It takes no arguments and reads no settings of its own.
#include <sys/resource.h>

#include <cstdio>

#include "frontends/sdl/main_loop.hpp"

namespace {

// Below this much address space the libraries the game stands on fail as it starts, fontconfig
// by a crash rather than an error (measured: the game starts within 105 MB, not within 102 MB);
// the rest is a margin for a machine with more fonts to look through.
constexpr rlim_t kLeastAddressSpace = rlim_t{128} * 1024 * 1024;

}  // namespace

int main() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < kLeastAddressSpace) {
    std::fprintf(stderr,
                 "pegleap: cannot start within a memory limit of %llu KiB (ulimit -v); it needs "
                 "%llu KiB\n",
                 static_cast<unsigned long long>(limit.rlim_cur / 1024),
                 static_cast<unsigned long long>(kLeastAddressSpace / 1024));
    return 1;
  }
  return pegleap::sdl::runGame();
}
