#include "datapath/escape_params.h"

#include <algorithm>
#include <charconv>

namespace vekta {

std::optional<int> SingleParam(std::string_view params) {
  if (params.empty()) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(params.data(), params.data() + params.size(), value);
  if (ec != std::errc() || end != params.data() + params.size()) return std::nullopt;
  return value;
}

int ParamCount(std::string_view params) {
  if (params.empty()) return 0;
  if (params.find_first_not_of("0123456789;") != std::string_view::npos) return -1;
  return static_cast<int>(std::count(params.begin(), params.end(), ';')) + 1;
}

int ParamValue(std::string_view params, int n) {
  for (int field = 1; field < n; ++field) {
    const size_t separator = params.find(';');
    if (separator == std::string_view::npos) return 0;
    params.remove_prefix(separator + 1);
  }
  return SingleParam(params.substr(0, params.find(';'))).value_or(0);
}

}  // namespace vekta
