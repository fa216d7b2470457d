// lantern: runs a scene of the game headless and tells what happens in it (see CommandLine.h).

#include "lantern/CommandLine.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv) { return lantern_app::Main(std::vector<std::string_view>(argv + 1, argv + argc)); }
