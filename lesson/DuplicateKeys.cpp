#include "lesson/DuplicateKeys.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <utility>

namespace {

// An open object or list while the text is walked.
struct TOpen {
  bool Object = false;
  QSet<QString> Keys;  // the object's keys so far
  QString Key;         // the key whose value is being walked
  size_t Item = 0;     // the list's item being walked
  bool KeyNext = false;
};

// The text of a key as Qt reads it; a key without escapes is its UTF-8 bytes.
QString KeyText(std::string_view quoted) {
  const QByteArray bytes(quoted.data(), static_cast<qsizetype>(quoted.size()));
  if (quoted.find('\\') == std::string_view::npos) {
    return QString::fromUtf8(bytes.mid(1, bytes.size() - 2));
  }
  return QJsonDocument::fromJson("[" + bytes + "]").array().at(0).toString();
}

}  // namespace

std::optional<std::vector<TJsonStep>> FindDuplicateKey(std::string_view text) {
  std::vector<TOpen> open;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '{' || c == '[') {
      TOpen opened;
      opened.Object = c == '{';
      opened.KeyNext = opened.Object;
      open.push_back(std::move(opened));
      ++at;
    } else if (c == '}' || c == ']') {
      if (!open.empty()) {
        open.pop_back();
      }
      ++at;
    } else if (c == ',') {
      if (!open.empty()) {
        open.back().KeyNext = open.back().Object;
        open.back().Item += open.back().Object ? 0 : 1;
      }
      ++at;
    } else if (c == '"') {
      // The end of the text: the next quote that no backslash escapes.
      size_t end = at + 1;
      while (end < text.size() && text[end] != '"') {
        end += text[end] == '\\' ? 2 : 1;
      }
      const std::string_view quoted = text.substr(at, end + 1 - at);
      at = end + 1;
      if (open.empty() || !open.back().KeyNext) {
        continue;
      }
      TOpen& object = open.back();
      object.KeyNext = false;
      object.Key = KeyText(quoted);
      if (object.Keys.contains(object.Key)) {
        std::vector<TJsonStep> path;
        path.reserve(open.size());
        for (const TOpen& step : open) {
          path.emplace_back(step.Object ? TJsonStep(step.Key) : TJsonStep(step.Item));
        }
        return path;
      }
      object.Keys.insert(object.Key);
    } else {
      ++at;
    }
  }
  return std::nullopt;
}
