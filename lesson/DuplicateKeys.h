#pragma once
// JSON allows an object to give a key twice, and Qt's reader keeps one of the values
// without a word. A lesson edited by hand may do so by mistake ("phase" copied into a
// scene that has one), and which value counts would then depend on the reader: the
// lesson reader refuses it instead, naming the key.

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

// A step down from the document's top: a key of an object, or the place of an item in
// a list (from 0).
using TJsonStep = std::variant<QString, size_t>;

// The first key, in the order of the text, that an object gives twice, as the steps
// down to it (the last one that key), or nothing. `text` is JSON that Qt reads; keys
// are compared as Qt compares them, after their escapes are read ("a" and "\u0061" are
// the same key).
std::optional<std::vector<TJsonStep>> FindDuplicateKey(std::string_view text);
