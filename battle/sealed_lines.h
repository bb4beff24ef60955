// SPDX-License-Identifier: GPL-3.0-or-later
// The sealed-line codec that the battle file and the journal share: one record a line, its
// fields as "; key=value" pairs, each line ended by "; crc=" and the CRC-32 of what stands before
// it, so that damage on the way is found and named by its line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/cards.h"

namespace battle {

// What is wrong with a file, and where: line 0 for the file as a whole.
struct FileError {
    int line = 0;
    std::string message;
    // "line 14: the defender answers Probe, but with these faces the rules play Flank Left".
    std::string text() const;
    bool operator==(const FileError&) const = default;
};

namespace sealed_lines {

// Lines and their lengths beyond anything the program writes: a file past them is not one of
// its own, and is refused before it costs memory.
inline constexpr std::size_t kMostLines = 10000;
inline constexpr std::size_t kLongestLine = 4096;

std::uint32_t crc32(std::string_view bytes);
// `content` with its checksum and a line feed.
std::string sealed(const std::string& content);
// Whether a line is whole: its checksum holds.
bool whole(std::string_view line);

std::vector<std::string_view> split(std::string_view text, std::string_view separator);
// The text's lines, without their line feeds or carriage returns.
std::vector<std::string_view> lines(std::string_view text);
// "a, b, c".
std::string joined(const std::vector<std::string>& items);
std::string cardsText(const std::vector<Card>& cards);
std::string facesText(const std::vector<int>& faces);
// A name or value fit to be quoted in a message: binary bytes shown as "?", a long one cut
// short with an ellipsis, so that a refusal stays one readable sentence.
std::string shown(std::string_view text);
// The same in double quotes.
std::string quoted(std::string_view text);

// One line read: its record's name and its keys with their values.
struct Record {
    int line = 0;
    std::string_view name;
    std::map<std::string_view, std::string_view> fields;
};

// Reads records and their values, keeping the first fault it meets.
struct Reader {
    FileError error;
    bool failed() const { return !error.message.empty(); }
    bool fail(int line, std::string message);

    // The line's checksum checked and its fields split; a key given twice is refused.
    std::optional<Record> parse(int line, std::string_view content);
    // The header's version, which must be one of `versions`, spelt exactly so; `what` names the
    // kind of file in the refusal.
    bool version(const Record& header, const std::vector<std::string_view>& versions,
                 std::string_view what);

    std::optional<std::string_view> value(const Record& record, std::string_view key,
                                          std::string_view what);
    std::optional<int> number(const Record& record, std::string_view key, std::string_view what,
                              int lowest, int highest);
    // A card by its exact text; `any` also takes "", "0" and "Test".
    std::optional<Card> card(int line, std::string_view name, bool any);
    // Cards of the deck; with `orTest`, also "Test", which a defender with no card left puts
    // down.
    std::optional<std::vector<Card>> cards(int line, std::string_view list, bool orTest = false);
    std::optional<std::vector<int>> faces(int line, std::string_view list);
};

}  // namespace sealed_lines
}  // namespace battle
