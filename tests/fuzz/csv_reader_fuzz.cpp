// Fuzz target: the CSV table reader and its lookups.
#include <cstdint>
#include <string>

#include "core/csv_reader.h"

// Parses the input as a comma-separated table and, if that succeeds, looks up each header name on
// the rows from one before the first to one past the last, then writes two attributes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  dorvy::CCSVReader table(",");
  if (!table.CSVRead(text)) return 0;
  const auto& rows = table.rows();
  const std::vector<std::string> header = rows.empty() ? std::vector<std::string>{} : rows.front();
  for (int row = -1; row <= static_cast<int>(rows.size()); ++row) {
    for (const std::string& name : header) {
      volatile double v = table.getDataVal(row, name);
      (void)v;
      // A null result is skipped; the volatile read forces a real access, so a sanitizer can
      // notice a dangling pointer.
      if (const char* s = table.getDataChar(row, name)) {
        volatile char c = s[0];
        (void)c;
      }
    }
    (void)table.getData(static_cast<std::size_t>(row) + 1, 3);
  }
  (void)table.findColsData(0, "-1");
  table.setAttribute(static_cast<int>(size % 7), header.empty() ? "Index" : header.back(), 3);
  table.setAttribute(2, "New,Column", std::string_view("a,b"));
  return 0;
}
