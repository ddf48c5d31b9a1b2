// pegleap-scenario [--storage DIR] FILE: plays a scenario and prints its transcript.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "scenario.hpp"

namespace {

int usage() {
  std::cerr << "usage: pegleap-scenario [--storage DIR] FILE   (FILE - reads standard input)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path storage;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--storage" && i + 1 < argc) {
      storage = argv[++i];
    } else if (file.empty() && (argument == "-" || argument.rfind("-", 0) != 0)) {
      file = argument;
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();

  std::string script;
  if (file == "-") {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << "pegleap-scenario: cannot read " << file << '\n';
      return 2;
    }
    script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool temporary = false;
  if (storage.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pegleap-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::cerr << "pegleap-scenario: cannot make a storage directory\n";
      return 2;
    }
    storage = pattern;
    temporary = true;
  }

  int status = 0;
  try {
    const auto commands = pegleap::scenario::parse(script);
    pegleap::scenario::Session session(storage, std::cout);
    session.run(commands);
  } catch (const pegleap::scenario::ScenarioError& error) {
    std::cout.flush();
    std::cerr << "pegleap-scenario: " << error.what() << '\n';
    status = 2;
  }
  std::cout.flush();
  if (temporary) {
    std::error_code ignored;
    std::filesystem::remove_all(storage, ignored);
  }
  return status;
}
