// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the battle file's fuzz corpus opens, or is refused with the exact sentence its
// verdict names, as Open Battle reads and checks it; and every verdict has its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "battle/battle_file.h"

namespace battle::testing {
namespace {

const std::string kCorpus = std::string(HALVORY_TEST_DATA) + "/fuzz/battle_corpus";

std::string verdict(const std::string& text) {
    const ReadBattle read = readBattleFile(text);
    if (!read.file) {
        return read.error.text();
    }
    const auto fault = checkBattle(*read.file);
    return fault ? fault->text() : "opens";
}

std::map<std::string, std::string> verdicts() {
    std::map<std::string, std::string> expected;
    std::ifstream in(std::string(HALVORY_TEST_DATA) + "/fuzz/battle_verdicts.tsv");
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (!line.empty() && line.front() != '#' && tab != std::string::npos) {
            expected[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    return expected;
}

TEST(BattleCorpus, EachFileOpensOrIsRefusedAsItsVerdictSays) {
    const std::map<std::string, std::string> expected = verdicts();
    ASSERT_GE(expected.size(), 30u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        const auto said = expected.find(name);
        ASSERT_NE(said, expected.end()) << name << " has no verdict";
        EXPECT_EQ(verdict(text), said->second) << name;
        ++files;
    }
    EXPECT_EQ(files, expected.size()) << "a verdict names a file the corpus does not hold";
}

}  // namespace
}  // namespace battle::testing
