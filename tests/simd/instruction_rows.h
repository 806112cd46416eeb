// Rows of recorded instruction results (tests/simd/data): tab-separated, an operation, its
// immediate or rounding, then operands and result as bit patterns; lines that begin with '#'
// say what the columns are. A test program builds its files in with .incbin, so that it runs
// wherever it is copied, under Wine too.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::test {

struct Row {
  std::string_view op, control;
  std::vector<std::uint64_t> values;  // operands, then the result
  std::string_view text;
};

// The rows of all that start with prefix (which is taken off), values read in base.
inline std::vector<Row> rowsOf(std::string_view all, std::string_view prefix = {}, int base = 16) {
  std::vector<Row> rows;
  while (!all.empty()) {
    const auto end = all.find('\n');
    std::string_view line = all.substr(0, end);
    all = end == std::string_view::npos ? std::string_view{} : all.substr(end + 1);
    if (line.empty() || line[0] == '#') continue;
    if (!prefix.empty()) {
      if (line.substr(0, prefix.size()) != prefix) continue;
      line.remove_prefix(prefix.size());
    }
    Row row;
    row.text = line;
    std::vector<std::string_view> fields;
    while (true) {
      const auto tab = line.find('\t');
      fields.push_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    row.op = fields[0];
    row.control = fields.size() > 1 ? fields[1] : std::string_view{};
    for (std::size_t i = 2; i < fields.size(); ++i) {
      if (fields[i].empty()) continue;
      std::uint64_t value = 0;
      std::from_chars(fields[i].data(), fields[i].data() + fields[i].size(), value, base);
      row.values.push_back(value);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The rows grouped by "op control", in the order of the file.
inline std::map<std::string, std::vector<Row>> rowsByOperation(std::string_view all,
                                                               int base = 16) {
  std::map<std::string, std::vector<Row>> groups;
  for (Row& row : rowsOf(all, {}, base))
    groups[std::string(row.op) + " " + std::string(row.control)].push_back(std::move(row));
  return groups;
}

}  // namespace vyx::test
