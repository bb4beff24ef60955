// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the battle file's reader and its replay. Whatever the bytes, reading must
// never crash and either give a battle or say what is wrong in a line; a battle read must play
// through the executor or be refused with a line of the file; and a battle the rules play as it
// says must write a file that reads back as the same battle.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "battle/battle_file.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "battle file: %s\n", what);
    std::abort();
}

// The battle as read, less where each move was read from.
battle::BattleFile withoutLines(battle::BattleFile file) {
    for (battle::Move& move : file.moves) {
        move.line = 0;
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const battle::ReadBattle read = battle::readBattleFile(text);
    if (!read.file) {
        if (read.error.message.empty()) {
            fail("a refusal says nothing");
        }
        return 0;
    }
    if (const auto fault = battle::checkBattle(*read.file)) {
        if (fault->line < 1 || fault->message.empty()) {
            fail("a replay's refusal names no line of the file");
        }
        return 0;
    }
    const battle::ReadBattle again = battle::readBattleFile(battle::writeBattleFile(*read.file));
    if (!again.file || withoutLines(*again.file) != withoutLines(*read.file)) {
        fail("a sound battle does not read back as itself");
    }
    return 0;
}
