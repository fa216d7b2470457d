// The command line: any input split at zero bytes into arguments and parsed. Nothing is run.

#include "FuzzHarness.h"

#include "lantern/CommandLine.h"

#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = lantern_fuzz::Text(data, size);
  std::vector<std::string_view> args;
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\0', at);
    if (end == std::string_view::npos) end = text.size();
    args.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  lantern_app::ParseCommandLine(args);
  return 0;
}
