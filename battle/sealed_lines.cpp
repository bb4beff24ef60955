// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/sealed_lines.h"

#include <algorithm>
#include <charconv>

namespace battle {

// Turns records into text lines that carry their own checksum, and reads such lines back into
// names, keys and typed values. Writing joins lists into text and lets sealed append the sum;
// reading cuts the text with lines, checks and splits each with Reader::parse, then fetches fields
// through value, number, card, cards and faces. Each refusal goes through Reader::fail, so a
// caller can make several reads and look at the error once. A Record holds only views, so the text
// it was read from must outlive it.
std::string FileError::text() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

namespace sealed_lines {

namespace {

// It starts with the field separator, so the sum looks like one more field; parse cuts it off
// before splitting, and it never appears among a record's keys.
constexpr std::string_view kSumKey = "; crc=";
constexpr std::string_view kSeparator = "; ";
// Used both to join lists and to split them again, so changing it makes lists already written
// unreadable.
constexpr std::string_view kListSeparator = ", ";
// The longest name or value a message quotes whole.
constexpr std::size_t kLongestQuote = 40;

// Fills from the right and keeps the leading zeros: 0x1a2b becomes "00001a2b". Sums are compared
// as text, so this width and the lower case are part of the format.
std::string hex8(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 15u];
        value >>= 4;
    }
    return text;
}

}  // namespace

// CRC-32 as zlib and PNG have it.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and disturb the upper bits.
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
            // polynomial is applied only when a one is shifted out. The text "123456789" gives
            // cbf43926.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string sealed(const std::string& content) {
    return content + std::string(kSumKey) + hex8(crc32(content)) + "\n";
}

bool whole(std::string_view line) {
    // The last match is taken, since a value may itself contain the key's text. Everything after
    // it must equal the eight digits, so even one trailing space fails.
    const std::size_t sum = line.rfind(kSumKey);
    return sum != std::string_view::npos &&
           line.substr(sum + kSumKey.size()) == hex8(crc32(line.substr(0, sum)));
}

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    // Empty text gives no parts rather than one empty part, which lets an empty list read as zero
    // cards or faces. The separator must not be empty, or the loop below would never advance.
    if (text.empty()) {
        return parts;
    }
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + separator.size());
    }
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> lines = split(text, "\n");
    // "a\n" splits into "a" and an empty part, which is dropped; "a\n\n" still keeps one empty
    // line.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();  // the end of the last line
    }
    for (std::string_view& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return lines;
}

std::string joined(const std::vector<std::string>& items) {
    std::string line;
    for (const std::string& item : items) {
        if (!line.empty()) {
            line += kListSeparator;
        }
        line += item;
    }
    return line;
}

std::string cardsText(const std::vector<Card>& cards) {
    std::vector<std::string> names;
    names.reserve(cards.size());
    for (Card card : cards) {
        names.emplace_back(card.Text());
    }
    return joined(names);
}

std::string facesText(const std::vector<int>& faces) {
    std::vector<std::string> numbers;
    numbers.reserve(faces.size());
    for (int face : faces) {
        numbers.push_back(std::to_string(face));
    }
    return joined(numbers);
}

std::string shown(std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, kLongestQuote)) {
        const auto byte = static_cast<unsigned char>(c);
        // Works byte by byte, so a letter of two UTF-8 bytes shows as two question marks.
        shown += byte < 0x20 || byte >= 0x7f ? '?' : c;
    }
    if (text.size() > kLongestQuote) {
        shown += "...";
    }
    return shown;
}

std::string quoted(std::string_view text) {
    return "\"" + shown(text) + "\"";
}

bool Reader::fail(int line, std::string message) {
    // Later faults are often consequences of the first, so they do not replace it. The message
    // must not be empty, because failed judges by it alone.
    if (!failed()) {
        error = {line, std::move(message)};
    }
    return false;
}

