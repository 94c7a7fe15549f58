#pragma once
// A strict reader of the samples CSV for the tests: comment lines, then records of
// RFC 4180 fields (quoted fields with doubled quotes), lines ending with a line feed.

#include <string>
#include <string_view>
#include <vector>

namespace csv_test {

struct TCsvFile {
  std::vector<std::string> Comments;              // without the leading "# "
  std::vector<std::vector<std::string>> Records;  // the header first
  bool WellFormed = true;
};

inline TCsvFile ReadCsv(std::string_view text) {
  TCsvFile file;
  size_t at = 0;
  while (at < text.size() && text[at] == '#') {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      file.WellFormed = false;
      return file;
    }
    file.Comments.emplace_back(text.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  bool fieldStarted = false;
  while (at < text.size()) {
    const char c = text[at++];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (at < text.size() && text[at] == '"') {
        field += '"';
        ++at;
      } else {
        quoted = false;
      }
    } else if (c == '"' && !fieldStarted) {
      quoted = true;
      fieldStarted = true;
    } else if (c == ',' || c == '\n') {
      record.push_back(field);
      field.clear();
      fieldStarted = false;
      if (c == '\n') {
        file.Records.push_back(record);
        record.clear();
      }
    } else if (c == '"' || c == '\r') {
      file.WellFormed = false;  // a quote inside an unquoted field, or a CR line end
      field += c;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  // The last line ends with a line feed too.
  file.WellFormed = file.WellFormed && !quoted && record.empty() && field.empty();
  return file;
}

}  // namespace csv_test
