#include "editor/NameEntry.h"

#include <cctype>
#include <utility>

NameEntry::NameEntry(std::string text) : text_(std::move(text)), capitals_(text_.empty()) {}

void NameEntry::type(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (text_.size() >= kLongest || !(std::isalnum(u) || c == ' ' || c == '-' || c == '_')) return;
    // No name starts with a space, nor holds two in a row: the stored name would drop them anyway.
    if (c == ' ' && (text_.empty() || text_.back() == ' ')) return;
    if (std::isalpha(u)) {
        c = static_cast<char>(capitals_ ? std::toupper(u) : std::tolower(u));
        capitals_ = false;
    }
    text_ += c;
}

void NameEntry::erase() {
    if (!text_.empty()) text_.pop_back();
    if (text_.empty()) capitals_ = true;
}

bool NameEntry::typeKey(std::string_view key) {
    const std::size_t before = text_.size();
    if (key == "Backspace") {
        erase();
        return true;
    }
    if (key == "Space")
        type(' ');
    else if (key.size() == 1)
        type(key[0]);
    return text_.size() != before;
}