std::optional<Record> Reader::parse(int line, std::string_view content) {
    const std::size_t sum = content.rfind(kSumKey);
    if (sum == std::string_view::npos) {
        fail(line, "the line has no checksum");
        return std::nullopt;
    }
    const std::string_view given = content.substr(sum + kSumKey.size());
    content = content.substr(0, sum);
    if (given != hex8(crc32(content))) {
        // Only the wording depends on this test; the line is refused either way. For eight right
        // digits and two spaces, kept is 7 and the size 10, so the spaces are blamed.
        const std::size_t kept = given.find_last_not_of(" \t");
        fail(line, kept != std::string_view::npos && kept + 1 < given.size() &&
                           given.substr(0, kept + 1) == hex8(crc32(content))
                       ? "the line ends in spaces after its checksum"
                       : "the checksum does not match: the line was changed or damaged");
        return std::nullopt;
    }
    Record record;
    record.line = line;
    const std::vector<std::string_view> parts = split(content, kSeparator);
    record.name = parts.empty() ? std::string_view() : parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // The first equals sign divides the field: "a=b=c" has the key "a" and the value "b=c".
        const std::size_t equals = parts[i].find('=');
        if (equals == std::string_view::npos) {
            fail(line, quoted(parts[i]) + " is not a key=value");
            return std::nullopt;
        }
        if (!record.fields.emplace(parts[i].substr(0, equals), parts[i].substr(equals + 1))
                 .second) {
            fail(line, "the key " + quoted(parts[i].substr(0, equals)) + " is given twice");
            return std::nullopt;
        }
    }
    return record;
}

bool Reader::version(const Record& header, const std::vector<std::string_view>& versions,
                     std::string_view what) {
    const auto given = value(header, "version", "version");
    if (!given) {
        return false;
    }
    if (std::find(versions.begin(), versions.end(), *given) != versions.end()) {
        return true;
    }
    std::string known;
    // Three versions 1, 2 and 3 read "1, 2 and 3": nothing before the first, a comma before the
    // second, "and" before the last.
    for (std::size_t i = 0; i < versions.size(); ++i) {
        known += (i == 0                     ? ""
                  : i + 1 == versions.size() ? " and "
                                             : ", ") +
                 std::string(versions[i]);
    }
    return fail(header.line, "a " + std::string(what) + " of version " + quoted(*given) +
                                 ", which this program cannot read: it reads version" +
                                 (versions.size() == 1 ? " " : "s ") + known);
}

std::optional<std::string_view> Reader::value(const Record& record, std::string_view key,
                                              std::string_view what) {
    const auto found = record.fields.find(key);
    if (found == record.fields.end()) {
        fail(record.line, "the " + shown(record.name) + " record gives no " + std::string(what));
        return std::nullopt;
    }
    return found->second;
}

std::optional<int> Reader::number(const Record& record, std::string_view key, std::string_view what,
                                  int lowest, int highest) {
    const auto given = value(record, key, what);
    if (!given) {
        return std::nullopt;
    }
    int n = 0;
    // The whole value must be used up, so "12a", " 12" and "+12" are refused, as is a number too
    // large for an int.
    const auto [end, fault] = std::from_chars(given->data(), given->data() + given->size(), n);
    if (given->empty() || fault != std::errc() || end != given->data() + given->size()) {
        fail(record.line, std::string(what) + " is not a number: " + quoted(*given));
        return std::nullopt;
    }
    if (n < lowest || n > highest) {
        fail(record.line, std::string(what) + " is " + std::to_string(lowest) + " to " +
                              std::to_string(highest) + ", not " + std::to_string(n));
        return std::nullopt;
    }
    return n;
}

std::optional<Card> Reader::card(int line, std::string_view name, bool any) {
    const Card card(name);
    const bool real = card.code() >= Card::kBombard && card.code() <= Card::kProbe;
    // The card must give back exactly the text it was made from, so a spelling it does not keep is
    // refused.
    if (card.Text() != name || (!any && !real)) {
        fail(line, quoted(name) + " is not a card of the battle deck");
        return std::nullopt;
    }
    return card;
}

std::optional<std::vector<Card>> Reader::cards(int line, std::string_view list, bool orTest) {
    std::vector<Card> cards;
    for (std::string_view name : split(list, kListSeparator)) {
        // The wider choice is opened only for the exact word "Test", so "" and "0" stay refused
        // within a list.
        const auto one = card(line, name, orTest && name == "Test");
        if (!one) {
            return std::nullopt;
        }
        cards.push_back(*one);
    }
    return cards;
}

std::optional<std::vector<int>> Reader::faces(int line, std::string_view list) {
    std::vector<int> faces;
    for (std::string_view face : split(list, kListSeparator)) {
        int n = 0;
        const auto [end, fault] = std::from_chars(face.data(), face.data() + face.size(), n);
        // Same strictness as number, with both ends of 1 to 6 allowed; one bad face refuses the
        // whole list.
        if (face.empty() || fault != std::errc() || end != face.data() + face.size() || n < 1 ||
            n > 6) {
            fail(line, "a die shows 1 to 6, not " + quoted(face));
            return std::nullopt;
        }
        faces.push_back(n);
    }
    return faces;
}

}  // namespace sealed_lines
}  // namespace battle
